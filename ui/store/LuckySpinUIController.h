#pragma once
// The lucky wheel: five slots with the day's prizes, spun free while free spins are banked,
// else for a rewarded video (one every 300 s) or for gems, dearer while the next video
// cools down. The prize is drawn by weight first; the wheel's turn is then planned to stop
// on the drawn slot, which is paid. Its close waits while the wheel turns.
//
// It pays the lucky-wheel video (reward type 9).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/records/LuckySpinItem.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "state/AdRewardPayer.h"
#include "store/LuckySpin.h"
#include "ui/GameScreen.h"

class Animator;
class DrawRandom;
class Image;
class Sprite;
class Text;
class Transform;
class UIButton;

class LuckySpinUIController : public GameScreen, public AdRewardPayer {
 public:
  static constexpr const char* kLayout = "lucky_spin";
  static constexpr int kSlots = LuckySpin::kSlots;

  Ref<Animator> Anim;
  Ref<UIButton> BtnClose;
  std::vector<LuckySpinItem> LuckySpinItemData;
  std::vector<std::shared_ptr<Sprite>> Icons;  // by prize type
  std::array<Ref<Image>, kSlots> ImgItems;
  std::array<Ref<Text>, kSlots> TxtItems;
  Ref<Transform> Wheel, WheelShadow;
  float rollSpeed = 100;
  float minSpeed = 10;
  float tempSpeed = 0;
  Ref<UIButton> BtnRollFree, BtnRollAd, BtnRollGem, BtnRollGem2;
  Ref<Text> TxtSpinFree, TxtGemCost, TxtGemCost2, TxtTimeLeft;
  std::vector<int> listChance;
  std::vector<LuckySpinItem> LSItems;
  bool AdsReady = false;
  int priceCost = LuckySpin::kLowestGemPrice;
  // The draws' source; the game's seeded stream unless a test sets one.
  DrawRandom* random = nullptr;

  void OnOpen() override;
  void OnClose() override;
  void CheckButtons();
  void OnRollingFree();
  void OnRollingAd();
  void OnDoneRollingAd();
  void OnRollingGem();
  void OnRolling();
  int GetRandomItem();
  void GetReward(int slot);
  bool IsSpinning() const { return spinning_; }
  // The slot drawn for the spin under way or last made (tests, inspection).
  int drawnSlot() const { return drawnSlot_; }
  bool OpenWhenLoaded() const override { return false; }

  bool PaysAdReward(AdRewardType type) const override { return type == AdRewardType::LuckyWheelSpin; }
  void PayAdReward(const Reward& reward) override;

  void VisitRefs(RefVisitor& v) override {
    v(Anim), v(BtnClose), v(Wheel), v(WheelShadow);
    for (auto& r : ImgItems) v(r);
    for (auto& r : TxtItems) v(r);
    v(BtnRollFree), v(BtnRollAd), v(BtnRollGem), v(BtnRollGem2);
    v(TxtSpinFree), v(TxtGemCost), v(TxtGemCost2), v(TxtTimeLeft);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void Awake() override;
  void OnClosed() override;

 private:
  Routine IOpen();
  Routine IUpdateTime();
  Routine IStartWheel();
  void HideSpinButtons();
  void SetWheelRotation(float degrees);
  void SetPriceTexts();
  DrawRandom& Random();

  RoutineHandle CStartWheel;
  RoutineHandle CUpdateTime;
  bool spinning_ = false;
  int drawnSlot_ = -1;
};
