#pragma once
// The thirty-day daily reward: a cell for each day of the cycle, claimed days ticked and the
// day to claim glowing; a claim (or a claim doubled by a video) pays the next day through the
// reward popup, a golden-chest day after its chest has opened. Missing a day does not break
// the cycle: it moves only on a claim, and after day 30 starts again at day 1. Once today's
// reward is claimed both claim buttons stay dead until the next day. Closing it may lead on
// to the boost offer or the daily market (the menu's chain).
#include <array>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "state/AdRewardPayer.h"
#include "store/DailyRewardRules.h"
#include "ui/GameScreen.h"

class Animator;
class DailyRewardItemPrefab;
class GameObject;
class RectTransform;
class ScrollRectEnsureVisible;
class SkeletonGraphic;
class Text;
class UIButton;

class DailyRewardUIController : public GameScreen, public AdRewardPayer {
 public:
  static constexpr const char* kLayout = "daily_reward";
  // A golden-chest day shows its popup after the chest has opened (real time).
  static constexpr double kChestRewardDelay = 3.0;

  DailyRewardUIController() { fullScreen = true; }

  Ref<Animator> Anim;
  Ref<UIButton> BtnClaim, BtnClaimX2, BtnClose;
  Ref<RectTransform> RtBtnClaim;
  std::array<Ref<DailyRewardItemPrefab>, DailyRewardRules::kDays> RewardPrefab;
  Ref<::ScrollRectEnsureVisible> ScrollRectEnsureVisible;
  Ref<SkeletonGraphic> OpenChestAnim;
  Ref<GameObject> OpenChestEffect, OpenChestEffectParticle, TextComeback;
  Ref<Text> TxtCheckInProcess;
  bool SetupPrefab = false;

  void OnOpen() override;
  void OnClose() override;
  bool OpenWhenLoaded() const override { return false; }
  void OnClaimNormal();
  void OnClaimX2();
  void OnClaimX2Done();
  void OnClaim(bool doubled);
  void UpdatePrefabs();
  // The claim being prepared (the last one after it was handed to the popup).
  const DailyRewardRules::Claim& Prepared() const { return prepared_; }

  bool PaysAdReward(AdRewardType type) const override { return type == AdRewardType::DailyRewardX2; }
  void PayAdReward(const Reward& reward) override;
  void AdRewardNotPaid(AdRewardType type) override;

  // The draws' random source: the game's shared one unless a test gives its own.
  DrawRandom* random = nullptr;

  void VisitRefs(RefVisitor& v) override {
    v(Anim), v(BtnClaim), v(BtnClaimX2), v(BtnClose), v(RtBtnClaim), v(RewardPrefab), v(ScrollRectEnsureVisible);
    v(OpenChestAnim), v(OpenChestEffect), v(OpenChestEffectParticle), v(TextComeback), v(TxtCheckInProcess);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void OnClosed() override;

 private:
  Routine IOpen();
  void SetClaimButtons(bool live);
  void PlayChest();
  void HandOut();
  DrawRandom& Random() const;

  DailyRewardRules::Claim prepared_;
  bool videoPending_ = false;
  bool chestListening_ = false;
  RoutineHandle opening_;
};
