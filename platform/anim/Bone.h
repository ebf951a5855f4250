#pragma once
// A bone of a live skeleton: its local pose (written by animations, then by code that
// aims or drives it) and its world transform in skeleton space (the space of the object
// that carries the skeleton; mirroring by the skeleton's scale is already in it).
#include <string>

#include "platform/anim/BoneData.h"
#include "platform/core/Affine2D.h"
#include "platform/core/Vec2.h"

class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

  const BoneData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  int index() const { return data_->index; }
  Bone* parent() const { return parent_; }

  // Local pose, in the parent bone's space.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

  void SetToSetupPose();
  Affine2D LocalMatrix() const { return Affine2D::FromTRS({x, y}, rotation, {scaleX, scaleY}); }

  // World transform in skeleton space; current after Skeleton::UpdateWorldTransform.
  const Affine2D& world() const { return world_; }
  void UpdateWorldTransform(const Affine2D& parentWorld) { world_ = parentWorld * LocalMatrix(); }
  Vec2 worldPosition() const { return world_.Translation(); }
  // Direction of the bone's x axis, degrees counter-clockwise (a mirrored bone pointing
  // right in its own space reads 180).
  float worldRotation() const { return world_.RotationDegrees(); }
  bool worldMirrored() const { return world_.Determinant() < 0; }
  Vec2 LocalToSkeleton(Vec2 local) const { return world_.Apply(local); }
  Vec2 SkeletonToLocal(Vec2 skeletonPoint) const { return world_.Inverse().Apply(skeletonPoint); }

 private:
  friend class Skeleton;
  const BoneData* data_;
  Bone* parent_;
  Affine2D world_;
};
