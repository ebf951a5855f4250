/*
 * Shows the coin, gem and stamina texts and passes taps on the add buttons to the hub or the
 * stamina window. Texts arrive ready-made through the CurrencyView methods. For coins and gems
 * such a text is used only when none of that currency is in flight; otherwise both balances are
 * worked out again from the store less the hub's amounts in flight.
 */
#include "ui/CurrencyUIController.h"

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sys/Log.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/BuyStaminaUIController.h"

void CurrencyUIController::Bind(ScreenBinder& bind) {
  // The buttons first: binding one gives it its UIButton.
  bind.Button("Bar/Gold/BtnAddGold", &CurrencyUIController::OnAddGold);
  bind.Button("Bar/Gem/BtnAddGem", &CurrencyUIController::OnAddGem);
  bind.Button("Bar/Stamina/BtnAddStamina", &CurrencyUIController::OnAddStamina);
  bind.Widget("Bar/Gold/Icon", IconGold);
  bind.Widget("Bar/Gold/TxtGold", TxtGold);
  bind.Widget("Bar/Gold/BtnAddGold", BtnAddGold);
  bind.Widget("Bar/Gem/Icon", IconGem);
  bind.Widget("Bar/Gem/TxtGem", TxtGem);
  bind.Widget("Bar/Gem/BtnAddGem", BtnAddGem);
  bind.Widget("Bar/Stamina/Icon", IconStamina);
  bind.Widget("Bar/Stamina/IconStaminaAnim", IconStaminaAnim);
  bind.Widget("Bar/Stamina/TxtStamina", TxtStamina);
  bind.Widget("Bar/Stamina/TxtStaminaTime", TxtStaminaTime);
  bind.Widget("Bar/Stamina/BtnAddStamina", BtnAddStamina);
}

// The hub is asked to switch, with 3 for the coin page here and 2 for the gem page in OnAddGem;
// without a hub the tap does nothing.
void CurrencyUIController::OnAddGold() {
  if (UIController* hub = UIController::Existing()) hub->CheckCloseInventory(3);
}

void CurrencyUIController::OnAddGem() {
  if (UIController* hub = UIController::Existing()) hub->CheckCloseInventory(2);
}

void CurrencyUIController::OnAddStamina() {
  UIController* hub = UIController::Existing();
  // An absent hub and an absent window both give null here, so one warning covers both cases.
  if (::BuyStaminaUIController* window = hub != nullptr ? hub->BuyStaminaUIController.Get() : nullptr)
    window->OnOpen();
  else
    Log::Warning("Currency bar: no stamina dialog in this scene");
}

void CurrencyUIController::RefreshBalances() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  const UIController* hub = UIController::Existing();
  // The store already counts what is flying in: with 500 stored and 120 in flight the bar shows
  // 380. Without a hub nothing is held back.
  const int gold = store->Gold - (hub != nullptr ? hub->GoldInFlight() : 0);
  const int gem = store->Gem - (hub != nullptr ? hub->GemInFlight() : 0);
  if (Text* t = TxtGold.Get()) t->SetText(Constants::FormatNum(gold));
  if (Text* t = TxtGem.Get()) t->SetText(Constants::FormatNum(gem));
}

void CurrencyUIController::ShowGoldText(const std::string& text) {
  const UIController* hub = UIController::Existing();
  // Without a hub nothing counts as flying, so the text is shown as given.
  ShowBalance(TxtGold, text, hub != nullptr && hub->GoldInFlight() > 0);
}

void CurrencyUIController::ShowGemText(const std::string& text) {
  const UIController* hub = UIController::Existing();
  ShowBalance(TxtGem, text, hub != nullptr && hub->GemInFlight() > 0);
}

void CurrencyUIController::ShowBalance(const Ref<Text>& shown, const std::string& text, bool flying) {
  // With icons still in the air the text is the balance less what they carry.
  if (flying) {
    // The given text holds the full balance, so it is dropped; the refresh rewrites the coin and
    // the gem text, not just the one asked for.
    RefreshBalances();
    return;
  }
  if (Text* t = shown.Get()) t->SetText(text);
}

void CurrencyUIController::ShowStaminaText(const std::string& text) {
  if (Text* t = TxtStamina.Get()) t->SetText(text);
}

void CurrencyUIController::SetStaminaTimeVisible(bool visible) {
  // Switches the whole object, so the time text can still be written while it is hidden.
  if (Text* t = TxtStaminaTime.Get()) t->gameObject()->SetActive(visible);
}

void CurrencyUIController::ShowStaminaTimeText(const std::string& text) {
  if (Text* t = TxtStaminaTime.Get()) t->SetText(text);
}

void CurrencyUIController::SetStaminaAnimVisible(bool visible) {
  if (GameObject* go = IconStaminaAnim.Get()) go->SetActive(visible);
}
