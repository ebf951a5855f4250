#pragma once
// Internal to the physics room: what a collider holds in the simulation.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/ColliderShape.h"

struct PhysicsBody;

struct ColliderFixtures {
  PhysicsBody* body = nullptr;        // attached to (null while detached)
  PhysicsBody* ownStatic = nullptr;   // the static body made for this collider, when it has no Rigidbody2D
  std::vector<b2Fixture*> fixtures;
  Affine2D relative;                  // collider-local to body frame used by the fixtures
  bool built = false;
  bool dirty = true;
  bool onOwner = false;               // on the object the body follows
  int layer = 0;
  uint64_t checkedStep = 0;           // the step whose sync found nothing to do for it
  std::vector<uint32_t> ignoredWith;  // serials of colliders it ignores
  std::vector<uint64_t> pairKeys;     // its entries in the world's contact pairs
  // The collider's shapes in its own space, as last built (read again when they change).
  std::vector<ColliderShape> shapes;
  bool shapesKnown = false;
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  size_t slot = kNoSlot;              // index in the world's collider list while attached
};
