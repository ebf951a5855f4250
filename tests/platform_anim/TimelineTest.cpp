// Sampling of keys: straight and eased interpolation, stepped attachments, colours.
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/CircleAttachment.h"
#include "platform/anim/Skeleton.h"
#include "tests/platform_anim/DollData.h"

// Sample holds the first value before the first key and the last value after the last, which the
// cases at -1 and 3 check. In between, the angle climbs from 0 to 10 in a straight line by 0.5,
// then eases back to 0 at 1.
TEST(Timeline, RotationInterpolatesLinearlyThenEased) {
  auto data = MakeDoll();
  ASSERT_TRUE(data);
  const Animation* idle = data->FindAnimation("idle");
  ASSERT_NE(idle, nullptr);
  const BoneTimeline& t = idle->boneTimelines.at(0);
  // At 0.6 the second span is (0.6 - 0.5) / 0.5 = 0.2 done; easing makes that 0.2 * 0.2 * 2.6 =
  // 0.104, so the angle is 10 - 1.04 = 8.96.
  struct Case {
    float time, want;
  } cases[] = {{-1, 0}, {0, 0}, {0.25f, 5}, {0.5f, 10}, {0.75f, 5}, {0.6f, 10 - 10 * (0.2f * 0.2f * (3 - 0.4f))},
               {1, 0}, {3, 0}};
  for (const Case& c : cases) EXPECT_NEAR(t.Sample(c.time).x, c.want, 1e-4f) << "at " << c.time;
}

TEST(Timeline, ApplyAddsToSetupPoseAndScalesMultiply) {
  auto data = MakeDoll();
  Skeleton skeleton(data);
  data->FindAnimation("atk")->Apply(skeleton, 0.25f, 1);
  const Bone* arm = skeleton.FindBone("arm");
  const Bone* hand = skeleton.FindBone("hand");
  // The sampled 45 is added to the setup angle of -90, giving -45.
  EXPECT_NEAR(arm->rotation, -90 + 45, 1e-4f);
  EXPECT_NEAR(hand->x, 0.5f + 0.5f, 1e-4f);
  EXPECT_NEAR(hand->y, 1.0f, 1e-4f);
  EXPECT_NEAR(hand->scaleX, 1.5f, 1e-4f);
  EXPECT_NEAR(hand->scaleY, 2.0f, 1e-4f);
}

TEST(Timeline, AttachmentsSwitchAtTheirKeysWithoutBlending) {
  auto data = MakeDoll();
  Skeleton skeleton(data);
  const Animation* swap = data->FindAnimation("swap");
  Slot* flag = skeleton.FindSlot("flag");
  struct Case {
    float time;
    const char* shown;  // null: nothing
  } cases[] = {{0, "up"}, {0.39f, "up"}, {0.4f, "down"}, {0.79f, "down"}, {0.8f, nullptr}, {1, nullptr}};
  // One skeleton serves all cases, so the null key at 0.8 has to clear the "down" left by the case
  // before. A key takes effect exactly at its own time: 0.39 still shows "up", 0.4 already "down".
  for (const Case& c : cases) {
    swap->Apply(skeleton, c.time, 1);
    if (c.shown == nullptr) {
      EXPECT_EQ(flag->attachment(), nullptr) << "at " << c.time;
    } else {
      ASSERT_NE(flag->attachment(), nullptr) << "at " << c.time;
      EXPECT_EQ(flag->attachment()->name(), c.shown) << "at " << c.time;
    }
  }
  // Half-way in the colour keys the slot is half transparent grey.
  swap->Apply(skeleton, 0.5f, 1);
  EXPECT_NEAR(flag->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(flag->color.r, 0.5f, 1e-4f);
}

// An alpha below 1 mixes from the bone's current angle towards the animated one, so the starting
// angle set by hand matters.
TEST(Timeline, PartialAlphaMovesOnlyPartWayAndTurnsTheShortWay) {
  auto data = MakeDoll();
  Skeleton skeleton(data);
  Bone* arm = skeleton.FindBone("arm");
  arm->rotation = 170;  // the animation wants -90 + 90 = 0 at its end
  // The first 0.5 is the time, the second the alpha: half of the way from 170 to 0 is 85.
  data->FindAnimation("atk")->Apply(skeleton, 0.5f, 0.5f);
  EXPECT_NEAR(arm->rotation, 85, 1e-3f);
  arm->rotation = 350;  // 0 is 10 degrees away, not 350
  data->FindAnimation("atk")->Apply(skeleton, 0.5f, 0.5f);
  // The short way runs up through 360, so half of those 10 degrees gives 355; the long way down
  // would give 175.
  EXPECT_NEAR(arm->rotation, 355, 1e-3f);
}
