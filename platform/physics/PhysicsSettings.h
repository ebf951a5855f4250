#pragma once
// Internal to the physics room: world settings, kept whether or not the world runs.
#include <cstdint>
#include <utility>

#include "platform/core/Vec2.h"

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  uint32_t layerMasks[32];  // bit b of layerMasks[a]: layers a and b meet
  // Ignored collider pairs live in the colliders (ColliderFixtures::ignored); a reset starts
  // a new generation of them.
  uint32_t ignoredGeneration = 1;
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;

  PhysicsSettings() { Reset(); }
  void Reset() {
    gravity = {0, -9.81f};
    for (uint32_t& m : layerMasks) m = 0xFFFFFFFFu;
    ++ignoredGeneration;
    queriesHitTriggers = true;
    queriesStartInColliders = true;
  }
  bool LayersMeet(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMasks[a] >> b) & 1u;
  }
  static uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
  }

  static PhysicsSettings& Get() {
    static PhysicsSettings s;
    return s;
  }
};
