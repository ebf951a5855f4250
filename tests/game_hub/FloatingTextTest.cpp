// Floating texts: spawned from the pool under the battle canvas, and back in the pool one
// second of real time later.
#include <gtest/gtest.h>

#include "HubTestSupport.h"
#include "platform/core/Time.h"
#include "platform/sys/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/FlyText.h"
#include "services/HPText.h"
#include "tools/SmartPool.h"

using namespace hub_test;

namespace {
// Drives floating texts through a fully booted game and checks what ends up in the scene. SetUp
// runs the loading scene through to gameplay and hands the hub a canvas made here; the tests then
// spawn with SpawnHpText, pick the object up with Shown() and move time on with Wait. The object
// pointer is kept across its return to the pool, so the same copy can be followed into its next
// showing. The time scale is global state, which is why TearDown puts it back to 1.
class FloatingTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = Boot(Start().Url(UnreachableUrl()));
    ASSERT_TRUE(RunUntilGameplay(*game_));
    hub_ = GamePlayResource::Existing();
    ASSERT_NE(hub_, nullptr);
    GameObject* canvas = GameObject::Create("BattleCanvas");
    canvas->AddComponent<Canvas>();
    hub_->Canvas = canvas;
  }
  void TearDown() override { Time::SetTimeScale(1); }

  // The text most recently taken from the pool.
  GameObject* Shown() {
    // The last match wins, and null comes back when there is no text at all, which the test
    // without a canvas relies on.
    GameObject* found = nullptr;
    for (HPText* t : GameObject::FindObjectsOfType<HPText>()) found = t->gameObject();
    return found;
  }

  std::unique_ptr<GameHarness> game_;
  GamePlayResource* hub_ = nullptr;
};
}  // namespace

TEST_F(FloatingTextTest, AppearsUnderTheCanvasAtItsPlaceWithItsColourTextAndScale) {
  const Color red{1, 0, 0, 1};
  hub_->SpawnHpText("-120", red, {1.5f, 1.5f}, {3, 2});
  GameObject* shown = Shown();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_EQ(shown->transform()->parent(), hub_->Canvas->transform());
  EXPECT_NEAR(shown->transform()->position().x, 3, 1e-4);
  EXPECT_NEAR(shown->transform()->position().y, 2, 1e-4);
  EXPECT_EQ(shown->transform()->localScale(), Vec2(1.5f, 1.5f));
  const Text* text = shown->GetComponentInChildren<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "-120");
  EXPECT_EQ(text->color, red);
}

TEST_F(FloatingTextTest, GoesBackAfterOneSecondOfRealTimeEvenWhileThePauseHoldsTheGame) {
  Time::SetTimeScale(0);
  hub_->SpawnHpText("+50", Color::White(), {1, 1}, {0, 0});
  GameObject* shown = Shown();
  ASSERT_NE(shown, nullptr);
  // 0.9 s and then 1.1 s lie on either side of the one-second limit, with the game's own time
  // standing still.
  game_->Wait(0.9);
  EXPECT_TRUE(shown->activeSelf());
  game_->Wait(0.2);
  EXPECT_FALSE(shown->activeSelf());
  // The text is moved under the pool, not destroyed, so the pointer stays good for the reuse
  // below.
  EXPECT_EQ(shown->transform()->parent(), SmartPool::Instance()->transform());

  // The next text reuses it.
  hub_->SpawnHpText("+60", Color::White(), {1, 1}, {1, 1});
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(shown->GetComponentInChildren<Text>()->text(), "+60");
}

TEST_F(FloatingTextTest, AnEarlierShowingNeverCutsTheNextOneShort) {
  hub_->SpawnHpText("-10", Color::White(), {1, 1}, {0, 0});
  GameObject* shown = Shown();
  ASSERT_NE(shown, nullptr);
  game_->Wait(0.5);
  // The first showing still ends at 1.0 s. The return due at 1.5 s would fall 0.3 s into the next
  // showing, which starts at 1.2 s.
  shown->GetComponent<FlyText>()->SetText("-11");  // would send it back at 1.5 s
  game_->Wait(0.6);
  ASSERT_FALSE(shown->activeSelf()) << "back at 1 s";
  game_->Wait(0.1);
  hub_->SpawnHpText("-12", Color::White(), {1, 1}, {0, 0});
  ASSERT_TRUE(shown->activeSelf()) << "the same copy again, at 1.2 s";
  game_->Wait(0.5);
  EXPECT_TRUE(shown->activeSelf()) << "at 1.7 s it still shows its second second";
  // 1.7 s plus 0.6 s is 2.3 s, just past the proper end of the second showing at 2.2 s.
  game_->Wait(0.6);
  EXPECT_FALSE(shown->activeSelf());
}

TEST_F(FloatingTextTest, TheNumberRisesAndFadesWithinItsSecondAndStartsLowAgainWhenReused) {
  Time::SetTimeScale(0);  // real time, like its return
  hub_->SpawnHpText("-30", Color::White(), {1, 1}, {0, 0});
  GameObject* shown = Shown();
  ASSERT_NE(shown, nullptr);
  const Text* label = shown->GetComponentInChildren<Text>();
  ASSERT_NE(label, nullptr);
  // Measured against the parent object, because the label moves while the object that was spawned
  // stays put.
  const auto rise = [&] { return label->transform()->position().y - shown->transform()->position().y; };
  game_->Wait(0.1);
  const float early = rise();
  game_->Wait(0.6);
  EXPECT_GT(rise(), early + 0.3f) << "it floats up";
  EXPECT_FLOAT_EQ(shown->transform()->position().y, 0) << "the text's own place stays where it was put";
  EXPECT_LT(label->color.a, 1.f) << "and fades";
  // That makes 1.1 s in all, so the copy is back in the pool and the next spawn can get it again.
  game_->Wait(0.4);
  hub_->SpawnHpText("-31", Color::White(), {1, 1}, {0, 0});
  ASSERT_EQ(Shown(), shown);
  game_->Frames(1);
  // A label left at its old height would be more than 0.3 above the early reading and fail here.
  EXPECT_LT(rise(), early + 0.1f) << "a reused text starts from its place again";
}

TEST_F(FloatingTextTest, WithoutACanvasNothingIsShownAndTheReasonIsLogged) {
  hub_->Canvas = nullptr;
  Log::StartCapture();
  hub_->SpawnHpText("-5", Color::White(), {1, 1}, {0, 0});
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(Log::CapturedContains("no canvas yet"));
}
