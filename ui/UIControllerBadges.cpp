// The screen hub's live signals on the menu: the inventory, shop and daily-quest badges, the
// shop's tooltip bubble, the free-pieces button, the daily-reward badge, the lucky wheel's
// state and the countdowns of the daily market and the boost offer.
#include <string>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "ui/CountdownText.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"

namespace {
void Badge(const Ref<UIButton>& button, int n) {
  UIButton* b = button.Get();
  if (b == nullptr) return;
  if (n > 0) {
    b->ShowNotification();
    b->SetNotiText(std::to_string(n));
  } else {
    b->HideNotification();
  }
}

bool Shown(const GameObject* go) { return go != nullptr && go->activeInHierarchy(); }
}  // namespace

void UIController::CheckNoti() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  int n = 0;
  for (int category = 0; category < 4; ++category) {
    const ItemInventory* item = store->GetEquippedItem(category);
    if (item != nullptr && item->CanUpgrade()) ++n;
  }
  for (const ItemInventory& item : store->Inventory)
    if (item.CanEvolve() || item.New) ++n;
  Badge(btnInventory, n);
  if (UIButton* shop = btnShop.Get()) {
    if (store->SilverChestTime() <= 0 || store->GoldenChestTime() <= 0)
      shop->ShowNotification();
    else
      shop->HideNotification();
  }
}

void UIController::CheckNotiDailyQuest() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  int done = 0;
  for (const DailyQuestPlayerData& quest : store->DailyQuests)
    if (quest.State == DailyQuestState::Done) ++done;
  Badge(btnDailyQuest, done);
}

void UIController::CheckTooltipShop() {
  DataManager* store = DataManager::Existing();
  Animator* bubble = AnimTooltipShop.Get();
  if (store == nullptr || bubble == nullptr) return;
  std::string skin;
  if (store->Gem7DayBuy && store->Gem7DayNotClaimCount > 0)
    skin = "pack7day";
  else if (store->GoldenChestTime() <= 0)
    skin = "gold";
  else if (store->SilverChestTime() <= 0 || store->FirstTimeOpenChest)
    skin = "silver";
  if (!skin.empty()) {
    bubble->gameObject()->SetActive(true);
    // Each skin is a look of the bubble; "start" pops it up.
    for (const char* look : {"pack7day", "gold", "silver"})
      if (Transform* t = bubble->transform()->Find(std::string("Skins/") + look)) t->gameObject()->SetActive(skin == look);
    bubble->Play("start");
  } else if (Shown(bubble->gameObject())) {
    bubble->Play("end");
  }
}

bool UIController::IsShopTooltipShown() const {
  const Animator* bubble = AnimTooltipShop.Get();
  return bubble != nullptr && Shown(bubble->gameObject());
}

void UIController::OnAnimTooltipComplete(const std::string& state) {
  Animator* bubble = AnimTooltipShop.Get();
  if (bubble == nullptr) return;
  if (state == "start") bubble->Play("idle");
  if (state == "end") bubble->gameObject()->SetActive(false);
}

bool UIController::IsFreeMaterialButtonShown() const {
  const UIButton* button = btnFreeMaterial.Get();
  return button != nullptr && Shown(button->gameObject());
}

void UIController::PlayFreeMaterialOn() {
  // The loop found the free pieces ready: the button comes out with its "on" look.
  UIButton* button = btnFreeMaterial.Get();
  if (button == nullptr) return;
  button->gameObject()->SetActive(true);
  if (Animator* anim = AnimBtnFreeMaterial.Get()) anim->Play("on");
}

void UIController::ShowDailyRewardBadge() {
  if (UIButton* reward = btnDailyReward.Get()) reward->ShowNotification();
}

void UIController::CheckLuckySpin() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  Text* text = TxtLuckySpinTime.Get();
  Animator* anim = AnimBtnLuckySpin.Get();
  const Color green{0.40f, 0.90f, 0.35f, 1};
  if (store->FreeLuckySpinCount > 0) {
    if (text != nullptr) {
      text->SetText("FREE X" + std::to_string(store->FreeLuckySpinCount));
      text->color = green;
    }
    if (anim != nullptr) anim->Play("idle_free");
  } else if (store->LuckySpinTime > 0) {
    if (text != nullptr) text->color = Color::White();
    if (anim != nullptr) anim->Play("idle");
    StartRoutine(ILuckySpinTime());
  } else {
    if (text != nullptr) {
      text->SetText("FREE SPIN");
      text->color = green;
    }
    if (anim != nullptr) anim->Play("idle_free");
  }
}

Routine UIController::ILuckySpinTime() {
  for (;;) {
    const int left = DataManager::Instance()->LuckySpinTime;
    if (left == 0) {
      CheckLuckySpin();
      co_return;
    }
    if (Text* t = TxtLuckySpinTime.Get()) t->SetText(CountdownText::Short(left));
    co_await WaitSeconds(1);
  }
}

Routine UIController::ISetTimeBlackMarket() {
  for (;;) {
    const int left = CountdownText::SecondsToMidnight();
    timeleft = left;
    if (Text* t = TxtBlackMarketTime.Get()) t->SetText(CountdownText::Clock(left));
    co_await WaitSeconds(1);
  }
}

Routine UIController::IUpdateTimeStarterPack() {
  for (;;) {
    if (Text* t = TxtTimeStarterPack.Get()) t->SetText(CountdownText::Short(DataManager::Instance()->StarterPackTime));
    co_await WaitSeconds(1);
  }
}

void UIController::ShowPigData(const PiggyBankData& bank, int countedFrom, bool iscontinue) {
  (void)countedFrom, (void)iscontinue;
  // The piggy display's count-up comes with the menu's piggy build; the balance shows now.
  if (Text* t = TxtPigGemCollected.Get())
    t->SetText(Constants::FormatNum(bank.GemCollected) + "<color=#fff>/" + std::to_string(Constants::PiggyBankTop) +
               "</color>");
  Log::Debug("Piggy display: the count-up is not in this build yet");
}

void UIController::CheckPigData(bool iscontinue) { DataManager::Instance()->CheckPigData(iscontinue); }

void UIController::OnPigCompleteAnim(const std::string& state) {
  if (state != "collect") return;
  if (GameObject* effect = PigCollectEffect.Get()) effect->SetActive(false);
}
