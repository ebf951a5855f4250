// The settings popup (sound, music, blood and the version), the notice's two forms in the
// real scene, and the loading overlay that saves before every reload back to the menu.
#include "battle/GameplayController.h"
#include "data/Constants.h"
#include "platform/core/Time.h"
#include "platform/io/Preferences.h"
#include "platform/sys/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SoundController.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/LoadingUIController.h"
#include "ui/NoticeUIController.h"
#include "ui/SettingUIController.h"

namespace {
// Ends in a slash, so each use appends just the part of the path below Window.
constexpr const char* kSettings = "UIController/SettingUIController/Window/";

// settings() asks hub() again on each call and keeps no pointer, because Reload destroys the
// controller the popup belongs to and a kept pointer would dangle.
class SettingsTest : public MenuTest {
 protected:
  void BootAt(int checkpoint) {
    nlohmann::json record = Record();
    record["CheckPoint"] = checkpoint;
    record["FirstTime"] = false;
    record["EarnedDailyReward"] = true;
    Boot(record);
  }
  static SettingUIController* settings() { return hub()->SettingUIController.Get(); }
  static std::string Label(const Ref<UIButton>& button) { return button->TxtOnOff->text(); }
  // Starts from true and ands each channel in, so one channel with sound is enough to make it
  // false. An empty channel list would also count as muted.
  static bool EffectsMuted() {
    bool all = true;
    for (AudioChannel* channel : SoundController::Instance()->EffectChannels()) all = all && channel->mute();
    return all;
  }
  // Back to the menu the way a battle ends, and the new scene's menu built.
  void Reload() {
    // This reference reads null once the old controller is destroyed, which is how the loop below
    // tells the old scene from the new one.
    const Ref<UIController> before(hub());
    hub()->LoadingUIController->LoadingMainMenu();
    // Waits for both halves of the reload, the old controller gone and a new one whose menu is
    // built, and gives up after 600 frames. Checking Existing() alone would end the wait at once,
    // as the old controller still exists on the first pass.
    for (int i = 0; i < 10 * 60 && (before.Get() != nullptr || UIController::Existing() == nullptr ||
                                    !UIController::Existing()->IsMenuBuilt());
         ++i)
      game().Frames(1);
    // The ASSERT macros leave the function with a plain return, which is why this helper returns
    // void.
    ASSERT_EQ(before.Get(), nullptr) << "the scene was loaded again";
    ASSERT_NE(UIController::Existing(), nullptr);
  }
};

TEST_F(SettingsTest, TheSwitchesAreSavedAndAppliedAfterAReload) {
  BootAt(4);
  game().Run("click UIController/MainMenuUI/Top/btnSetting");
  game().Frames(2);
  ASSERT_TRUE(settings()->IsOpen());
  EXPECT_EQ(settings()->TxtVer->text(), "Ver " + Application::version());
  EXPECT_EQ(Label(settings()->BtnSound), "ON");
  EXPECT_EQ(Label(settings()->BtnBGM), "ON");
  EXPECT_EQ(Label(settings()->BtnBlood), "Red Blood");

  game().Run(std::string("click ") + kSettings + "Sound/BtnSound");
  game().Run(std::string("click ") + kSettings + "Music/BtnBGM");
  game().Run(std::string("click ") + kSettings + "Blood/BtnBlood");
  // The taps are checked first on the stored values and then on the labels and channels, so a
  // failure shows whether the setting or its display went wrong.
  EXPECT_FALSE(store()->SettingData.Sound);
  EXPECT_FALSE(store()->SettingData.BGM);
  EXPECT_EQ(store()->SettingData.BloodType, 1);
  EXPECT_EQ(Label(settings()->BtnSound), "OFF");
  EXPECT_FALSE(settings()->BtnSound->Enable) << "an off switch has the disabled look";
  EXPECT_EQ(Label(settings()->BtnBlood), "White Blood");
  EXPECT_TRUE(EffectsMuted());
  EXPECT_TRUE(SoundController::Instance()->BGM.mute());
  game().Run(std::string("click ") + kSettings + "BtnClose");
  // The popup is still active for a moment after the tap on BtnClose, so its state is read after
  // 0.4 s.
  game().Wait(0.4);
  EXPECT_FALSE(settings()->gameObject()->activeSelf());

  // The same values are checked again on the new scene, where no switch has been tapped yet, so
  // the muted channels can't be left over from a tap on this scene's popup.
  Reload();
  EXPECT_FALSE(store()->SettingData.Sound);
  EXPECT_FALSE(store()->SettingData.BGM);
  EXPECT_EQ(store()->SettingData.BloodType, 1);
  EXPECT_TRUE(EffectsMuted()) << "the saved settings are applied at load";
  EXPECT_TRUE(SoundController::Instance()->BGM.mute());
  game().Run("click UIController/MainMenuUI/Top/btnSetting");
  game().Frames(2);
  EXPECT_EQ(Label(settings()->BtnSound), "OFF");
  EXPECT_EQ(Label(settings()->BtnBlood), "White Blood");
  // Turns just the sound back on. The music stays muted, which shows that the two switches don't
  // share a state.
  game().Run(std::string("click ") + kSettings + "Sound/BtnSound");
  EXPECT_TRUE(store()->SettingData.Sound);
  EXPECT_FALSE(EffectsMuted());
  EXPECT_TRUE(SoundController::Instance()->BGM.mute()) << "each switch has its own channel";
}

TEST_F(SettingsTest, TheBloodCyclesRedWhiteNoneAndRaisesItsQuestsOnTheWay) {
  BootAt(4);
  // Both quests are added by hand, so the counts below don't depend on which daily quests the
  // booted record holds.
  store()->DailyQuests.emplace_back("CHANGE_BLOOD_WHITE");
  store()->DailyQuests.emplace_back("CHANGE_BLOOD_NO");
  const auto qty = [](const char* id) {
    for (const DailyQuestPlayerData& q : store()->DailyQuests)
      if (q.ID == id) return q.Qty();
    // A quest that isn't in the list gives -1, which no row of the table expects, so a missing
    // quest can't pass for one that has not been raised.
    return -1;
  };
  // Set before the popup opens, so that it opens on "No Blood" and the first tap already has to
  // wrap from 2 to 0.
  store()->SettingData.BloodType = 2;
  hub()->OnSetting();
  game().Frames(2);
  EXPECT_EQ(Label(settings()->BtnBlood), "No Blood");
  // Each row is the state after one tap. From 2 the type runs 0, 1, 2, 0. Reaching 1 raises the
  // white quest to 1, reaching 2 raises the other to 1, and the last tap back to red leaves both
  // at 1.
  const struct {
    int type;
    const char* label;
    int white, none;
  } taps[] = {{0, "Red Blood", 0, 0}, {1, "White Blood", 1, 0}, {2, "No Blood", 1, 1}, {0, "Red Blood", 1, 1}};
  for (const auto& tap : taps) {
    settings()->OnBtnBloodClick();
    SCOPED_TRACE(tap.label);
    EXPECT_EQ(store()->SettingData.BloodType, tap.type);
    EXPECT_EQ(Label(settings()->BtnBlood), tap.label);
    EXPECT_EQ(qty("CHANGE_BLOOD_WHITE"), tap.white);
    EXPECT_EQ(qty("CHANGE_BLOOD_NO"), tap.none);
  }
}

TEST_F(SettingsTest, TheNoticeShowsItsOneAndTwoButtonFormsAndRunsTheTappedAction) {
  BootAt(4);
  NoticeUIController* notice = hub()->NoticeUIController.Get();
  ASSERT_NE(notice, nullptr);
  int confirmed = 0, cancelled = 0;
  // The false before the labels picks the form with the single button. Both actions are passed all
  // the same, and each has its own counter, so a tap that ran the wrong one would show.
  notice->SetupEvent("Title", "Text", [&] { ++confirmed; }, [&] { ++cancelled; }, false, "OK", std::nullopt);
  game().Frames(2);
  EXPECT_FALSE(notice->ConfirmCancel->activeSelf());
  EXPECT_TRUE(notice->ConfirmOnly->activeSelf());
  EXPECT_EQ(notice->BtnConfirm->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "OK")
      << "the two-button confirm label takes the text";
  game().Run("click NoticeUIController/Window/ConfirmOnly/BtnConfirmOnly");
  EXPECT_EQ(confirmed, 1);
  game().Wait(0.4);
  EXPECT_FALSE(notice->IsShown());

  // The counters aren't reset: confirmed must still be 1 after the tap on Cancel, so the second
  // notice ran its cancel action and nothing else. The title and the confirm label are left out
  // here, and just the cancel label is given.
  notice->SetupEvent(std::nullopt, "Sure?", [&] { ++confirmed; }, [&] { ++cancelled; }, true, std::nullopt, "Later");
  game().Frames(2);
  EXPECT_TRUE(notice->ConfirmCancel->activeSelf());
  EXPECT_FALSE(notice->ConfirmOnly->activeSelf());
  EXPECT_EQ(notice->BtnCancel->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "Later");
  game().Run("click NoticeUIController/Window/ConfirmCancel/BtnCancel");
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(confirmed, 1);
}

TEST_F(SettingsTest, LeavingAPausedBattleSavesFirstThenReloadsOnceWithTheTimeBack) {
  BootAt(4);
  store()->Stamina(100);
  ASSERT_TRUE(hub()->OnPlayAtCheckpoint(2, false, IngameData{}));
  // Entering the battle takes several frames, so the loop runs until the hub reports it done, for
  // at most 360 frames.
  for (int i = 0; i < 6 * 60 && hub()->IsEnteringBattle(); ++i) game().Frames(1);
  ASSERT_TRUE(GameplayController::Instance()->isIngame);
  LoadingUIController* overlay = hub()->LoadingUIController.Get();
  ASSERT_NE(overlay, nullptr);
  Time::SetTimeScale(0);  // as the pause screen leaves it
  // Changed in memory only. The saved record still holds another amount, so the moment 4321 turns
  // up there marks the frame in which the save ran.
  store()->Gold = 4321;
  const Ref<UIController> before(hub());

  GameplayController::Instance()->ReloadScene();
  overlay->LoadingMainMenu();  // a second call in the same frame
  EXPECT_TRUE(overlay->isReloadingScene);
  EXPECT_TRUE(overlay->IsOpen());
  EXPECT_EQ(overlay->Txt->text(), "Loading");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the time runs again before the reload";
  EXPECT_FALSE(GameplayController::Instance()->isIngame);
  EXPECT_FALSE(store()->FirstTime);
  // Parses the preference anew on each call, so the same check can be made before and after the
  // frame that saves.
  const auto saved = [] { return nlohmann::json::parse(Preferences::GetString(Constants::PP_PLAYER_DATA)); };
  EXPECT_NE(saved()["Gold"], 4321) << "the save waits a frame";
  // One frame is enough for the save but not for the scene to go: the record is already written
  // while the old controller is still alive. The opposite order could lose the gold.
  game().Frames(1);
  EXPECT_EQ(saved()["Gold"], 4321) << "saved before the scene goes";
  EXPECT_EQ(saved()["IsIngame"], false);
  EXPECT_NE(before.Get(), nullptr) << "still loading";
  game().Frames(2);
  EXPECT_GT(overlay->ProgressBar->fillAmount(), 0.f) << "the bar shows the load";

  for (int i = 0; i < 120 && before.Get() != nullptr; ++i) game().Frames(1);
  ASSERT_EQ(before.Get(), nullptr);
  game().Wait(1);
  // Holds the new scene's controller. If the second call had queued another reload, this one would
  // be destroyed during the 2 s wait and the reference would read null.
  const Ref<UIController> after(UIController::Existing());
  ASSERT_NE(after.Get(), nullptr);
  game().Wait(2);
  EXPECT_NE(after.Get(), nullptr) << "one reload, not two";
  EXPECT_EQ(store()->Gold, 4321);
}

}  // namespace
