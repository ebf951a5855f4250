#pragma once
// The result panel: a won checkpoint (stars, the stage record, the offers a win schedules)
// or a lost battle (the offers and the easier difficulty that losses bring). The panel
// settles what the battle means for progress when it opens; its tap, possible 1.5 s later
// and once, leaves the battle: on to the next checkpoint after a win, back to the menu
// after a loss, both by a scene reload.
#include <vector>

#include "battle/GameOverScreen.h"
#include "data/records/StarCondition.h"
#include "platform/core/Ref.h"
#include "ui/GameScreen.h"

class Animator;
class GameObject;
class Text;
class Transform;
class UIButton;
class StarIngameItem;

class GameOverUIController : public GameScreen, public GameOverScreen {
 public:
  static constexpr const char* kLayout = "game_over";
  static constexpr double kTapAfterSeconds = 1.5;   // real time
  static constexpr double kLeaveAfterSeconds = 0.5;  // real time, after the tap

  GameOverUIController() {
    hideTrigger = "down";
    hideSeconds = 0.5;
  }

  Ref<Text> TxtStage, TxtChapter, TxtGold, TxtGem, TxtTapTo, TxtBeat, TxtCheckpoint, TxtCheckpointDes;
  Ref<::Animator> Animator;
  Ref<UIButton> BtnTapTo;
  std::vector<Ref<GameObject>> CheckPointDots;
  std::vector<Ref<GameObject>> CheckPointLines;
  Ref<Transform> GoldIcon;
  Ref<Transform> GemIcon;
  Ref<GameObject> CheckpointView;
  Ref<::Animator> StarAnim;
  // The two looks of the panel's header.
  Ref<GameObject> WinLook;
  Ref<GameObject> LoseLook;
  bool GameOver = false;

  // "You beat {0}% of players" with the whole part of (S x 27 + 100) / (S x 0.2 + 10).
  static int BeatPercent(int stage);
  // Stars of a condition: Headshot, Rage, Resistant and Gold count the thresholds the
  // counter reached, AttackCount those it stayed within; Time counts the display's star
  // counters that have not run out (given here), any other type the thresholds at or
  // below 0.
  struct StarCounters {
    int headshot = 0, rage = 0, resistant = 0, attack = 0, gold = 0;
  };
  static int StarsFor(const StarCondition& condition, const StarCounters& counters, int timeStarsLeft);

  // gameover false: the checkpoint was won.
  void SetupEvent(bool gameover) override;
  // The stars of the won checkpoint, shown and kept when better than the stored ones.
  int CalculateStar();
  void OnTapTo();

  bool OpenWhenLoaded() const override { return false; }
  // The decision of this visit's battle has been shown (a late revive pays nothing).
  bool IsShown() const;
  // The stars last counted.
  int Stars() const { return stars_; }

 protected:
  void Bind(ScreenBinder& bind) override;

 private:
  void SettleLoss(int shownStage);
  void SettleWin();
  int TimeStarsLeft() const;

  int stars_ = 0;
  bool tapped_ = false;
};
