#pragma once
// Result of a ray cast; reads false when nothing was hit.
#include "platform/core/Vec2.h"

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast's length

  explicit operator bool() const { return collider != nullptr; }
};
