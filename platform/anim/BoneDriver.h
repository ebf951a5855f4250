#pragma once
// Poses a bone from a pose given in the scene's space, blending from what the animations
// made by `alpha`; the bone's world transform (and its children's) is brought up to date.
// Used by the ragdoll and by overriding utility bones, after the skeleton's world pass.
#include "platform/core/Affine2D.h"

class Bone;
class Skeleton;
class SkeletonComponent;

class BoneDriver {
 public:
  static void DriveBone(SkeletonComponent& skeleton, Bone& bone, const Affine2D& worldPose, float alpha,
                        bool position = true, bool rotation = true);
  // The same with the pose already in skeleton space; `updateWorld` false leaves the world
  // transforms to the caller (who updates them all at the end).
  static void DriveBoneInSkeletonSpace(Skeleton& skeleton, Bone& bone, const Affine2D& skeletonPose, float alpha,
                                       bool position = true, bool rotation = true, bool updateWorld = true);
};
