// The tutorials: the controls overlay only at the first battle ever, and the spotlight
// tutorial of the mana skills with its real-time waits, the game stopped while it shows,
// its hole on the first skill slot at every aspect and its text box sized by its text.
#include "battle/GameplayController.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/TooltipController.h"
#include "ui/TutorialController.h"
#include "ui/TutorialUIController.h"

namespace {
constexpr const char* kNext = "click UIController/TutorialController/BtnNext";

// There are two ways into a battle. EnterBattle uses the game that the base fixture booted, while
// BootInBattle builds a second harness of a chosen screen size, reached through sized(). A test
// has to drive the one it started.
class TutorialTest : public MenuTest {
 protected:
  static TutorialController* spotlight() { return hub()->TutorialController.Get(); }
  // A button reference that is null counts as not shown.
  static bool Shown(const Ref<UIButton>& button) { return button && button->gameObject()->activeSelf(); }
  // The helper has the same name as the widget class and hides it inside this fixture, so the type
  // is written as ::Text.
  static std::string Text(const Ref<::Text>& t) { return t ? t->text() : ""; }
  void EnterBattle(int checkpoint) {
    store()->Stamina(100);
    ASSERT_TRUE(hub()->OnPlayAtCheckpoint(checkpoint, false, IngameData{}));
    for (int i = 0; i < 6 * 60 && hub()->IsEnteringBattle(); ++i) game().Frames(1);
    ASSERT_TRUE(GameplayController::Instance()->isIngame);
  }
  void BootInBattle(int checkpoint, int width = 1280, int height = 720) {
    nlohmann::json record = Record();
    record["CheckPoint"] = checkpoint;
    record["FirstTime"] = false;
    record["EarnedDailyReward"] = true;
    // The old harness has to go before the new one is built. Assigning the new one alone would
    // construct it while the old one still ran, and the two would share statics such as Time and
    // GameplayController::Instance().
    game_.reset();
    GameHarness::Options o;
    o.width = width;
    o.height = height;
    // The record goes in as a preference, so the game loads it at its own start, as it would a
    // saved one.
    o.prefs = {"PP_DONE_TUT=1", "PP_PLAYER_DATA=text:" + record.dump()};
    game_ = std::make_unique<GameHarness>(o);
    ASSERT_TRUE(game_->booted());
    game_->Wait(7);
    store()->Stamina(100);
    ASSERT_TRUE(hub()->OnPlayAtCheckpoint(checkpoint, false, IngameData{}));
    for (int i = 0; i < 6 * 60 && hub()->IsEnteringBattle(); ++i) game_->Frames(1);
    ASSERT_TRUE(GameplayController::Instance()->isIngame);
  }
  GameHarness& sized() { return *game_; }

