#pragma once
// Base of every 2D collider. A collider joins the nearest Rigidbody2D on its object or a
// parent; without one it is a static collider of its own. Its shapes follow the object's
// world transform, lossy scale included (a mirrored scale mirrors the shapes).
//
// Contacts are reported to the components of the collider's object and of its body's object
// (OnCollision*2D for solid pairs, OnTrigger*2D when either side is a trigger), after the
// physics step that found them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsMaterial2D.h"

class Rigidbody2D;
struct ColliderFixtures;

class Collider2D : public Component {
 public:
  Collider2D();
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  // Used for the body's mass only when the body computes it (useAutoMass).
  float density() const { return density_; }
  void SetDensity(float density);
  PhysicsMaterial2D sharedMaterial() const { return material_; }
  void SetSharedMaterial(PhysicsMaterial2D material);

  // The body this collider moves with: on this object or the nearest parent; null when the
  // collider is static.
  Rigidbody2D* attachedRigidbody() const;
  // The object's tag, read live (a retag shows at once).
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const { return tag() == t; }

  // World-space box around the shapes at the transform's current pose.
  Bounds bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // Whether a contact with `other` was reported and has not ended.
  bool IsTouching(const Collider2D* other) const;

  // Shapes in the object's local space (offset applied, before the transform).
  std::vector<ColliderShape> LocalShapes() const;
  // The shapes as the simulation holds them, in world space (inspection and tests).
  std::vector<ColliderShape> SimulatedShapes() const;
  int simulatedShapeCount() const;

  uint32_t serial() const { return serial_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
  // Appends the collider's shapes in local space, offset included.
  virtual void BuildShapes(std::vector<ColliderShape>& out) const = 0;
  // Subclasses call this when their geometry changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Physics2D;
  bool isTrigger_ = false;
  Vec2 offset_{};
  float density_ = 1.0f;
  PhysicsMaterial2D material_{};
  uint32_t serial_ = 0;
  std::unique_ptr<ColliderFixtures> fixtures_;
};
