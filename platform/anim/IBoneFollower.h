#pragma once
// Something that places itself from a skeleton's bones once the skeletons of the frame are
// posed (bone followers, bounding-box colliders, utility bones).
class IBoneFollower {
 public:
  virtual ~IBoneFollower() = default;
  virtual void FollowBones() = 0;
};