 private:
  // Empty until BootInBattle has run. sized() dereferences it without a check, so it may be called
  // only after that.
  std::unique_ptr<GameHarness> game_;
};

TEST_F(TutorialTest, TheControlsOverlayShowsAtTheFirstBattleOnly) {
  Boot();
  EnterBattle(1);
  ASSERT_TRUE(hub()->TutorialUIController->IsOpen());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  // The time scale is 0 here, yet the overlay gets ready to be closed, so its wait runs on real
  // time.
  game().Wait(3.1);
  game().Run("click UIController/TutorialUIController/Card/BtnClose");
  game().Wait(0.4);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  // The next battle (after the reload back to the menu) goes on without it.
  GameplayController::Instance()->ReloadScene();
  // Lets the reload finish before a new battle is entered from the menu. The old controllers are
  // gone by then, so the test asks for the hub again.
  game().Wait(3);
  ASSERT_NE(UIController::Existing(), nullptr);
  EnterBattle(1);
  EXPECT_FALSE(hub()->TutorialUIController->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TutorialTest, TheManaSkillSpotlightWaitsInRealTimeWhileTheGameStandsStill) {
  BootInBattle(7);
  TutorialController* tut = spotlight();
  ASSERT_NE(tut, nullptr);
  hub()->TestTutorial();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the game stops under the tutorial";
  ASSERT_TRUE(tut->IsOpen());
  ASSERT_EQ(tut->TutorialItems.size(), 2u);
  EXPECT_EQ(tut->TutorialItems[0].TextToShow, "Mana to active skill for a time");
  EXPECT_EQ(tut->TutorialItems[1].TextToShow, "Kill enemy or find in shop to get more mana skill");
  EXPECT_EQ(tut->RtMask->sizeDelta(), (Vec2{170, 170}));
  EXPECT_EQ(Text(tut->TxtSkipText), "Tap to next");
  EXPECT_EQ(Text(tut->Tooltip->TxtContent), "Mana to active skill for a time");

  // 1.9 s and then 2.1 s lie on both sides of the 2 s after which Next appears. With the wait
  // after them 4.1 s have passed, just beyond the 4 s at which Skip follows.
  sized().Wait(1.9);
  EXPECT_FALSE(Shown(tut->BtnNext)) << "read first";
  sized().Wait(0.2);
  EXPECT_TRUE(Shown(tut->BtnNext));
  EXPECT_FALSE(Shown(tut->BtnSkip));
  sized().Wait(2);
  EXPECT_TRUE(Shown(tut->BtnSkip)) << "Skip 2 s after Next";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);

  // The second step begins with both buttons hidden and its own 2 s wait. As it is also the last,
  // Skip is still missing after 5.1 s, well past the 4 s at which it came on the first.
  sized().Run(kNext);
  EXPECT_EQ(tut->TutorialCountShow, 1);
  EXPECT_EQ(Text(tut->TxtSkipText), "Click here to close");
  EXPECT_FALSE(Shown(tut->BtnNext));
  EXPECT_FALSE(Shown(tut->BtnSkip));
  sized().Wait(2.1);
  EXPECT_TRUE(Shown(tut->BtnNext));
  sized().Wait(3);
  EXPECT_FALSE(Shown(tut->BtnSkip)) << "never on the last step";
  sized().Run(kNext);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the last Next gives the time back";
  EXPECT_FALSE(tut->gameObject()->activeSelf());
}

TEST_F(TutorialTest, NextBeforeSkipAppearedRestartsTheWaitsAndSkipEndsIt) {
  BootInBattle(7);
  TutorialController* tut = spotlight();
  // With three steps the second is not the last, so Skip can appear on it.
  tut->SetupData({TutorialItem(100, 100, 0, 0, "one"), TutorialItem(100, 100, 0, 0, "two"),
                  TutorialItem(100, 100, 0, 0, "three")});
  sized().Wait(3);
  sized().Run(kNext);  // Skip was due at 4 s
  // 4.5 s have passed since the tutorial began, beyond the 4 s at which the first step's Skip was
  // due. A timer left running from that step would show the button here.
  sized().Wait(1.5);
  EXPECT_FALSE(Shown(tut->BtnSkip));
  EXPECT_FALSE(Shown(tut->BtnNext)) << "the new step waits its own 2 s";
  // Counted from the tap on Next this makes 4.1 s, so Skip now comes from the second step's own
  // wait.
  sized().Wait(2.6);
  ASSERT_TRUE(Shown(tut->BtnSkip));
  sized().Run("click UIController/TutorialController/BtnSkip");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(tut->gameObject()->activeSelf());

  // A tutorial without steps ends at once.
  tut->SetupData({});
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(tut->gameObject()->activeSelf());
}

TEST_F(TutorialTest, TheHoleLightsTheFirstSkillSlotAndTheTextStaysOnTheScreenAtEveryAspect) {
  // Covers 16:9, a wider phone screen and the narrower 4:3.
  const struct {
    int w, h;
  } screens[] = {{1280, 720}, {2340, 1080}, {1024, 768}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    BootInBattle(7, s.w, s.h);
    ASSERT_TRUE(hub()->ManaSkillZone->activeInHierarchy()) << "the skill slots show from checkpoint 6";
    hub()->ShowTutManaSkill();
    sized().Frames(4);
    // A cast of a pointer gives null when the child is not a RectTransform, and the assert below
    // stops the test there.
    const auto* slot = dynamic_cast<const RectTransform*>(hub()->ManaSkillZone->transform()->GetChild(0));
    ASSERT_NE(slot, nullptr);
    // The hole and the slot sit in different parts of the scene, so their centres are compared in
    // world space, not by their local positions.
    const Vec2 hole = spotlight()->RtMask->WorldCenter();
    const Vec2 target = slot->WorldCenter();
    EXPECT_NEAR(hole.x, target.x, 1e-3);
    EXPECT_NEAR(hole.y, target.y, 1e-3);
    // The text box is inside the screen and clear of the hole.
    const auto* screen = dynamic_cast<const RectTransform*>(spotlight()->transform());
    const auto box = spotlight()->Tooltip->rt->GetWorldCorners();
    const auto area = screen->GetWorldCorners();
    const auto holeCorners = spotlight()->RtMask->GetWorldCorners();
    // Corner 0 holds the smallest x and y and corner 2 the largest, so two corners are enough to
    // test all four sides.
    EXPECT_GE(box[0].x, area[0].x);
    EXPECT_LE(box[2].x, area[2].x);
    EXPECT_GE(box[0].y, area[0].y);
    EXPECT_LE(box[2].y, area[2].y);
    // The box may overlap the hole sideways, as long as it lies wholly above or wholly below it.
    EXPECT_TRUE(box[0].y >= holeCorners[2].y || box[2].y <= holeCorners[0].y) << "above or below the hole";
  }
}

TEST_F(TutorialTest, TheTextBoxTakesTheTextsSizeAndAMarginOneFrameLater) {
  BootInBattle(2);
  TutorialController* tut = spotlight();
  tut->SetupData({TutorialItem(100, 100, 0, 0, "A short line"),
                  TutorialItem(100, 100, 0, 0, "A much longer text that cannot stay on one line in the box")});
  TooltipController* tip = tut->Tooltip.Get();
  sized().Frames(1);
  // Kept as a copy, because the next step changes the size of the same text object.
  const Vec2 text = tip->rtText->sizeDelta();
  // The box is the text's size plus 80 in each direction.
  EXPECT_EQ(tip->rt->sizeDelta(), text + Vec2(80, 80));
  EXPECT_LT(text.x, TooltipController::kMaxTextWidth) << "a short text keeps its own width";

  sized().Frames(1);
  // Next appears after 2 s, so the click below needs this wait.
  sized().Wait(2.1);
  sized().Run(kNext);
  // Read straight after the tap with no frame between: the text has already taken its new size
  // while the box still has the old one.
  const Vec2 before = tip->rt->sizeDelta();
  const Vec2 longText = tip->rtText->sizeDelta();
  EXPECT_EQ(before, text + Vec2(80, 80)) << "the box changes one frame after the text";
  sized().Frames(1);
  EXPECT_EQ(tip->rt->sizeDelta(), longText + Vec2(80, 80));
  // The long text is held at the maximum width and grows in height, whereas the short one kept its
  // own width.
  EXPECT_FLOAT_EQ(longText.x, TooltipController::kMaxTextWidth);
  EXPECT_GT(longText.y, text.y) << "wrapped onto more lines";
  // Ends the tutorial here, which also gives back the time it had stopped.
  tut->OnBtnSkip();
}
}  // namespace
