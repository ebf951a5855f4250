// Driving a bone to a pose: fully driven it takes the pose's values exactly, whatever the
// animation left in it, and its angle stays in the winding nearest the one it had.
#include <gtest/gtest.h>

#include "platform/anim/Bone.h"
#include "platform/anim/BoneDriver.h"
#include "platform/anim/Skeleton.h"
#include "tests/platform_anim/DollData.h"

namespace {
TEST(BoneDriverTest, AFullDriveGivesTheSameBitsWhateverTheBoneHeld) {
  Skeleton skeleton(MakeDoll());
  skeleton.UpdateWorldTransform();
  Bone* arm = skeleton.FindBone("arm");
  ASSERT_NE(arm, nullptr);
  const Affine2D pose = Affine2D::FromTRS({0.3f, 1.7f}, -37.3f, {1, 1});
  struct Held {
    float x, y, rotation;
  };
  const Held held[] = {{0, 0, 0}, {0.31f, 1.69f, -37.2f}, {5, -3, 10}, {0.2f, 2.5f, -60}};
  float want[3] = {};
  for (size_t i = 0; i < std::size(held); ++i) {
    arm->x = held[i].x;
    arm->y = held[i].y;
    arm->rotation = held[i].rotation;
    BoneDriver::DriveBoneInSkeletonSpace(skeleton, *arm, pose, 1, true, true, false);
    if (i == 0) {
      want[0] = arm->x;
      want[1] = arm->y;
      want[2] = arm->rotation;
      continue;
    }
    SCOPED_TRACE(i);
    EXPECT_EQ(arm->x, want[0]);
    EXPECT_EQ(arm->y, want[1]);
    EXPECT_EQ(arm->rotation, want[2]);
  }
  // A bone wound once round keeps its winding: 350 degrees driven to 351, not to -9.
  const Affine2D nine = Affine2D::FromTRS({0, 0}, -9, {1, 1});
  const Affine2D parent = arm->parent() != nullptr ? arm->parent()->world() : skeleton.RootMatrix();
  arm->rotation = 350;
  BoneDriver::DriveBoneInSkeletonSpace(skeleton, *arm, parent * nine, 1, false, true, false);
  EXPECT_NEAR(arm->rotation, 351, 1e-3f);
  // Half driven, it goes half way.
  arm->rotation = 0;
  BoneDriver::DriveBoneInSkeletonSpace(skeleton, *arm, parent * Affine2D::FromTRS({0, 0}, 40, {1, 1}), 0.5f, false,
                                       true, false);
  EXPECT_NEAR(arm->rotation, 20, 1e-3f);
}
}  // namespace
