#pragma once
// Position, rotation (degrees, counter-clockwise) and scale of a GameObject, relative to
// its parent, and the hierarchy itself. Every GameObject has exactly one.
//
// World values are derived on demand. A mirrored parent (negative scale on one axis)
// turns its children's rotations the other way, so world rotation and lossy scale read
// the way they look.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other);
  ~Transform() override;

  Vec2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);
  // Depth is kept only for code that sets it; drawing order comes from sorting layers.
  float localZ() const { return localZ_; }
  void SetLocalZ(float z) { localZ_ = z; }

  Vec2 position() const;
  void SetPosition(Vec2 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 lossyScale() const;
  bool IsMirrored() const;  // an odd number of negative scales up the chain
  void SetPositionAndRotation(Vec2 world, float worldDegrees);

  Affine2D LocalToWorld() const;
  Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  Vec2 TransformDirection(Vec2 local) const { return LocalToWorld().ApplyVector(local); }
  Vec2 InverseTransformDirection(Vec2 world) const { return WorldToLocal().ApplyVector(world); }
  Vec2 right() const;
  Vec2 up() const;

  // Raised (from one clock for every transform) when the local pose or the parent changes:
  // a world pose read at a reading of the clock holds while neither this stamp nor an
  // ancestor's is above it (for plain transforms; a rect transform's anchoring is not seen).
  uint64_t poseStamp() const { return poseStamp_; }
  // Where the local pose, the parent and the stamp lie, for a loop over many transforms to
  // ask for them a few ahead.
  const void* PoseFields() const { return &localPosition_; }
  static uint64_t PoseClock() { return poseClock_; }

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose; false keeps the local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  // "a/b/c": children by name, inactive ones included; nullptr when missing.
  Transform* Find(std::string_view path) const;
  std::string Path() const;  // names from the root, "/"-separated

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
  // The local matrix; a rect transform adds its anchor offset.
  virtual Affine2D LocalMatrix() const;
  // Moves the object so its origin lands on a point of the parent's space.
  virtual void SetParentSpacePosition(Vec2 p) { SetLocalPosition(p); }
  virtual void OnLocalPoseChanged() {}
  virtual void OnHierarchyChanged() {}

 private:
  friend class GameObject;
  friend class ObjectLifetime;
  void RemoveChild(Transform* child);
  // Takes over the hierarchy (and, when asked, the pose) of the transform it replaces.
  void AdoptFrom(Transform& old, bool takePose);

  // The local values' matrix, kept until they change: world poses are asked for through
  // deep hierarchies (a ragdoll's parts hang below one another), and each level would
  // otherwise take its sine and cosine again.
  const Affine2D& PoseMatrix() const;
  void PoseChanged() {
    poseMatrixKnown_ = false;
    poseStamp_ = ++poseClock_;
  }

  // The local pose, the parent and the pose stamp together: what a walk over many transforms
  // reads (the physics step's sync), on one or two cache lines.
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  Transform* parent_ = nullptr;
  uint64_t poseStamp_ = ++poseClock_;
  float localZ_ = 0;
  mutable bool poseMatrixKnown_ = false;
  mutable Affine2D poseMatrix_;
  std::vector<Transform*> children_;
  static inline uint64_t poseClock_ = 0;
};
