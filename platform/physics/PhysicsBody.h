#pragma once
// Internal to the physics room: one simulated body and the objects it serves.
#include <cstddef>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/Vec2.h"
#include "platform/physics/BlockPool.h"
#include "platform/physics/Box2DBridge.h"

class Collider2D;
struct ColliderFixtures;
class GameObject;
class Rigidbody2D;

struct PhysicsBody {
  static void* operator new(size_t) { return BlockPool<PhysicsBody>::Take(); }
  static void operator delete(void* at) { BlockPool<PhysicsBody>::Give(at); }

  b2Body* body = nullptr;
  GameObject* owner = nullptr;        // the object whose world pose the body is
  Rigidbody2D* rigidbody = nullptr;   // null: the static body of a collider without one
  std::vector<Collider2D*> colliders; // shapes attached, in attach order
  std::vector<ColliderFixtures*> fixtureSets;  // theirs, in the same order

  // The transform pose last given to or taken from the body; a difference before a step
  // means code moved the object.
  Vec2 syncedPosition;
  float syncedRotation = 0;
  // The owner's world matrix without its rigid part (scale, mirror) at the last sync, and the
  // linear part and rotation it was taken from (it depends on nothing else).
  Affine2D residual;
  float residualFrom[5] = {0, 0, 0, 0, 0};
  bool residualKnown = false;

  // A kinematic or static body whose shapes are all triggers runs as a very heavy dynamic
  // body without gravity, so Box2D reports its overlaps with kinematic and static shapes too.
  bool internallyDynamic = false;

  size_t slot = 0;  // index in the world's body list

  // Per-step scratch.
  int depth = 0;
  b2Vec2 preStepPosition{0, 0};
  float preStepAngle = 0;
  bool snapToTarget = false;
  bool teleported = false;
  bool reshaped = false;  // a non-dynamic body code moved before this step
  bool hasTarget = false; // MovePosition or MoveRotation waits for the step
};
