// The screen hub's live signals on the menu: the inventory, shop and daily-quest badges, the
// shop's tooltip bubble, the free-pieces button, the daily-reward badge, the lucky wheel's
// state, the countdowns of the daily market and the boost offer, and the piggy display.
#include <string>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "ui/CountdownText.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"

namespace {
// A count of zero or less hides the badge, so callers can pass their raw tally. A button the scene
// lacks is skipped.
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
  // The inventory number adds two tallies: equipped slots that can be upgraded, and listed items
  // that can evolve or are new. Two upgradable slots and three new items show 5. An item that is
  // both evolvable and new adds one to the second tally, not two.
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  int n = 0;
  for (int category = 0; category < 4; ++category) {
    const ItemInventory* item = store->GetEquippedItem(category);
    if (item != nullptr && item->CanUpgrade()) ++n;
  }
  // Consumed items stay in the list (their indices are item ids) but count for nothing.
  for (const ItemInventory& item : store->Inventory)
    if (!item.Removed && (item.CanEvolve() || item.New)) ++n;
  Badge(btnInventory, n);
  if (UIButton* shop = btnShop.Get()) {
    // A chest time of zero or less means ready, and one ready chest is enough. This badge carries
    // no number.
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
  // One look is chosen by priority: unclaimed gifts of the bought seven-day pack, then the golden
  // chest, then the silver one. With the pack unclaimed and the golden chest ready, "pack7day"
  // wins. An empty choice means there is nothing to announce.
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
    // The bubble stays active while "end" plays; OnAnimTooltipComplete switches it off afterwards.
    bubble->Play("end");
  }
}

bool UIController::IsShopTooltipShown() const {
  // This still answers true while the bubble plays its "end" animation, as the object goes
  // inactive only on completion.
  const Animator* bubble = AnimTooltipShop.Get();
  return bubble != nullptr && Shown(bubble->gameObject());
}

void UIController::OnAnimTooltipComplete(const std::string& state) {
  Animator* bubble = AnimTooltipShop.Get();
  if (bubble == nullptr) return;
  // The completion of "start" leads into "idle", and that of "end" deactivates the object. Other
  // states change nothing.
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
  // Owned free spins come first, then a running countdown, then the plain free spin. With 2 free
  // spins and 300 seconds left, the label reads "FREE X2" and no countdown is started from here.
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
    // Only the colour is set here; ILuckySpinTime writes the remaining time.
    if (text != nullptr) text->color = Color::White();
    if (anim != nullptr) anim->Play("idle");
    StartOnce(luckySpinCountdown_, &UIController::ILuckySpinTime);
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
      // The time is 0 by now, so the check takes one of its free branches and does not try to
      // restart this ending routine.
      CheckLuckySpin();
      co_return;
    }
    if (Text* t = TxtLuckySpinTime.Get()) t->SetText(CountdownText::Short(left));
    co_await WaitSeconds(1);
  }
}

