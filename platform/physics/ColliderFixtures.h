#pragma once
// Internal to the physics room: what a collider holds in the simulation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/physics/BlockPool.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/ColliderShape.h"

struct PhysicsBody;

struct ColliderFixtures {
  static void* operator new(size_t) { return BlockPool<ColliderFixtures>::Take(); }
  static void operator delete(void* at) { BlockPool<ColliderFixtures>::Give(at); }

  // What every step reads comes first (the pool lays records out on cache lines).
  Affine2D relative;                  // collider-local to body frame used by the fixtures
  bool built = false;
  bool dirty = true;
  bool onOwner = false;               // on the object the body follows
  int layer = 0;
  size_t slot = kNoSlot;              // index in the world's collider list while attached
  PhysicsBody* body = nullptr;        // attached to (null while detached)
  PhysicsBody* ownStatic = nullptr;   // the static body made for this collider, when it has no Rigidbody2D
  std::vector<b2Fixture*> fixtures;
  // The colliders it ignores (Physics2D::IgnoreCollision), by serial, each list naming the
  // other; only lists of the settings' current generation count (ResetSettings starts a new
  // one, which forgets every pair at once).
  struct Ignored {
    uint32_t serial;
    ColliderFixtures* other;
  };
  std::vector<Ignored> ignored;
  uint32_t ignoredGeneration = 0;
  // The world's bodies version at which its body was found on its parent's object (0: not).
  uint64_t parentBodyVersion = 0;
  std::vector<uint64_t> pairKeys;     // its entries in the world's contact pairs
  // Whether a component other than the engine's own on its object or its body's object hears
  // contacts, as found at `hearsAt` of the components' clock for body `hearsBody`.
  uint64_t hearsAt = 0;
  const PhysicsBody* hearsBody = nullptr;
  bool hears = false;
  // The collider's shapes in its own space, as last built (read again when they change).
  std::vector<ColliderShape> shapes;
  bool shapesKnown = false;
  // What checking each polygon piece found, for the matrix's shape it was checked under
  // (lengths and angle of its axes, and whether it mirrors): a matrix of the same shape only
  // turns and moves the piece, so the same corners survive in the same order and the piece
  // need not be checked again. Dropped with the shapes.
  struct PieceCheck {
    bool valid = false;
    float gram[3] = {0, 0, 0};  // a*a + b*b, c*c + d*d, a*c + b*d
    bool mirrors = false;
    std::vector<uint8_t> kept;  // the piece's corners that made the simulated polygon, in its order
    // Box2D kept exactly those corners too: moved ones are written into its shape as they
    // stand (normals and centre worked out), without its hull search again.
    bool direct = false;
  };
  std::vector<PieceCheck> pieceChecks;
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);

  bool Ignores(uint32_t serial, uint32_t generation) const {
    if (ignoredGeneration != generation) return false;
    auto it = std::lower_bound(ignored.begin(), ignored.end(), serial, [](const Ignored& i, uint32_t s) { return i.serial < s; });
    return it != ignored.end() && it->serial == serial;
  }
  // False when it was there already (or not there, for Unignore).
  bool Ignore(uint32_t serial, ColliderFixtures* other, uint32_t generation) {
    Fresh(generation);
    auto it = std::lower_bound(ignored.begin(), ignored.end(), serial, [](const Ignored& i, uint32_t s) { return i.serial < s; });
    if (it != ignored.end() && it->serial == serial) return false;
    ignored.insert(it, {serial, other});
    return true;
  }
  bool Unignore(uint32_t serial, uint32_t generation) {
    Fresh(generation);
    auto it = std::lower_bound(ignored.begin(), ignored.end(), serial, [](const Ignored& i, uint32_t s) { return i.serial < s; });
    if (it == ignored.end() || it->serial != serial) return false;
    ignored.erase(it);
    return true;
  }
  // Going away: the others forget it (only a current list names live colliders).
  void ForgetIgnored(uint32_t ownSerial, uint32_t generation) {
    if (ignoredGeneration == generation) {
      for (const Ignored& i : ignored) i.other->Unignore(ownSerial, generation);
    }
    ignored.clear();
  }

 private:
  void Fresh(uint32_t generation) {
    if (ignoredGeneration == generation) return;
    ignored.clear();
    ignoredGeneration = generation;
  }
};
