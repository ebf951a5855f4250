// The shop's offers: the day's special packages, the gem and piece packs and the seven-day
// gem pass. What they hold and hand out is store/'s; the reward popup credits it.
#include <algorithm>
#include <string>

#include "battle/GameplayController.h"
#include "data/Constants.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "platform/sys/TextFormat.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "store/GemPass.h"
#include "store/ShopPacks.h"
#include "store/SpecialPackages.h"
#include "ui/CountdownText.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/battle/GachaponController.h"
#include "ui/store/BuyGemUIController.h"
#include "ui/store/RewardPopup.h"
#include "ui/store/ShopUIController.h"
#include "ui/store/SpecialPackageItemEditor.h"

namespace {

// Wait between the paid purchase and the draw of the package's contents in GrantSpecialPackage.
constexpr double kSpecialPackageDelaySeconds = 0.5;
// Wait between marking the pass as bought and claiming its first day.
constexpr double kPassFirstClaimSeconds = 1.0;

// A reference that is unbound or whose object is gone is skipped, so callers can pass any bound
// field without checking it first. ShowText and SetText below follow the same rule.
void Show(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}

void ShowText(const Ref<Text>& text, bool shown) {
  if (Text* t = text.Get()) t->gameObject()->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// ---------------------------------------------------------------- special packages

void ShopUIController::CheckSpecialPackage() {
  DataManager* store = DataManager::Instance();
  // A bought package has nothing left to offer: ShowPages takes its page and tab away, and the
  // slots are left as they are.
  if (store->BuySpecialPackage) {
    ShowPages();
    return;
  }
  // The day change runs before the ids are read below, so the slots show what the store holds
  // after it.
  if (store->LastOnlineDay != Clock::LocalNow().DayOfYear()) store->NewDay();
  for (size_t i = 0; i < SpecialPackageItemEditors.size(); ++i) {
    SpecialPackageItemEditor* slot = SpecialPackageItemEditors[i].Get();
    if (slot == nullptr) continue;
    // A slot beyond the end of the store's list gets -1, an id outside the table. With three ids
    // stored, the fourth slot is set up with -1.
    const int id = i < store->SpecialPackageIDs.size() ? store->SpecialPackageIDs[i] : -1;
    slot->InitData(id);
    // Only a package that gives an item of some category is captioned here, because its text names
    // the rarity currently on offer, which the fixed table cannot hold.
    if (SpecialPackages::ItemCategory(id)) slot->SetCaption(SpecialPackageCaption(id));
  }
}

std::string ShopUIController::SpecialPackageCaption(int id) const {
  const std::optional<Category> category = SpecialPackages::ItemCategory(id);
  // An id outside the table has no caption to fall back on, so both fallbacks below return an
  // empty string for it instead of indexing past the end.
  const bool inTable = id >= 0 && id < static_cast<int>(SpecialPackageItems.size());
  if (!category) return inTable ? SpecialPackageItems[static_cast<size_t>(id)].Text : std::string();
  const std::optional<Rarity> rarity = SpecialPackages::OfferedRarity(
      *DataManager::Instance(), GamePlayResource::Instance()->DataItemInventory, *category);
  // A catalogue without the category keeps the table's caption (the hand-out gives nothing).
  if (!rarity) return inTable ? SpecialPackageItems[static_cast<size_t>(id)].Text : std::string();
  return SpecialPackages::RandomItemCaption(*rarity, *category);
}

// Draws the bought package's contents after a short wait, shows them in the reward popup and
// updates the store's flags. Whether the shop was showing is read at once, before the wait,
// because the shop may have closed by the time the routine goes on.
void ShopUIController::GrantSpecialPackage() {
  // A shop hand-out when the shop shows, else the daily market's. The hand-out runs on the
  // hub, which lives through the scene, so a shop closing in the meantime cannot lose a
  // paid package.
  const bool fromShop = gameObject()->activeInHierarchy();
  UIController* hub = UIController::Existing();
  if (hub == nullptr) {
    Log::Error("Shop: no screen hub to hand the special package out");
    return;
  }
  const Ref<ShopUIController> self(this);
  const Ref<UIController> hubRef(hub);
  // The lambda captures nothing and takes its values as parameters. A coroutine keeps copies of
  // its parameters in its own frame, while captures live in the lambda object, a temporary that is
  // gone once this statement ends and the routine is still waiting.
  hub->StartRoutine([](Ref<ShopUIController> shopRef, Ref<UIController> owner, bool shopHandOut) -> Routine {
    co_await WaitSeconds(kSpecialPackageDelaySeconds);
    ShopUIController* shop = shopRef.Get();
    DataManager* store = DataManager::Existing();
    if (shop == nullptr || store == nullptr) co_return;
    std::vector<int> qty;
    // The quantities keep the table's order, so a package id is also the index of its quantity: id
    // 0 stands for 300 and id 1 for 15000.
    for (const SpecialPackageItem& item : shop->SpecialPackageItems) qty.push_back(item.Qty);
    const SpecialPackages::HandOut handOut = SpecialPackages::Contents(
        store->SpecialPackageIDs, qty, *store, GamePlayResource::Instance()->DataItemInventory, shop->Random());
    if (handOut.noAds) {
      store->NoAd = true;
      if (UIController* h = owner.Get()) {
        if (UIButton* noAd = h->btnNoAd.Get()) noAd->gameObject()->SetActive(false);
      }
    }
    RewardPopup::Show(handOut.reward);
    // This flag hides the special page from the next ShowPages on. A daily market hand-out leaves
    // it alone, so the shop's own package stays on sale. It is set before OnClose.
    if (shopHandOut) store->BuySpecialPackage = true;
    store->CheckQuestAndIncrease("BUY_SPECIAL_PACK", 1);
    if (shopHandOut) shop->OnClose();
  }(self, hubRef, fromShop));
}

// ---------------------------------------------------------------- gem and piece packs

void ShopUIController::GrantGemPack(int pack) {
  // An unknown pack number yields no value and returns early, so it moves neither the gems nor the
  // BUY_GEM quest.
  const std::optional<int> gems = ShopPacks::GemPackGems(pack);
  if (!gems) {
    Log::Error(Log::Line("Shop: there is no gem pack ", pack, "; nothing is handed out"));
    return;
  }
  DataManager* store = DataManager::Instance();
  const GameplayController* battle = GameplayController::Existing();
  if (battle != nullptr && battle->isIngame) {
    // In a battle the gems count at once, the gem packs window closes and the reward
    // wheel's count (which includes the run's gems) shows them.
    UIController* hub = UIController::Existing();
    if (hub != nullptr)
      if (BuyGemUIController* window = hub->BuyGemUIController.Get()) window->OnClose();
    // The saturating addition stops at the limit of int, where a plain one could overflow for a
    // very large balance.
    store->Gem_(SaturatingMath::Add(store->Gem, *gems));
    // The shown count is the balance plus the run's gems, 500 and 30 giving 530. The balance is
    // widened to 64 bits before the addition, so a saturated balance does not overflow the sum.
    if (hub != nullptr)
      if (GachaponController* wheel = hub->GachaponController.Get())
        if (Text* count = wheel->TxtGem.Get())
          count->SetText(Constants::FormatNum(static_cast<int64_t>(store->Gem) + store->InGameGem()));
  } else {
    // The store's gems are not touched on this path. The popup does the crediting, so adding them
    // here too would pay the pack twice.
    RewardBundle reward;
    reward.gem = *gems;
    RewardPopup::Show(reward);
  }
  store->CheckQuestAndIncrease("BUY_GEM", 1);
}

void ShopUIController::GrantPiecePack(int pack) {
  // Unlike a gem pack, a piece pack goes through the popup even during a battle, and it moves no
  // quest here.
  const std::optional<RewardBundle> reward = ShopPacks::PiecePack(pack);
  if (!reward) {
    Log::Error(Log::Line("Shop: there is no piece pack ", pack, "; nothing is handed out"));
    return;
  }
  RewardPopup::Show(*reward);
}

// ---------------------------------------------------------------- the seven-day gem pass

void ShopUIController::ActivateGemPass() {
  // On the hub, so that a shop closing meanwhile cannot lose the paid pass's first day.
  UIController* hub = UIController::Existing();
  if (hub == nullptr) {
    Log::Error("Shop: no screen hub to activate the gem pass");
    return;
  }
  // The order matters: the pass is marked as bought first and claimed a second later, so the
  // redraw at the end of On7DaysClaim finds a bought pass. The store is looked up again after the
  // wait because it may be gone.
  hub->StartRoutine([](Ref<ShopUIController> shopRef) -> Routine {
    for (int i = 0; i < 4; ++i) co_await NextFrame();
    if (DataManager* store = DataManager::Existing()) store->Gem7DayBuy = true;
    co_await WaitSeconds(kPassFirstClaimSeconds);
    if (ShopUIController* shop = shopRef.Get()) shop->On7DaysClaim();
  }(Ref<ShopUIController>(this)));
}

void ShopUIController::On7DaysClaim() {
  UIController* hub = UIController::Existing();
  if (hub == nullptr) return;
  // The claim runs over several frames. Blocking the button at once keeps a second tap from
  // starting a second claim; HandleUIGem7Days decides at the end whether it opens again.
  if (UIButton* claim = BtnGem7DaysClaim.Get()) claim->SuspendClick(true);
  hub->StartRoutine([](Ref<ShopUIController> shopRef) -> Routine {
    co_await NextFrame();
    co_await NextFrame();
    DataManager* store = DataManager::Existing();
    if (store == nullptr) co_return;
    int earn = GemPass::TakeWaitingDays(*store);
    co_await NextFrame();
    GemPass::EndWhenComplete(*store);
    co_await NextFrame();
    // With no day waiting, the reward falls back to the gems of one day.
    if (earn <= 0) earn = GemPass::GemsPerDay(*store);
    RewardBundle reward;
    reward.gem = earn;
    RewardPopup::Show(reward);
    // The redraw comes after the waiting days were taken, so the marks, the texts and the button
    // follow the new counts. A shop that is gone only loses the redraw, not the reward.
    if (ShopUIController* shop = shopRef.Get()) shop->HandleUIGem7Days();
  }(Ref<ShopUIController>(this)));
}

void ShopUIController::HandleUIGem7Days() {
  // Clearing the flag lets I7DaysGem schedule another recheck when the next countdown runs out.
  IsReCheckGem7Days = false;
  const DataManager* store = DataManager::Instance();
  UIButton* claim = BtnGem7DaysClaim.Get();
  if (!store->Gem7DayBuy) {
    if (claim != nullptr) claim->gameObject()->SetActive(false);
    // Without a bought pass exactly one of the two buy panels shows: the first-time offer or the
    // bonus offer.
    Show(Gem7Days, store->Gem7DayBuyFirstTime);
    Show(Gem7DaysBonus, !store->Gem7DayBuyFirstTime);
    return;
  }
  Show(Gem7Days, false);
  Show(Gem7DaysBonus, false);
  if (claim != nullptr) claim->gameObject()->SetActive(true);
  // The totals are seven days' worth of the daily amount: 7 x 100 = 700 for the first pass and 7 x
  // 120 = 840 for later ones.
  if (store->Gem7DayBuyFirstTime) {
    SetText(TxtTotalClaim, "700");
    SetText(TxtClaimPerDay, "+100 <color=#ffffff>every day</color>");
  } else {
    SetText(TxtTotalClaim, "840");
    SetText(TxtClaimPerDay, "+120 <color=#ffffff>every day</color>");
  }
  // All marks go off before the current ones go on, since marks from an earlier draw would
  // otherwise stay lit when the counts have dropped.
  for (int day = 0; day < kPassDays; ++day) {
    Show(Wait[static_cast<size_t>(day)], false);
    Show(On[static_cast<size_t>(day)], false);
  }
  // The clamp keeps the count inside the mark arrays, whatever the saved value is.
  const int claimed = std::clamp(store->Gem7DayClaimedCount, 0, kPassDays);
  for (int day = 0; day < claimed; ++day) Show(On[static_cast<size_t>(day)], true);
  if (store->Gem7DayNotClaimCount <= 0) {
    ShowText(TxtTimeLeft, true);
    SetText(TxtClaimCount, "");
    if (claim != nullptr) {
      // OnDisableButton gives the look, the same one the unselected tabs wear, and SuspendClick
      // blocks the taps. Both are needed here and both are undone below when days are waiting.
      claim->OnDisableButton();
      claim->SuspendClick(true);
    }
    return;
  }
  // Waiting days follow the claimed ones. With 2 claimed and 3 waiting, days 0 and 1 show On and
  // days 2 to 4 show Wait. The clamp stops the marks at the pass's last day.
  const int waitingEnd = std::clamp(claimed + store->Gem7DayNotClaimCount, 0, kPassDays);
  for (int day = claimed; day < waitingEnd; ++day) Show(Wait[static_cast<size_t>(day)], true);
  if (claim != nullptr) {
    claim->OnEnableButton();
    claim->SuspendClick(false);
  }
  ShowText(TxtTimeLeft, false);
  // The button names the gems of all waiting days together: 3 days at 100 gems read as 300.
  const int gems = SaturatingMath::Mul(GemPass::GemsPerDay(*store), store->Gem7DayNotClaimCount);
  SetText(TxtClaimCount, TextFormat::Substitute("Tap to claim x{0} gems ", {std::to_string(gems)}) + "\n" +
                             TextFormat::Substitute("({0}/7)", {std::to_string(store->Gem7DayClaimedCount)}));
}

// Refreshes the countdown once a second for as long as the store exists. IOpen starts it and stops
// the one left from the visit before.
Routine ShopUIController::I7DaysGem() {
  for (;;) {
    const DataManager* store = DataManager::Existing();
    if (store == nullptr) break;
    const int left = store->Gem7DayTimeGetFree;
    // A negative time counts as 0, and the remainder keeps the display below one day: 90000
    // seconds show as 3600, one hour.
    SetText(TxtTimeLeft, "Next in " + CountdownText::Short(std::max(0, left) % 86400));
    // The redraw comes one second later, when the countdown has run out. Without the flag, each
    // further tick at 1 or below would schedule another one before the first has run.
    if (left <= 1 && !IsReCheckGem7Days) {
      IsReCheckGem7Days = true;
      const Ref<ShopUIController> self(this);
      DelayedCalls::After(this, 1.0, [self] {
        if (ShopUIController* shop = self.Get()) shop->HandleUIGem7Days();
      });
    }
    co_await WaitSeconds(1);
  }
  // The loop ended by itself, so the handle is dropped and no longer names a finished routine.
  passTimer_ = {};
}
