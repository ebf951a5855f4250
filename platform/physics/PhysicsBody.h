#pragma once
// Internal to the physics room: one simulated body and the objects it serves.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/Vec2.h"
#include "platform/physics/BlockPool.h"
#include "platform/physics/Box2DBridge.h"

class Collider2D;
struct ColliderFixtures;
class GameObject;
class Rigidbody2D;
class Transform;

struct PhysicsBody {
  static void* operator new(size_t) { return BlockPool<PhysicsBody>::Take(); }
  static void operator delete(void* at) { BlockPool<PhysicsBody>::Give(at); }

  // What every step reads comes first (the pool lays records out on cache lines).
  b2Body* body = nullptr;
  GameObject* owner = nullptr;        // the object whose world pose the body is
  Transform* transform = nullptr;     // the owner's, as of its components stamp `transformAt`
  uint64_t transformAt = 0;
  Rigidbody2D* rigidbody = nullptr;   // null: the static body of a collider without one
  std::vector<ColliderFixtures*> fixtureSets;  // the colliders' records, in attach order

  // The transform pose last given to or taken from the body; a difference before a step
  // means code moved the object.
  Vec2 syncedPosition;
  float syncedRotation = 0;
  // The transforms' pose clock when they last agreed with the body (0: never): a body whose
  // object and ancestors carry no later stamp is passed by.
  uint64_t syncedAt = 0;
  bool snapToTarget = false;  // per-step scratch
  bool hasTarget = false; // MovePosition or MoveRotation waits for the step
  // The owner's world matrix without its rigid part (scale, mirror) at the last sync.
  Affine2D residual;
  // A non-dynamic body code moved before this step is on the world's list while this is the
  // world's round (a new round empties the list without visiting it). Up here with the rest
  // of what the sync reads for a moved bone: two cache lines.
  uint64_t teleportedRound = 0;
  // Per-step scratch, of bodies the step may move.
  b2Vec2 preStepPosition{0, 0};
  float preStepAngle = 0;
  bool reshaped = false;  // on the list of bodies whose shapes changed in place this step
  // A kinematic or static body whose shapes are all triggers runs as a very heavy dynamic
  // body without gravity, so Box2D reports its overlaps with kinematic and static shapes too.
  bool internallyDynamic = false;
  // What the Rigidbody2D asks for (none: static), kept here for the contact filter.
  bool userDynamic = false;
  bool userStatic = true;
  // The linear part and rotation the residual was taken from where it is worked out (it
  // depends on nothing else).
  bool residualKnown = false;
  float residualFrom[5] = {0, 0, 0, 0, 0};

  std::vector<Collider2D*> colliders; // shapes attached, in attach order
  size_t slot = 0;  // index in the world's body list
  int depth = 0;    // per-step scratch
  uint64_t writtenStep = 0;  // the step whose write-back moved the owner (or is about to)
};
