// The skeleton components in the frame loop: stepping on scaled or unscaled time, bones
// written by code after the animations, posing at once, bone followers.
#include <gtest/gtest.h>

#include "platform/anim/BoneFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/platform_anim/DollData.h"
#include "tests/support/EngineLoop.h"

namespace {
class ComponentTest : public ::testing::Test {
 protected:
  EngineLoop loop;
  std::shared_ptr<SkeletonData> data = MakeDoll();

  template <class T>
  T* Make(const char* name, const char* animation = "idle") {
    GameObject* go = GameObject::Create(name);
    T* s = go->AddComponent<T>();
    s->animationName = animation;
    s->SetSkeletonData(data);
    return s;
  }
};
}  // namespace

TEST_F(ComponentTest, WorldSkeletonsFollowScaledTimeAndCanvasSkeletonsUnscaledTime) {
  auto* world = Make<SkeletonAnimation>("world");
  auto* canvas = Make<SkeletonGraphic>("canvas");
  loop.Frame();
  Time::SetTimeScale(0);
  loop.Frames(30);
  EXPECT_NEAR(world->state()->GetCurrent(0)->trackTime(), 0, 1e-6f);
  EXPECT_NEAR(canvas->state()->GetCurrent(0)->trackTime(), 0.5f, 1e-4f);
  Time::SetTimeScale(1);
  world->timeScale = 0;  // a frozen character
  loop.Frames(30);
  EXPECT_NEAR(world->state()->GetCurrent(0)->trackTime(), 0, 1e-6f);
  world->timeScale = 2;
  loop.Frames(30);
  EXPECT_NEAR(world->state()->GetCurrent(0)->trackTime(), 1.0f, 1e-4f);
}

TEST_F(ComponentTest, RotationWrittenAfterTheAnimationsSticksWhileTheAnimationPlays) {
  auto* s = Make<SkeletonAnimation>("aimer");
  Bone* hip = s->FindBone("hip");
  float aim = 130;
  s->AddUpdateLocal([&](SkeletonComponent& c) { c.FindBone("hip")->rotation = aim; });
  loop.Frames(20);  // idle keys the hip every frame, the hook wins
  EXPECT_FLOAT_EQ(hip->rotation, 130);
  // World transforms already see it: the hip points up-left at 130 degrees.
  EXPECT_NEAR(hip->worldRotation(), 130, 1e-3f);
  EXPECT_NEAR(s->BoneWorldRotation(*hip), 130, 1e-3f);
  aim = 60;
  loop.Frame();
  EXPECT_FLOAT_EQ(hip->rotation, 60);
}

TEST_F(ComponentTest, BoneNoTrackKeysKeepsWhatCodeWroteAcrossFrames) {
  // The aiming pattern: clear the tracks, then turn the bone a little each frame.
  auto* s = Make<SkeletonAnimation>("thrower");
  loop.Frame();
  s->state()->ClearTracks();
  Bone* hip = s->FindBone("hip");
  for (int i = 0; i < 10; ++i) {
    hip->rotation += 2;
    loop.Frame();
  }
  EXPECT_NEAR(hip->rotation, s->skeletonData()->FindBone("hip")->rotation + 20, 1e-3f);
  // An animation that does not key the hip keeps the aim too.
  s->state()->SetAnimation(0, "atk", false);
  loop.Frames(5);
  EXPECT_NEAR(hip->rotation, 110, 1e-3f);
  // Back to the set-up pose with the tracks cleared: the pose stays there.
  s->state()->ClearTracks();
  s->SetToSetupPose();
  loop.Frames(3);
  EXPECT_NEAR(hip->rotation, 90, 1e-4f);
  EXPECT_NEAR(s->FindBone("arm")->rotation, -90, 1e-4f);
}

