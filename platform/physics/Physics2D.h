#pragma once
// World-wide physics settings and queries. Layers are the objects' `layer` (0..31); a layer
// mask has bit n set for layer n.
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/physics/RaycastHit2D.h"

class Collider2D;

class Physics2D {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = 1e30f;

  static Vec2 gravity();
  static void SetGravity(Vec2 g);

  // Whether colliders on layers a and b meet at all (contacts, triggers).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Whether these two colliders meet at all.
  static void IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore = true);
  // Every pair among them ignores each other (a ragdoll's parts): IgnoreCollision for each
  // pair, with room made once.
  static void IgnoreCollisionAmong(const std::vector<Collider2D*>& colliders);
  static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

  // Queries see triggers unless turned off; a ray that starts inside a collider hits it at
  // its origin unless turned off.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool hit);

  // The first collider along the ray (direction need not be unit length).
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              int layerMask = kDefaultRaycastLayers);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
  static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers);

  // Back to gravity (0, -9.81), every layer meeting every layer, no pair ignored.
  static void ResetSettings();
};
