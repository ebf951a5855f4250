#include "platform/anim/BoneDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Bone.h"
#include "platform/anim/SkeletonComponent.h"

void BoneDriver::DriveBone(SkeletonComponent& component, Bone& bone, const Affine2D& worldPose, float alpha,
                           bool position, bool rotation) {
  Skeleton* skeleton = component.skeleton();
  if (skeleton == nullptr) return;
  DriveBoneInSkeletonSpace(*skeleton, bone, component.SkeletonToWorld().Inverse() * worldPose, alpha, position,
                           rotation, true);
}

void BoneDriver::DriveBoneInSkeletonSpace(Skeleton& skeleton, Bone& bone, const Affine2D& skeletonPose, float alpha,
                                          bool position, bool rotation, bool updateWorld) {
  if (alpha <= 0) return;
  alpha = std::min(alpha, 1.0f);
  // The wanted pose in the parent bone's space (the parent is already final this frame).
  const Affine2D parent = bone.parent() != nullptr ? bone.parent()->world() : skeleton.RootMatrix();
  const Affine2D local = parent.Inverse() * skeletonPose;
  // Fully driven, the bone takes the wanted values exactly, whatever the animation left in
  // it: the same pose each frame gives the same bits, so what follows the bone stays put.
  if (position) {
    if (alpha >= 1) {
      bone.x = local.tx;
      bone.y = local.ty;
    } else {
      bone.x += (local.tx - bone.x) * alpha;
      bone.y += (local.ty - bone.y) * alpha;
    }
  }
  if (rotation) {
    const float wanted = local.RotationDegrees();
    float turn = std::fmod(wanted - bone.rotation, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    if (alpha >= 1) {
      // The wanted angle in the winding nearest the bone's (as the turn would reach it).
      bone.rotation = wanted + 360.0f * std::round((bone.rotation + turn - wanted) / 360.0f);
    } else {
      bone.rotation += turn * alpha;
    }
  }
  if (updateWorld) {
    skeleton.UpdateWorldTransform(bone);
  } else {
    bone.UpdateWorldTransform(bone.parent() != nullptr ? bone.parent()->world() : skeleton.RootMatrix());
  }
}
