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
  // What the sync last found of the colliders' records, so a bone that moved need not read
  // them (another cache line or two each): while `ownCheckKnown`, the body has one collider
  // or none, on its own object, built at layer `ownLayer` and at the residual the body still
  // has; the one's place in the world's collider list is `ownSlot` (kNoOwnSlot: none). Any
  // change to a record of the body, its list or the places in the world's list forgets it.
  static constexpr uint32_t kNoOwnSlot = UINT32_MAX;
  uint32_t ownSlot = kNoOwnSlot;
  int ownLayer = 0;
  bool ownCheckKnown = false;
  bool transformPlain = false;        // `transform` is a plain one (not a rect transform)

  // The transform pose last given to or taken from the body; a difference before a step
  // means code moved the object.
  Vec2 syncedPosition;
  float syncedRotation = 0;
  // The transforms' pose clock when they last agreed with the body (0: never): a body whose
  // object and ancestors carry no later stamp is passed by.
  uint64_t syncedAt = 0;
  bool snapToTarget = false;  // per-step scratch
  bool hasTarget = false; // MovePosition or MoveRotation waits for the step
  // The linear part and rotation the residual was taken from where it is worked out (it
  // depends on nothing else), in `residualFrom` further down.
  bool residualKnown = false;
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
  float residualFrom[5] = {0, 0, 0, 0, 0};

  std::vector<ColliderFixtures*> fixtureSets;  // the colliders' records, in attach order
  std::vector<Collider2D*> colliders; // shapes attached, in attach order
  size_t slot = 0;  // index in the world's body list
  int depth = 0;    // per-step scratch
  uint64_t writtenStep = 0;  // the step whose write-back moved the owner (or is about to)
};
