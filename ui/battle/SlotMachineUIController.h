#pragma once
// The slot machine between two stages of a checkpoint: three reels, each of one bonus
// category, spin and stop on bonuses drawn in advance; the player takes one, then a re-spin
// is offered once (free in the first checkpoints, else for a rewarded video or gems) and the
// bonus taken after it is the second. Closing it starts the next stage.
//
// It closes once: the first close suspends Next and the re-spin buttons, so the next stage
// starts exactly once and no gems go for a re-spin the closing screen would not show.
#include <vector>

#include "battle/RunBonuses.h"
#include "data/enums/SMItemCategory.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"
#include "state/AdRewardPayer.h"
#include "state/CurrencyView.h"
#include "ui/GameScreen.h"

class Animator;
class GameObject;
class SMButton;
class SlotMachine;
class Text;
class UIButton;

class SlotMachineUIController : public GameScreen, public CurrencyView, public AdRewardPayer {
 public:
  static constexpr const char* kLayout = "slot_machine";
  static constexpr double kCountersSeconds = 0.5;   // scaled
  static constexpr double kOfferSeconds = 1.0;      // scaled
  static constexpr double kNextSeconds = 3.0;       // real time
  static constexpr double kRewardCloseSeconds = 2.0;  // scaled
  static constexpr int kCheapRespin = 3;
  static constexpr int kDearRespin = 5;
  static constexpr int kGemPacksWanted = 3;
  static constexpr int kFreeRespinCheckpoints = 3;  // the re-spin is free up to checkpoint 3
  static constexpr float kStaminaThirdReelChance = 0.3f;

  Ref<Animator> Anim;
  std::vector<Ref<SlotMachine>> SlotMachines;
  int Speed = 60;
  Ref<UIButton> BtnSpinVideo, BtnNext, BtnSpinGem, BtnSpinGem2, BtnSpinFree;
  Ref<GameObject> TextDes;
  int ChooseCount = 0;
  Ref<Text> TxtGold, TxtGem;
  Ref<Text> TxtGemCost, TxtGemCost2;
  bool usedGem = false;
  int ChooseClickCount = 0;
  DelayedCallHandle TShowBtnNext;

  // The three categories the reels get now, left to right.
  static std::vector<SMItemCategory> DrawCategories();
  // Draws the reels again.
  void GenerateItem();
  // Gems a re-spin costs this player.
  static int RespinPrice();
  // A gauge counts as full when it is at its maximum and has one.
  static bool GaugeFull(int value, int maximum) { return maximum > 0 && value >= maximum; }

  // Where a coin or gem bonus taken from a cell at `from` flies: this screen's counters.
  RunBonuses::Awards AwardsFrom(Vec2 from);

  // The winning cell's tap (SMButton::OnChoose).
  void OnChoose(SMButton& cell);
  // Rewarded video type 7 watched to its end.
  void OnCompleteWatch();
  void OnSpinFree();
  void OnSpinVideo();
  void OnSpinGem();
  void OnNext();

  bool IsOfferShown() const { return offerShown_; }
  bool OpenWhenLoaded() const override { return false; }

  // ---- CurrencyView: the balances changed; the counters show them ----
  void ShowGoldText(const std::string& text) override;
  void ShowGemText(const std::string& text) override;
  // ---- AdRewardPayer ----
  // Only the open machine re-spins.
  bool PaysAdReward(AdRewardType type) const override { return type == AdRewardType::SlotMachineRespin && IsOpen(); }
  void PayAdReward(const Reward& reward) override;

  void VisitRefs(RefVisitor& v) override {
    v(Anim);
    v(SlotMachines);
    v(BtnSpinVideo), v(BtnNext), v(BtnSpinGem), v(BtnSpinGem2), v(BtnSpinFree);
    v(TextDes);
    v(TxtGold), v(TxtGem), v(TxtGemCost), v(TxtGemCost2);
    v(counters_);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void OnEnable() override;
  void OnClosed() override;

 private:
  Routine IOpen();
  Routine IChoose(Ref<SMButton> cell);
  Routine IRespin();
  void ShowRespinOffer();
  void Respin();
  void Close();
  void ShowButton(const Ref<UIButton>& button, bool shown);
  void SuspendButtons();
  void RefreshCounters();
  // The coin and gem awards' flights into this screen's counters.
  void AwardStarted(bool gems, int amount);
  void AwardLanded(bool gems, int share);

  Ref<GameObject> counters_;
  bool offerShown_ = false;
  bool closing_ = false;
  int goldInFlight_ = 0;
  int gemInFlight_ = 0;
};
