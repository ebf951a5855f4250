#pragma once
// The reward wheel, the checkpoint's last break (before its last stage) when it has three
// stages or more: five prize slots on a wheel, one free spin at opening, then a second and a
// third spin offered (free, for a rewarded video or for gems by the mode flag); each prize is
// applied at once, then every prize grows by half and some slots change. Next starts the
// next stage.
//
// The wheel always comes to rest on the slot it pays: each spin's braking is worked out
// from its starting speed so that the turn ends there. Next shows only while the wheel
// stands still, and the prize queue refills when it runs out.
#include <vector>

#include "battle/RewardWheelPrizes.h"
#include "battle/RunBonuses.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"
#include "state/AdRewardPayer.h"
#include "tools/Pairs.h"
#include "ui/GameScreen.h"

class GachaItem;
class GameObject;
class Text;
class Transform;
class UIButton;

class GachaponController : public GameScreen, public AdRewardPayer {
 public:
  static constexpr const char* kLayout = "gachapon";
  static constexpr double kCountersSeconds = 0.5;  // scaled
  static constexpr double kNextDuringSpinSeconds = 7.0;  // real time
  static constexpr double kGrowthSeconds = 2.0;  // scaled
  static constexpr double kChangeSeconds = 1.5;  // scaled
  static constexpr float kSlotDegrees = 360.f / RewardWheelPrizes::kSlots;

  Ref<GameObject> GachaGO, NormalPassGO;
  Ref<Transform> Wheel, WheelShadow, Chot;
  float speed = 1500.f;
  float rollSpeed = 100.f;
  float minSpeed = 10.f;
  bool isRolling = false;
  Ref<UIButton> BtnRollAd, BtnRollGem, BtnRollGem2, BtnRollFree, BtnNextLevel;
  float tempSpeed = 0.f;
  std::vector<Ref<Transform>> ListGachaItemSlot;
  std::vector<Ref<GachaItem>> ChooseListGachaItem;
  ::GachaItemType GachaItemType = GachaItemType::atk;
  Ref<Text> TxtGold, TxtGem, TxtGemUse, TxtGemUse2;
  int rollCount = 1;
  bool haveRareItem = false, gotRareItem = false;
  RewardWheelPrizes Prizes;  // GeneratedList, AllGachaItemType, leastCategory, _3rdItemIsGold
  RoutineHandle CStartWheel;
  bool isrolling = false;
  DelayedCallHandle TShowBtnNextLevel;
  Pairs<int, ::GachaItemType> PickedGachaItem;

  // Starts a spin, stopping one that runs.
  void OnRolling();
  void OnRollingGem();
  void OnRollingAd();
  void OnBtnNextLevelClick();
  // Gems the next paid spin costs.
  int GetGemCost() const;
  // The slot the wheel now points at (the turn the spin ended on).
  int SlotUnderPointer() const;
  int LastWon() const { return won_; }

  bool OpenWhenLoaded() const override { return false; }
  // Only the open wheel spins.
  bool PaysAdReward(AdRewardType type) const override { return type == AdRewardType::RewardWheelSpin && IsOpen(); }
  void PayAdReward(const Reward& reward) override;

  void VisitRefs(RefVisitor& v) override {
    v(GachaGO), v(NormalPassGO), v(Wheel), v(WheelShadow), v(Chot);
    v(BtnRollAd), v(BtnRollGem), v(BtnRollGem2), v(BtnRollFree), v(BtnNextLevel);
    v(ListGachaItemSlot);
    v(ChooseListGachaItem);
    v(TxtGold), v(TxtGem), v(TxtGemUse), v(TxtGemUse2);
    v(counters_), v(itemTemplate_);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void OnEnable() override;
  void OnClosed() override;

 private:
  Routine IStartWheel();
  Routine IGrow(Ref<GachaItem> item);
  void AddItemToList(bool change);
  void ShowOffer();
  void ShowButton(const Ref<UIButton>& button, bool shown);
  void ShowNext();
  void TurnWheel(float degrees);
  void RefreshCounters();
  RunBonuses::Awards AwardsFrom(Vec2 from);

  Ref<GameObject> counters_;
  Ref<GameObject> itemTemplate_;
  float turned_ = 0.f;
  int won_ = -1;
  bool nextDue_ = false;
  bool closing_ = false;
};
