#pragma once
// Steps every enabled skeleton once a frame in the Animation phase (after Update, routines
// and tweens), world skeletons on scaled time and canvas skeletons on unscaled time, then
// lets every bone follower place itself from the posed bones.
class Component;
class IBoneFollower;
class SkeletonComponent;

class AnimationSystem {
 public:
  static void AddSkeleton(SkeletonComponent* skeleton);
  static void RemoveSkeleton(SkeletonComponent* skeleton);
  static void AddFollower(Component* component, IBoneFollower* follower);
  static void RemoveFollower(Component* component);
  // The phase's work (also callable by tools that step skeletons themselves).
  static void Step();
};
