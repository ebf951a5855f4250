/*
 * Turns a tap on a coin offer into a pay-out: a free offer asks for a rewarded video, a paid one
 * goes through EarnCoin's gem check and question to Exchange. Exchange takes the gems first and
 * shows the coins half a second later. EarnCoin also has a free branch, which pays at once and
 * starts the rest. CheckButton and ICountdown share countdown_, and its handle keeps a second
 * countdown from starting while one is held.
 */
#include "ui/store/GoldUIButton.h"

#include "data/Constants.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/CountdownText.h"
#include "ui/NoticeUIController.h"
#include "ui/UIController.h"
#include "ui/store/RewardPopup.h"
#include "ui/store/ShopUIController.h"

namespace {

constexpr double kRewardDelaySeconds = 0.5;

NoticeUIController* Notice() {
  UIController* hub = UIController::Existing();
  return hub != nullptr ? hub->NoticeUIController.Get() : nullptr;
}

RewardBundle Coins(int coins) {
  RewardBundle reward;
  reward.gold = coins;
  return reward;
}

}  // namespace

void GoldUIButton::Awake() {
  UIButton::Awake();
  // The handler holds a Ref and looks the button up on each click, so a button that is gone by
  // then is skipped rather than called.
  const Ref<GoldUIButton> self(this);
  SetUpEvent([self] {
    if (GoldUIButton* button = self.Get()) button->OnClick();
  });
}

void GoldUIButton::OnClick() {
  if (isFree) {
    if (AdsManager* ads = AdsManager::Existing()) ads->ShowRewardVideo(AdRewardType::FreeCoins);
    Services::Get().Events().LogEvent("ClickFreeCoin");
    return;
  }
  EarnCoin();
}

// The gem check comes before the free branch; a GemCost of 0, the default, lets a free offer
// through with an empty purse.
void GoldUIButton::EarnCoin() {
  DataManager* store = DataManager::Instance();
  if (store->Gem < GemCost) {
    if (NoticeUIController* notice = Notice()) {
      notice->SetupEvent("Warning", "You don't have enough <color=#00f0ff>Gems</color>!\nDo you want to buy more?", [] {
        if (UIController* hub = UIController::Existing()) {
          if (ShopUIController* shop = hub->ShopUIController.Get()) shop->ScrollToIndex(ShopUIController::kGemPage);
        }
      }, nullptr);
    }
    return;
  }
  if (isFree) {
    RewardPopup::Show(Coins(CoinEarn));
    // The rest must be set before CheckButton reads it, or the button would still look ready and
    // no countdown would start.
    store->FreeGoldTime(Constants::FREE_GOLD_TIME);
    CheckButton(true);
    return;
  }
  const std::string question = "Do you want to spend <color=#00f0ff>" + std::to_string(GemCost) +
                               " Gems</color> to get <color=#ffae00>" + std::to_string(CoinEarn) + " Coins</color>?";
  const Ref<GoldUIButton> self(this);
  if (NoticeUIController* notice = Notice()) {
    notice->SetupEvent("Warning", question, [self] {
      if (GoldUIButton* button = self.Get()) button->Exchange();
    }, nullptr);
  } else {
    // With no notice window in the scene there is nobody to ask, so the exchange goes ahead
    // unconfirmed.
    Exchange();
  }
}

void GoldUIButton::Exchange() {
  DataManager* store = DataManager::Instance();
  // Checked again: the gems may have gone while the question was up.
  if (store->Gem < GemCost) return;
  store->Gem_(store->Gem - GemCost);
  store->CheckQuestAndIncrease("BUY_GOLD_WITH_GEM", 1);
  if (IsBM) Services::Get().Events().LogEvent("CoinBlackMarket", "type", "coin" + gameObject()->name);
  // The amount is copied now, so a change to CoinEarn during the delay does not alter what is
  // paid.
  const int coins = CoinEarn;
  DelayedCalls::After(this, kRewardDelaySeconds, [coins] { RewardPopup::Show(Coins(coins)); });
}

void GoldUIButton::CheckButton(bool startCountdown) {
  if (DataManager::Instance()->FreeGoldTime() <= 0) {
    OnEnableButton();
    SuspendClick(false);
    StopRoutine(countdown_);
    countdown_ = {};
  } else {
    OnDisableButton();
    SuspendClick(true);
    // Only a caller passing true can start the countdown; ICountdown passes false because it is
    // the countdown itself.
    if (startCountdown && !countdown_) countdown_ = StartRoutine(ICountdown());
  }
  if (GameObject* off = TextOfff.Get()) off->SetActive(!Enable);
  if (GameObject* on = TextOnn.Get()) on->SetActive(Enable);
}

Routine GoldUIButton::ICountdown() {
  for (;;) {
    const int rest = DataManager::Instance()->FreeGoldTime();
    if (rest <= 0) break;
    CheckButton(false);
    if (Text* label = TxtOnOff.Get()) label->SetText(TextOff + CountdownText::Short(rest));
    co_await WaitSeconds(1);
  }
  // The rest is over: the ready look, with this routine already forgotten.
  countdown_ = {};
  CheckButton(false);
}
