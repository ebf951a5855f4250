#pragma once
// What a bone follower last put its object at. While the bone's matrix is the same and
// neither the object nor an ancestor (nor the skeleton's object) has moved since, following
// again would give every value the same: a corpse lying still costs its followers next to
// nothing, and their objects keep their pose stamps (the physics step then passes their
// bodies by). Only plain transforms are trusted: a rect transform's anchoring moves it
// without a stamp.
#include <cstdint>
#include <typeinfo>

#include "platform/core/Affine2D.h"
#include "platform/core/Transform.h"

class FollowMemo {
 public:
  // Nothing has changed since Placed() with this bone matrix (skeleton space).
  bool Still(const Transform* object, const Transform* skeletonObject, const Affine2D& bone) const {
    if (!known_ || !(bone == bone_)) return false;
    bool skeletonSeen = skeletonObject == nullptr;
    for (const Transform* t = object; t != nullptr; t = t->parent()) {
      if (!Unchanged(t)) return false;
      skeletonSeen = skeletonSeen || t == skeletonObject;
    }
    for (const Transform* t = skeletonObject; !skeletonSeen && t != nullptr; t = t->parent())
      if (!Unchanged(t)) return false;
    return true;
  }
  // Call once the object is placed for this bone matrix.
  void Placed(const Affine2D& bone) {
    bone_ = bone;
    placedAt_ = Transform::PoseClock();
    known_ = true;
  }
  void Forget() { known_ = false; }

 private:
  bool Unchanged(const Transform* t) const { return typeid(*t) == typeid(Transform) && t->poseStamp() <= placedAt_; }

  Affine2D bone_;
  uint64_t placedAt_ = 0;
  bool known_ = false;
};