TEST_F(ComponentTest, ApplyNowShowsANewAnimationAndSkinInTheSameFrame) {
  auto* s = Make<SkeletonAnimation>("dresser");
  loop.Frames(3);
  s->state()->SetAnimation(0, "atk", false);
  s->state()->GetCurrent(0)->timeScale = 1;
  auto skin = std::make_shared<Skin>("My Generated Skin");
  skin->AddSkin(*s->skeletonData()->FindSkin("wp/b"));
  s->skeleton()->SetSkin(skin);
  s->skeleton()->SetSlotsToSetupPose();
  s->ApplyNow();
  EXPECT_NEAR(s->FindBone("arm")->rotation, -90, 1e-4f);     // atk at time 0
  EXPECT_NEAR(s->FindBone("hip")->rotation, 90 + 0.5f, 1.0f);  // idle's last pose stays, unkeyed by atk
  ASSERT_NE(s->skeleton()->FindSlot("weapon")->attachment(), nullptr);
  // Posing at once reports nothing twice: the next frame continues from time 0.
  int events = 0;
  s->state()->AddEventListener([&](TrackEntry&, const Event&) { ++events; });
  loop.Frames(15);  // 0.25 s: onatk at 0.2 once
  EXPECT_EQ(events, 1);
}

TEST_F(ComponentTest, FollowerTracksTheBoneAndFlipsUnderAMirroredSkeleton) {
  auto* s = Make<SkeletonAnimation>("body", "");
  s->transform()->SetPosition({10, 0});
  GameObject* head = GameObject::Create("Head", s->transform());
  auto* f = head->AddComponent<BoneFollower>();
  f->boneName = "hand";
  loop.Frame();
  EXPECT_NEAR(head->transform()->position().x, 10.5f, 1e-4f);
  EXPECT_NEAR(head->transform()->position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(head->transform()->rotation(), 0, 1e-3f);
  s->skeleton()->scaleX = -1;
  loop.Frame();
  EXPECT_NEAR(head->transform()->position().x, 9.5f, 1e-4f);
  EXPECT_LT(head->transform()->localScale().y, 0);
  // Looks the way the bone does: its x axis points left.
  EXPECT_NEAR(head->transform()->right().x, -1, 1e-4f);
  // Destroying the follower leaves the object where it was.
  Object::Destroy(f);
  loop.Frame();
  s->skeleton()->scaleX = 1;
  loop.Frame();
  EXPECT_NEAR(head->transform()->position().x, 9.5f, 1e-4f);
}

TEST_F(ComponentTest, FollowerOfACanvasSkeletonUsesItsPixelsPerUnit) {
  auto* g = Make<SkeletonGraphic>("card anim", "");
  g->pixelsPerUnit = 100;
  GameObject* card = GameObject::Create("Card3", g->transform());
  auto* f = card->AddComponent<BoneFollower>();
  f->boneName = "hand";
  f->followRotation = false;
  loop.Frame();
  EXPECT_NEAR(card->transform()->position().x, 50, 1e-3f);
  EXPECT_NEAR(card->transform()->position().y, 200, 1e-3f);
}

TEST_F(ComponentTest, MissingSkeletonFileIsLoggedAndTheObjectLivesOn) {
  GameObject* go = GameObject::Create("ghost");
  auto* s = go->AddComponent<SkeletonAnimation>();
  s->skeletonName = "no_such_character";
  EXPECT_EQ(s->skeleton(), nullptr);
  EXPECT_EQ(s->state(), nullptr);
  loop.Frames(3);
  EXPECT_FALSE(s->valid());
}

TEST_F(ComponentTest, CopiesOfALiveSkeletonKeepSkinAndMirroring) {
  auto* s = Make<SkeletonAnimation>("soldier");
  s->skeleton()->SetSkin(std::string_view("wp/a"));
  s->skeleton()->scaleX = -1;
  GameObject* copy = GameObject::Instantiate(s->gameObject());
  auto* c = copy->GetComponent<SkeletonAnimation>();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->skeleton(), nullptr);
  EXPECT_EQ(c->skeleton()->skin()->name(), "wp/a");
  EXPECT_EQ(c->skeleton()->scaleX, -1);
  EXPECT_NE(c->skeleton(), s->skeleton());
  EXPECT_EQ(c->state()->GetCurrent(0)->animationName(), "idle");
}
