#pragma once
// Keeps its object on a bone of a skeleton (world or canvas): position, and optionally the
// bone's rotation; under a mirrored skeleton it flips its object's y scale so children look
// mirrored too. Destroying it leaves the object where it is.
#include <string>

#include "platform/anim/FollowMemo.h"
#include "platform/anim/IBoneFollower.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class Bone;
class SkeletonComponent;

class BoneFollower : public Component, public IBoneFollower {
 public:
  BoneFollower() = default;
  // Settings only: a copy places its own object.
  BoneFollower(const BoneFollower& other)
      : Component(other),
        skeleton(other.skeleton),
        boneName(other.boneName),
        followPosition(other.followPosition),
        followRotation(other.followRotation),
        followSkeletonFlip(other.followSkeletonFlip) {}

  // The skeleton to follow; when unset, the first one found on this object or above it.
  Ref<SkeletonComponent> skeleton;
  std::string boneName;
  bool followPosition = true;
  bool followRotation = true;
  bool followSkeletonFlip = true;

  void FollowBones() override;
  void VisitRefs(RefVisitor& v) override { v(skeleton); }
  // The bone followed now (null when the skeleton or the bone is missing).
  Bone* bone();
  SkeletonComponent* skeletonComponent();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  FollowMemo memo_;
  int placedHow_ = -1;  // the follow flags memo_ was placed with
};
