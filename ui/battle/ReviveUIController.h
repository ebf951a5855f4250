#pragma once
// The revive offer, made once per visit of the main scene when the hero dies: revive for
// gems (10, 20 or 30 by the player's segment) or, where the segment and a ready video
// allow, for a rewarded video. A countdown from 5 to 0 on scaled time declines it: the
// battle is lost.
//
// Tapping Watch stops the countdown while the video is on (it goes on when no video can
// show or the video ends unpaid); once the loss is decided, a late pay-out does nothing.
#include "battle/ReviveOffer.h"
#include "data/enums/UserPropertyType.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "state/AdRewardPayer.h"
#include "ui/GameScreen.h"

class Text;
class UIButton;

class ReviveUIController : public GameScreen, public ReviveOffer, public AdRewardPayer {
 public:
  static constexpr const char* kLayout = "revive";
  static constexpr int kCountdownFrom = 5;

  ReviveUIController() { hideSeconds = 0; }

  Ref<Text> TxtSecond;
  Ref<Text> TxtReviveCost;
  Ref<Text> TxtReviveCost2;
  Ref<UIButton> BtnWatch;
  Ref<UIButton> BtnGem;
  Ref<UIButton> BtnGem2;
  int GemCost = 0;
  RoutineHandle CStartCountDown;

  // 10 gems for Fish and ForeverFish, 20 for Dolphin, 30 for Whale.
  static int GemCostFor(UserPropertyType segment);

  void SetupData() override;
  void OnBtnWatch();
  void OnBtnGem();
  // The revive video's pay-out (three frames later the hero gets up).
  void OnDoneWatch();
  // Hidden at once with its countdown (a retry abandons the attempt; a revive).
  void OnClose() override;
  bool OpenWhenLoaded() const override { return false; }

  bool PaysAdReward(AdRewardType type) const override { return type == AdRewardType::Revive; }
  void PayAdReward(const Reward& reward) override;
  void AdRewardNotPaid(AdRewardType type) override;

  // Whether the gem-only layout shows (no video button).
  bool IsGemOnly() const;
  // The countdown waits for a video the player asked for.
  bool IsWaitingForVideo() const { return waitingForVideo_; }
  // The number on the countdown.
  int SecondsShown() const { return secondsShown_; }

 protected:
  void Bind(ScreenBinder& bind) override;

 private:
  Routine IStartCountDown();
  Routine IDoneWatch();
  void OnRevive();
  void ShowSeconds(int seconds);

  // Open and undecided: neither revived nor lost.
  bool offerOpen_ = false;
  bool waitingForVideo_ = false;
  int secondsShown_ = 0;
};