Routine UIController::ISetTimeBlackMarket() {
  for (;;) {
    // The time is worked out afresh on each pass instead of being counted down, so late wake-ups
    // do not add up to an error.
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

// ---------------------------------------------------------------- the piggy display

void UIController::StartOnce(RoutineHandle& handle, Routine (UIController::*routine)()) {
  // The handle is the caller's own field, so it remembers the routine between calls. Repeated
  // checks therefore cannot stack several countdowns on one label; a finished routine may be
  // started again.
  if (handle && RoutineScheduler::IsRunning(handle)) return;
  handle = StartRoutine((this->*routine)());
}

void UIController::PlayPigResting(int balance) {
  Animator* pig = PigSkeleton.Get();
  if (pig == nullptr) return;
  // The higher threshold must be tested first, since a balance that reaches it also passes the
  // lower one. Reaching a threshold exactly counts.
  if (balance >= Constants::PiggyBankTop)
    pig->Play("idle_on300");
  else if (balance >= Constants::PiggyBankBot)
    pig->Play("idle_on200");
  else
    pig->Play("idle_off");
}

void UIController::ShowPigBalance(int balance) {
  if (Text* t = TxtPigGemCollected.Get())
    t->SetText(Constants::FormatNum(balance) + "<color=#fff>/" + std::to_string(Constants::PiggyBankTop) + "</color>");
}

Ref<Transform> UIController::PigFlightTarget() const {
  const Animator* pig = PigSkeleton.Get();
  return pig != nullptr ? Ref<Transform>(pig->transform()) : Ref<Transform>();
}

void UIController::ShowPigData(const PiggyBankData& bank, int countedFrom, int taken, bool iscontinue) {
  // With nothing taken, or on a continue, the piggy goes straight to its resting look. Otherwise
  // gems fly to it and the number climbs: counted from 40 to a balance of 50, it shows 40 first
  // and IPigCountUp brings it to 50.
  if (GameObject* effect = PigCollectEffect.Get()) effect->SetActive(false);
  const bool counting = RoutineScheduler::IsRunning(pigCountUp_);
  if (taken <= 0 || iscontinue) {
    PlayPigResting(bank.GemCollected);
    // A count-up under way goes on to the balance; otherwise the display is the balance.
    if (!counting) pigShown_ = bank.GemCollected;
  } else {
    // A count-up under way keeps its place. It reads the newest balance each frame, so it covers
    // this collection as well and the number does not jump.
    if (!counting) pigShown_ = countedFrom;
    SpawnFlyingCoinGem(false, 0.2f, HubPosition(), CoinGemType::Gem, PigFlightTarget(), nullptr, true, 10, std::nullopt,
                       Category::Helmet, ManaSkillType::Freeze, "");
    StartOnce(pigCountUp_, &UIController::IPigCountUp);
  }
  ShowPigBalance(pigShown_);
  // A negative TimeToRestart means that no countdown runs; zero still shows the zone.
  if (GameObject* zone = PigTimeLeftZone.Get()) zone->SetActive(bank.TimeToRestart >= 0);
  if (bank.TimeToRestart >= 0) StartOnce(pigCountdown_, &UIController::IPigUpdateData);
}

Routine UIController::IPigCountUp() {
  co_await WaitSeconds(1.3);
  // The store counted the gems in already; the display catches up one gem a frame, to the
  // balance as it is then (a bank emptied meanwhile is shown empty).
  for (;;) {
    const DataManager* store = DataManager::Existing();
    // Without a store the target is the number already shown, so the count ends on this pass.
    const int balance = store != nullptr ? store->PiggyBankData.GemCollected : pigShown_;
    // This also catches a balance that fell: with 48 shown and the bank emptied to 0, the display
    // drops to 0 at once.
    if (pigShown_ >= balance) {
      pigShown_ = balance;
      ShowPigBalance(pigShown_);
      // When "collect" completes, OnPigCompleteAnim returns the piggy to its resting look and
      // hides the effect.
      if (Animator* pig = PigSkeleton.Get()) pig->Play("collect");
      if (GameObject* effect = PigCollectEffect.Get()) effect->SetActive(true);
      co_return;
    }
    ++pigShown_;
    ShowPigBalance(pigShown_);
    co_await NextFrame();
  }
}

Routine UIController::IPigUpdateData() {
  for (;;) {
    DataManager* store = DataManager::Existing();
    if (store == nullptr) co_return;
    // The reading is taken before the reset, so the pass that empties the bank still writes the
    // time for 0.
    const int left = store->PiggyBankData.TimeToRestart;
    // Only a reading of exactly 0 empties the bank: one that ran out unseen has gone to -1.
    if (left == 0) ResetPigData();
    if (Text* t = TxtPigTimeLeft.Get()) t->SetText(CountdownText::Short(left));
    co_await WaitSeconds(1);
  }
}

void UIController::ResetPigData() {
  DataManager* store = DataManager::Instance();
  // Both fields change before the check, so it works on the emptied bank. The -1 also keeps the
  // next pass of IPigUpdateData from resetting again.
  store->PiggyBankData.GemCollected = 0;
  store->PiggyBankData.TimeToRestart = -1;
  CheckPigData(false);
}

void UIController::CheckPigData(bool iscontinue) { DataManager::Instance()->CheckPigData(iscontinue); }

void UIController::OnPigCompleteAnim(const std::string& state) {
  if (state != "collect") return;
  // The balance is read anew here, so a change during the animation is reflected in the resting
  // look.
  if (const DataManager* store = DataManager::Existing()) PlayPigResting(store->PiggyBankData.GemCollected);
  if (GameObject* effect = PigCollectEffect.Get()) effect->SetActive(false);
}
