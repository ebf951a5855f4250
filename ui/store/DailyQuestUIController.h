#pragma once
// The daily-quest screen: today's ten quests as rows (finished first, claimed last), the
// count of finished quests, the count to the local midnight (which starts a new day when it
// runs out), and the seven-day reward: one mark for each day on which seven quests were
// claimed, and at seven marks a free opening of five golden chests in the shop. Each claim
// goes through the reward popup and puts gems aside for the piggy bank. The screen holds its
// own piggy plate (the bank's balance as the menu's display counts it, and the gem the
// count-up flies to), since the menu's display sits in the menu's column.
#include <array>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "ui/GameScreen.h"

class Animator;
class DailyQuestItemPrefab;
class GameObject;
class Text;
class Transform;
class UIButton;

class DailyQuestUIController : public GameScreen {
 public:
  static constexpr const char* kLayout = "daily_quest";
  static constexpr int kRows = 10;
  static constexpr int kMarks = 7;

  DailyQuestUIController() { fullScreen = true; }

  std::array<Ref<DailyQuestItemPrefab>, kRows> DailyQuestItemPrefabs;
  Ref<UIButton> BtnClose, BtnClaim;
  Ref<Animator> Anim;
  Ref<Text> TxtQuestFinished, TxtTimeLeft, TxtPigGem;
  std::array<Ref<GameObject>, kMarks> OnGO;
  std::array<Ref<GameObject>, kMarks - 1> DotGO;
  Ref<GameObject> PiggyBank;
  Ref<Transform> IconGemPig;
  double timeleft = 0;

  void OnOpen() override;
  void OnClose() override;
  bool OpenWhenLoaded() const override { return false; }
  // Seconds from now to the next local midnight.
  static double GetSecondsLeft();
  // The reset countdown's text ("Reset in 3h 2m 1s").
  static std::string TimeLeftText(double seconds);
  void CheckDailyQuest();
  void LoadDataToPrefab();
  void Check7Days();
  // The seven-day reward's claim.
  void OnClaim();
  // The finished count's text.
  void ShowQuestFinished();

  void VisitRefs(RefVisitor& v) override {
    v(DailyQuestItemPrefabs), v(BtnClose), v(BtnClaim), v(Anim), v(TxtQuestFinished), v(TxtTimeLeft), v(TxtPigGem);
    v(OnGO), v(DotGO), v(PiggyBank), v(IconGemPig);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void LateUpdate() override;
  void OnClosed() override;

 private:
  Routine ITimeLeft();
  RoutineHandle timer_;
};
