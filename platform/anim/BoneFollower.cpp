/*
 * Places its object from a bone's world transform, once on enabling and then whenever
 * AnimationSystem steps its followers. The skeleton and bone are resolved on each call, and the
 * transform is written only if something moved or a follow flag changed.
 */
#include "platform/anim/BoneFollower.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

SkeletonComponent* BoneFollower::skeletonComponent() {
  // The skeleton found is stored, so the search up the hierarchy is repeated only while the
  // reference reads null.
  if (!skeleton) skeleton = GetComponentInParent<SkeletonComponent>(true);
  return skeleton.Get();
}

Bone* BoneFollower::bone() {
  SkeletonComponent* s = skeletonComponent();
  return s ? s->FindBone(boneName) : nullptr;
}

void BoneFollower::FollowBones() {
  SkeletonComponent* s = skeletonComponent();
  if (s == nullptr) return;
  Bone* b = s->FindBone(boneName);
  if (b == nullptr) return;
  Transform* t = transform();
  // A bone that has not moved, under objects that have not: the object stands where it is.
  const int how = (followPosition ? 1 : 0) | (followRotation ? 2 : 0) | (followSkeletonFlip ? 4 : 0);
  // The flags form a mask: position and flip without rotation give 1 + 4 = 5. Switching a flag
  // therefore forces a placement even when nothing moved, and the initial -1 matches no mask, so
  // the first call always places.
  if (how == placedHow_ && memo_.Still(t, s->transform(), b->world())) return;
  const Affine2D m = s->SkeletonToWorld() * b->world();
  if (followPosition && followRotation) {
    t->SetPositionAndRotation(m.Translation(), m.RotationDegrees());
  } else if (followPosition) {
    t->SetPosition(m.Translation());
  } else if (followRotation) {
    t->SetRotation(m.RotationDegrees());
  }
  if (followSkeletonFlip) {
    Vec2 scale = t->localScale();
    const bool mirrored = m.Determinant() < 0;
    // Negates only when the sign disagrees with the mirroring, so repeated calls don't toggle it:
    // a y scale of 2 under a mirrored bone becomes -2 and stays there.
    if ((scale.y < 0) != mirrored) {
      scale.y = -scale.y;
      t->SetLocalScale(scale);
    }
  }
  memo_.Placed(b->world());
  placedHow_ = how;
}


void BoneFollower::OnEnable() {
  AnimationSystem::AddFollower(this, this);
  // Places the object at once instead of leaving it at its old spot until the next Step.
  FollowBones();
}

void BoneFollower::OnDisable() { AnimationSystem::RemoveFollower(this); }
