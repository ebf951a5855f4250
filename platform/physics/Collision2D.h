#pragma once
// What OnCollisionEnter2D/Stay2D/Exit2D receive. Valid during the callback only; keep
// Ref<> handles, not these pointers, for later.
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/physics/ContactPoint2D.h"

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
  Collider2D* collider = nullptr;        // the other collider
  Rigidbody2D* rigidbody = nullptr;      // the other collider's body (null for a static collider)
  GameObject* gameObject = nullptr;      // the other collider's object
  Collider2D* otherCollider = nullptr;   // this side's own collider
  Rigidbody2D* otherRigidbody = nullptr; // this side's own body
  std::vector<ContactPoint2D> contacts;  // empty on exit
  Vec2 relativeVelocity;                 // the other body's velocity minus this side's, at the contact

  int contactCount() const { return static_cast<int>(contacts.size()); }
};
