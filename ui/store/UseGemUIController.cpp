/*
 * Asks the player to pay a coin price with the coins held and gems for the rest. SetupData opens
 * the window and stores the price and the action; OnConfirm works out the split again, charges
 * both balances and runs the action once. Closing by the button drops the action without charging.
 */
#include "ui/store/UseGemUIController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/BuyGemUIController.h"

namespace {
void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}
}  // namespace

void UseGemUIController::Bind(ScreenBinder& bind) {
  bind.Button("Window/BtnClose", &UseGemUIController::OnBtnClose);
  bind.Button("Window/BtnConfirm", &UseGemUIController::OnConfirm);
  bind.Widget("", Anim);
  bind.Widget("Window/BtnClose", BtnClose);
  bind.Widget("Window/BtnConfirm", BtnConfirm);
  bind.Widget("Window/BtnConfirm/Text", TxtConfirm);
  bind.Widget("Window/Coins/TxtGold", TxtGold);
  bind.Widget("Window/Gems/TxtGem", TxtGem);
  bind.Widget("Window/TxtDes", TxtDes);
}

// Rounds up, so a part of a gem's worth costs a whole gem. At 100 coins a gem, say, a price of
// 1000 with 750 coins lacks 250, or 2.5 gems, and asks for 3; enough coins ask for 0.
int UseGemUIController::GemsFor(int price, int coins) {
  const float lacking = static_cast<float>(price) - static_cast<float>(coins);
  if (lacking <= 0.f) return 0;
  return static_cast<int>(std::ceil(lacking / static_cast<float>(kCoinsPerGem)));
}

void UseGemUIController::SetupData(int price, const std::string& text, std::function<void()> action) {
  OnOpen();
  ConfirmCallback = std::move(action);
  price_ = price;
  const int coins = DataManager::Instance()->Gold;
  SetText(TxtGold, std::to_string(coins) + "/" + std::to_string(price));
  GemNeed = GemsFor(price, coins);
  SetText(TxtGem, Constants::FormatNum(GemNeed));
  SetText(TxtConfirm, text);
  SetText(TxtDes, text + " with coins and gems?");
}

void UseGemUIController::OnConfirm() {
  DataManager* store = DataManager::Instance();
  // What the coins held now leave to pay: coins won meanwhile lower the gems.
  const int coins = store->Gold;
  GemNeed = GemsFor(price_, coins);
  if (store->Gem < GemNeed) {
    UIController* hub = UIController::Existing();
    if (::BuyGemUIController* gems = hub != nullptr ? hub->BuyGemUIController.Get() : nullptr) gems->OnOpen(GemNeed);
    // Nothing has been charged, and price and action are kept, so the player can confirm again
    // after getting gems.
    return;
  }
  OnClose();
  store->Gold_(std::max(0, coins - price_));
  if (GemNeed > 0) store->Gem_(store->Gem - GemNeed);
  // The action is taken out and the member cleared before the call, so it cannot run twice, and an
  // action that calls SetupData again keeps the new callback it sets.
  std::function<void()> action = std::move(ConfirmCallback);
  ConfirmCallback = nullptr;
  if (action) action();
}

void UseGemUIController::OnBtnClose() {
  ConfirmCallback = nullptr;
  OnClose();
}
