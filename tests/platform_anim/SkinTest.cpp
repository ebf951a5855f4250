// Skins: composition order, empty parts, lookups through the default skin, mirroring.
#include <gtest/gtest.h>

#include "platform/anim/CircleAttachment.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/StrokeAttachment.h"
#include "tests/platform_anim/DollData.h"

// Each case stacks named parts into a fresh skin with AddSkin and checks which weapon the slot
// shows. An entry added later replaces an earlier one for the same slot and name: armor/1 brings a
// weapon of radius 0.05 and wp/a one of 0.2, so swapping their order swaps the result. wp/none has
// no entries, so alone it shows nothing, and after armor/1 it leaves 0.05 in place.
TEST(Skin, LaterPartsWinOnTheSameSlotAndName) {
  auto data = MakeDoll();
  const int weapon = data->FindSlotIndex("weapon");
  struct Case {
    std::vector<const char*> parts;
    float radius;  // of the weapon shown; 0: nothing
  } cases[] = {{{"armor/1", "wp/a"}, 0.2f}, {{"wp/a", "armor/1"}, 0.05f}, {{"armor/1", "wp/b", "wp/a"}, 0.2f},
               {{"wp/none"}, 0}, {{"armor/1", "wp/none"}, 0.05f}};
  for (const Case& c : cases) {
    auto composed = std::make_shared<Skin>("My Generated Skin");
    for (const char* p : c.parts) {
      const Skin* part = data->FindSkin(p);
      // A null part would be dereferenced on the next line; the assertion ends the whole test, not
      // just this case.
      ASSERT_NE(part, nullptr) << p;
      composed->AddSkin(*part);
    }
    Skeleton skeleton(data);
    skeleton.SetSkin(composed);
    skeleton.SetSlotsToSetupPose();
    // The cast is unchecked, so the weapon attachments in the doll's skins must be circles.
    const auto* shown = static_cast<const CircleAttachment*>(skeleton.slots()[weapon].attachment());
    if (c.radius == 0) {
      EXPECT_EQ(shown, nullptr);
    } else {
      ASSERT_NE(shown, nullptr);
      EXPECT_FLOAT_EQ(shown->radius, c.radius);
    }
  }
}

TEST(Skin, SlotsFallBackToTheDefaultSkin) {
  auto data = MakeDoll();
  Skeleton skeleton(data);
  skeleton.SetSkin(std::string_view("armor/1"));
  skeleton.SetSlotsToSetupPose();
  const auto* body = static_cast<const StrokeAttachment*>(skeleton.FindSlot("body")->attachment());
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->thickness, 0.4f);  // the skin's
  // armor/1 has no entry for this slot, so the lookup goes on to the default skin instead of
  // leaving the arm bare.
  ASSERT_NE(skeleton.FindSlot("arm")->attachment(), nullptr);  // the default skin's
}

TEST(Skin, EntriesCanBeIteratedAndCopiedOneByOne) {
  auto data = MakeDoll();
  const Skin* armor = data->FindSkin("armor/1");
  Skin copy("copy");
  for (const SkinEntry& e : armor->Entries()) copy.SetAttachment(e.slotIndex, e.name, e.attachment);
  EXPECT_EQ(copy.size(), 2u);
  // Equal lookups show that slot index, name and attachment all came through the copy.
  EXPECT_EQ(copy.GetAttachment(data->FindSlotIndex("body"), "body"),
            armor->GetAttachment(data->FindSlotIndex("body"), "body"));
  // An empty skin is still found by name; only an unknown name gives null.
  EXPECT_TRUE(data->FindSkin("wp/none")->empty());
}

TEST(Skin, AMissingSkinIsAnErrorThatChangesNothing) {
  auto data = MakeDoll();
  EXPECT_EQ(data->FindSkin("wp/zz"), nullptr);
  Skeleton skeleton(data);
  skeleton.SetSkin(std::string_view("wp/a"));
  // The failed call returns false and wp/a stays set, so a caller can try a name without first
  // saving the current skin.
  EXPECT_FALSE(skeleton.SetSkin(std::string_view("wp/zz")));
  EXPECT_EQ(skeleton.skin()->name(), "wp/a");
}

TEST(Skeleton, NegativeScaleXMirrorsBonesAboutTheRoot) {
  auto data = MakeDoll();
  Skeleton skeleton(data);
  // World positions are read only after this call; it is repeated below after each change to a
  // scale or a local rotation.
  skeleton.UpdateWorldTransform();
  const Vec2 hand = skeleton.FindBone("hand")->worldPosition();  // facing right: (1.5? , 2)
  EXPECT_NEAR(hand.x, 0.5f, 1e-5f);
  EXPECT_NEAR(hand.y, 2.0f, 1e-5f);
  EXPECT_NEAR(skeleton.FindBone("arm")->worldRotation(), 0, 1e-4f);
  // Flipping the skeleton's scale negates world x and leaves y alone: the hand goes from (0.5, 2)
  // to (-0.5, 2).
  skeleton.scaleX = -1;
  skeleton.UpdateWorldTransform();
  const Bone* arm = skeleton.FindBone("arm");
  EXPECT_NEAR(skeleton.FindBone("hand")->worldPosition().x, -0.5f, 1e-5f);
  EXPECT_NEAR(skeleton.FindBone("hand")->worldPosition().y, 2.0f, 1e-5f);
  // 180 and -180 degrees are the same direction, so only the size of the angle is compared.
  EXPECT_NEAR(std::fabs(arm->worldRotation()), 180, 1e-4f);  // the arm points left
  EXPECT_TRUE(arm->worldMirrored());
  // Local rotations keep their meaning: turning the arm up turns it up on screen too.
  skeleton.FindBone("arm")->rotation = 0;  // along the hip: up
  skeleton.UpdateWorldTransform();
  // The arm is 0.5 long and starts at height 2, so pointing up it ends at (0, 2.5), on the mirror
  // axis.
  EXPECT_NEAR(skeleton.FindBone("hand")->worldPosition().x, 0, 1e-5f);
  EXPECT_NEAR(skeleton.FindBone("hand")->worldPosition().y, 2.5f, 1e-5f);
}
