// The shop's chest page and chest view: the gem, video and free entries, the opening with its
// skeleton, cards and piece counter, open-again, the close, the buttons and the countdowns.
// The draws themselves are store/ChestDraw's.
#include <string>

#include "data/Constants.h"

#include "platform/anim/AnimationState.h"
#include "platform/anim/Event.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/TrackEntry.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "store/ChestDraw.h"
#include "ui/CountdownText.h"
#include "ui/SkeletonGraphicDrawer.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "equipment/StatLine.h"
#include "ui/equipment/ItemInventoryPrefab.h"
#include "ui/equipment/MaterialInventoryPrefab.h"
#include "ui/store/ShopUIController.h"

namespace {

constexpr const char* kChestSkeleton = "chest";
constexpr double kBackToMarketSeconds = 0.5;
constexpr float kStatLineSeconds = 0.333f;

const std::string kChestCards = "Pages/Viewport/Content/Page1/Body/";
const std::string kView = "OpenChestAnim/";

// As with the other helpers here, a widget that was not bound is passed over, so callers need no
// null checks.
void Suspend(const Ref<UIButton>& button, bool suspended) {
  if (UIButton* b = button.Get()) b->SuspendClick(suspended);
}

void Show(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}

// Acts on the label's parent so that the whole time row, not just the text, comes and goes.
void ShowParentOf(const Ref<Text>& text, bool shown) {
  if (const Text* t = text.Get()) {
    if (Transform* parent = t->transform()->parent()) parent->gameObject()->SetActive(shown);
  }
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void ShopUIController::BindChestView(ScreenBinder& bind) {
  const auto button = [&](const std::string& path, void (ShopUIController::*method)(), Ref<UIButton>& member) {
    bind.Button(path, method);
    bind.Widget(path, member);
  };
  button(kChestCards + "Silver/BtnChest1", &ShopUIController::OnOpenChest1, BtnChest1);
  button(kChestCards + "Silver/BtnChestAd1", &ShopUIController::OnOpenChestAd1, BtnChestAd1);
  // The first chest needs no video.
  button(kChestCards + "Silver/BtnChestFree", &ShopUIController::OnOpenChestAd1Done, BtnChestFree);
  button(kChestCards + "Gold/BtnChest2", &ShopUIController::OnOpenChest2, BtnChest2);
  button(kChestCards + "Gold/BtnChestAd2", &ShopUIController::OnOpenChestAd2, BtnChestAd2);
  button(kChestCards + "GoldX5/BtnChest3", &ShopUIController::OnOpenChest3, BtnChest3);
  bind.Widget(kChestCards + "Silver/Time/TxtChest1Time", TxtChest1Time);
  bind.Widget(kChestCards + "Gold/Time/TxtChest2Time", TxtChest2Time);
  bind.Widget(kChestCards + "Silver/BtnChest1/Text", TxtChestSilver);
  bind.Widget(kChestCards + "Gold/BtnChest2/Text", TxtChestGold);
  bind.Widget(kChestCards + "GoldX5/BtnChest3/Text", TxtChestGoldX5);
  bind.Widget(kChestCards + "GoldX5/Was/TxtChestGoldFakePrice", TxtChestGoldFakePrice);
  bind.Widget(kChestCards + "GoldX5/Was/Off", discount_);

  bind.Widget("OpenChestAnim", OpenChestAnim);
  bind.Widget(kView + "OpenChestEffectParticle", OpenChestEffectParticle);
  Ref<GameObject> chest;
  bind.Widget(kView + "Chest", chest);
  // Added only if the node has no skeleton yet, so a second binding does not stack components.
  // Skin 1 is just the start; ShowChestOpening picks the skin by chest type.
  if (GameObject* go = chest.Get(); go != nullptr && go->GetComponent<SkeletonGraphic>() == nullptr) {
    auto* skeleton = go->AddComponent<SkeletonGraphic>();
    skeleton->skeletonName = kChestSkeleton;
    skeleton->initialSkinName = "1";
    skeleton->loop = false;
    go->AddComponent<SkeletonGraphicDrawer>();
  }
  Ref<GameObject> counter;
  bind.Widget(kView + "MaterialInventoryPrefab/Counter", counter);
  if (GameObject* go = counter.Get()) MaterialInventoryPrefab = ::MaterialInventoryPrefab::On(*go);
  // Emptied first so that binding again does not append the cards twice. Nodes that are missing
  // are left out, so a position in this list can be lower than the card's number in the layout.
  ItemsShow.clear();
  for (int j = 0; j < kCards; ++j) {
    Ref<GameObject> go;
    bind.Widget(kView + "Cards/Card" + std::to_string(j), go);
    if (go == nullptr) continue;
    ItemInventoryPrefab* card = ItemInventoryPrefab::On(*go);
    // The drawn items are shown, not handled: a tap here opens nothing.
    if (UIButton* tap = card->BtnDetail.Get()) tap->SuspendClick(true);
    ItemsShow.emplace_back(card);
  }
  bind.Widget(kView + "Stats/Lines", StatsTransform);
  bind.Widget(kView + "Stats/StatLine", StatsPrefab);
  button(kView + "Buttons/BtnChestClose", &ShopUIController::OnCloseOpenChest, BtnChestClose);
  Ref<GameObject> again;
  bind.Widget(kView + "Buttons/BtnOpenAgain", again);
  // Gets no action here: ShowChestOpening assigns one to suit the chest just opened.
  if (GameObject* go = again.Get()) BtnOpenAgain = UIButton::On(*go);
  bind.Widget(kView + "Buttons/BtnOpenAgain/TxtOpenAgainCost", TxtOpenAgainCost);
}

// ---------------------------------------------------------------- entries

void ShopUIController::OnOpenChest1() { OpenChestForGems(ChestEntry::Silver); }

void ShopUIController::OnOpenChest2() { OpenChestForGems(ChestEntry::Gold); }

void ShopUIController::OnOpenChest3() { OpenChestForGems(ChestEntry::GoldX5); }

// Checks the price, blocks the buttons, sets the odds, takes the gems and only then opens. Price
// and odds both use openCount before OpenChest raises it, so after a close both see 0, and at the
// open-again that follows both see 1.
void ShopUIController::OpenChestForGems(ChestEntry entry) {
  DataManager* store = DataManager::Instance();
  const int type = ChestOdds::TypeOf(entry);
  const int price = ChestPrices::Charge(type, openCount, GamePlayResource::Instance()->ChestPrice);
  if (store->Gem < price) {
    // Nothing is charged or drawn: the gem page instead.
    if (GameObject* view = OpenChestAnim.Get(); view != nullptr && view->activeSelf()) OnCloseOpenChest();
    ScrollToIndex(kGemPage);
    return;
  }
  SuspendChestButtons(type);
  SetOdds(ChestOdds::For(entry, openCount));
  store->Gem_(store->Gem - price);
  OpenChest(type);
}

// Stops a second tap from charging again while a chest is opening. ShowChestOpening frees the
// open-again button, OnCloseOpenChest the chest buttons.
void ShopUIController::SuspendChestButtons(int type) {
  if (type == 1) {
    Suspend(BtnChest1, true);
    Suspend(BtnChestAd1, true);
  } else if (type == 2) {
    Suspend(BtnChest2, true);
    Suspend(BtnChestAd2, true);
  } else {
    Suspend(BtnChest3, true);
  }
  Suspend(BtnOpenAgain, true);
}

// Parks the odds in members for OpenChest to collect; the type is not among them, as OpenChest
// takes it as an argument.
void ShopUIController::SetOdds(const ChestOdds& odds) {
  chanceCommonSilver = odds.chanceCommonSilver;
  chanceUncommonGold = odds.chanceUncommonGold;
  chanceSpecialGold = odds.chanceSpecialGold;
  chanceMaterial = odds.chanceMaterial;
  materialEarn = odds.materialEarn;
}

// Only requests the video. The opening itself is OnOpenChestAd1Done, where the countdown is
// restarted too.
void ShopUIController::OnOpenChestAd1() {
  if (AdsManager* ads = AdsManager::Existing()) ads->ShowRewardVideo(AdRewardType::FreeSilverChest);
}

void ShopUIController::OnOpenChestAd2() {
  if (AdsManager* ads = AdsManager::Existing()) ads->ShowRewardVideo(AdRewardType::FreeGoldenChest);
}

void ShopUIController::OnOpenChestAd1Done() {
  // However it was reached (the first chest, the daily market), the countdown starts again.
  DataManager::Instance()->SilverChestTime(Constants::SILVER_CHEST_TIME);
  // Needs the new silver time already stored, because the timer loop reads it from DataManager.
  // The loop also brings back the button hidden below once the time has run out.
  RestartTimer();
  if (UIButton* b = BtnChestAd1.Get()) b->gameObject()->SetActive(false);
  SetOdds(ChestOdds::For(ChestEntry::SilverFree, openCount));
  if (UIButton* tab = PageBtns[kChestPage].Get()) tab->HideNotification();
  OpenChest(1);
}

void ShopUIController::OnOpenChestAd2Done() {
  DataManager::Instance()->GoldenChestTime(Constants::GOLDEN_CHEST_TIME);
  RestartTimer();
  if (UIButton* b = BtnChestAd2.Get()) b->gameObject()->SetActive(false);
  SetOdds(ChestOdds::For(ChestEntry::GoldFree, openCount));
  if (UIButton* tab = PageBtns[kChestPage].Get()) tab->HideNotification();
  OpenChest(2);
}

void ShopUIController::OnOpenChest3Free() { StartRoutine(IOpenChest3Free()); }

Routine ShopUIController::IOpenChest3Free() {
  // The chest view must have its listeners first, or the opening would never end: the
  // shop's opening routine sets them up a few frames after the shop opened.
  co_await WaitUntil([this] { return openingSetUpDone_; });
  CenterToIndex(kChestPage);
  co_await NextFrame();
  Suspend(BtnChest3, true);
  Suspend(BtnOpenAgain, true);
  SetOdds(ChestOdds::For(ChestEntry::GoldX5Free, openCount));
  OpenChest(3);
}

// ---------------------------------------------------------------- the opening

void ShopUIController::OpenChest(int type) {
  openCount += 1;
  if (SoundController* sound = SoundController::Existing()) sound->PlaySound("Open Chest");
  Suspend(BtnChestClose, true);
  // An earlier opening's pending release would otherwise unlock the close button before this
  // opening's full delay has passed.
  DelayedCalls::Kill(closeLock_);
  const Ref<UIButton> close = BtnChestClose;
  closeLock_ = DelayedCalls::After(this, kChestCloseLockSeconds, [close] { Suspend(close, false); });

  // Rebuilds the odds from the members set by SetOdds, so an entry must call SetOdds before
  // OpenChest or the previous chest's chances would apply.
  ChestOdds odds;
  odds.type = type;
  odds.chanceCommonSilver = chanceCommonSilver;
  odds.chanceUncommonGold = chanceUncommonGold;
  odds.chanceSpecialGold = chanceSpecialGold;
  odds.chanceMaterial = chanceMaterial;
  odds.materialEarn = materialEarn;
  GamePlayResource* resource = GamePlayResource::Instance();
  ChestDraw draw(*DataManager::Instance(), resource->DataItemInventory, Random());
  const ChestOpening opening = draw.Open(odds);
  lastChestItems_ = opening.items;
  ShowChestOpening(type, opening);
}

// Puts a finished draw on screen: chest, pieces, open-again button, cards. The items have been
// drawn by now, so nothing here changes the outcome.
void ShopUIController::ShowChestOpening(int type, const ChestOpening& opening) {
  if (Animator* anim = Anim.Get()) anim->SetTrigger("NoItem");
  if (SkeletonGraphic* chest = ChestSkeleton(); chest != nullptr && chest->Initialize()) {
    // The skins are named after the chest type, 1 to 3. The slots are reset after the change so
    // that they take the new skin's attachments, and the old tracks are cleared before the opening
    // starts on track 0.
    chest->skeleton()->SetSkin(std::to_string(type));
    chest->skeleton()->SetSlotsToSetupPose();
    chest->state()->ClearTracks();
    chest->state()->SetAnimation(0, opening.animation, false);
  }
  if (::MaterialInventoryPrefab* pieces = MaterialInventoryPrefab.Get()) {
    pieces->gameObject()->SetActive(opening.piecesDue);
    if (opening.piecesDue) {
      pieces->SetupData(static_cast<Category>(opening.pieceKind));
      pieces->SetQty(opening.pieceQty);
    }
  }

  SetText(TxtOpenAgainCost, std::to_string(ChestPrices::Again(type, GamePlayResource::Instance()->ChestPrice)));
  if (UIButton* again = BtnOpenAgain.Get()) {
    // Open-again goes through the gem entries, so a chest that began as a free or video one costs
    // gems the next time.
    void (ShopUIController::*entry)() = type == 1   ? &ShopUIController::OnOpenChest1
                                        : type == 2 ? &ShopUIController::OnOpenChest2
                                                    : &ShopUIController::OnOpenChest3;
    const Ref<ShopUIController> self(this);
    again->SetUpEvent([self, entry] {
      if (ShopUIController* shop = self.Get()) (shop->*entry)();
    });
    again->OnEnableButton();
    again->SuspendClick(false);
  }

  const DataManager* store = DataManager::Instance();
  for (size_t j = 0; j < ItemsShow.size(); ++j) {
    ItemInventoryPrefab* card = ItemsShow[j].Get();
    if (card == nullptr) continue;
    // An item is an index into Inventory. A card is hidden when the draw has fewer items than
    // there are cards, or when the index is negative or past the end: with 3 items, cards at
    // positions 3 and up are hidden.
    const bool filled = j < opening.items.size() && opening.items[j] >= 0 &&
                        opening.items[j] < static_cast<int>(store->Inventory.size());
    if (filled) {
      card->SetupData(store->Inventory[static_cast<size_t>(opening.items[j])], false, false, false, false, false, true,
                      false, false);
    } else {
      card->gameObject()->SetActive(false);
    }
  }
  // Last opening's stat lines go (and a build still under way stops); the new ones come
  // when the chest has opened.
  GamePlayResource::Instance()->UpdateStats(StatsTransform.Get(), {}, StatsPrefab.Get(), 0.f);
}

SkeletonGraphic* ShopUIController::ChestSkeleton() const {
  const GameObject* view = OpenChestAnim.Get();
  return view != nullptr ? view->GetComponentInChildren<SkeletonGraphic>(true) : nullptr;
}

// Adds the two listeners a single time. The flag is set only after both are in place, so a chest
// that is not ready yet leaves it false and a later call tries again. Without the flag, repeated
// calls would add further pairs and the handlers would run several times per event.
void ShopUIController::SetUpChestView() {
  if (chestViewSetUp_) return;
  SkeletonGraphic* chest = ChestSkeleton();
  // Tried again at the next opening of the shop.
  if (chest == nullptr || !chest->Initialize() || chest->state() == nullptr) return;
  const Ref<ShopUIController> self(this);
  chest->state()->AddCompleteListener([self](TrackEntry& entry) {
    if (ShopUIController* shop = self.Get()) shop->OnCompleteAnim(entry);
  });
  chest->state()->AddEventListener([self](TrackEntry& entry, const Event& e) {
    if (ShopUIController* shop = self.Get()) shop->HandleAnimationStateEvent(entry, e);
  });
  chestViewSetUp_ = true;
}

// The burst is timed by the animation itself: its onfx event switches the particles on, and
// OnCompleteAnim switches them off.
void ShopUIController::HandleAnimationStateEvent(TrackEntry& /*entry*/, const Event& e) {
  if (e.data != nullptr && e.name() == "onfx") Show(OpenChestEffectParticle, true);
}

void ShopUIController::OnCompleteAnim(TrackEntry& /*entry*/) {
  Show(OpenChestEffectParticle, false);
  // Stat lines are shown for the first drawn item only. With no items, or an index that ItemAt
  // does not resolve, the view is left without them.
  if (lastChestItems_.empty()) return;
  const ItemInventory* item = DataManager::Instance()->ItemAt(lastChestItems_.front());
  if (item == nullptr) return;
  StatLine::UpdateStats(StatsTransform.Get(), *item, item->Data(), StatsPrefab.Get(), kStatLineSeconds, false, false);
}

// ---------------------------------------------------------------- closing the view

void ShopUIController::OnCloseOpenChest() {
  // Whatever follows, the chest buttons work again and the next opening is a visit's first.
  openCount = 0;
  for (const Ref<UIButton>* button : {&BtnChest1, &BtnChest2, &BtnChest3, &BtnChestAd1, &BtnChestAd2})
    Suspend(*button, false);
  UIController* hub = UIController::Existing();
  // A visit that came from the market closes the whole shop instead of just the chest view. The
  // flag is cleared first, so that the next visit does not take this path by mistake.
  if (hub != nullptr && hub->IsOpenBlackmarket) {
    hub->IsOpenBlackmarket = false;
    OnClose();
    const Ref<UIController> hubRef(hub);
    // Scheduled on the hub rather than on the shop, because the shop is closing at this point.
    DelayedCalls::After(hub, kBackToMarketSeconds, [hubRef] {
      // Back to the market, where the player was in its list.
      if (UIController* h = hubRef.Get()) h->OpenBlackMarket(false);
    });
    return;
  }
  if (Animator* anim = Anim.Get()) anim->Play("ShopCloseItem");
  CheckButtons();
}

// ---------------------------------------------------------------- the chest page

void ShopUIController::SetChestPriceText() {
  const ChestPrice& prices = GamePlayResource::Instance()->ChestPrice;
  SetText(TxtChestSilver, std::to_string(prices.Silver));
  SetText(TxtChestGold, std::to_string(prices.Gold));
  SetText(TxtChestGoldX5, std::to_string(prices.GoldX5));
  SetText(TxtChestGoldFakePrice, std::to_string(prices.GoldX5FakePrice));
  // The saving of the five chests against their shown full price.
  if (Text* off = discount_.Get()) {
    // Rules out a division by zero and a negative or zero saving; in those cases the badge is
    // hidden.
    const bool saving = prices.GoldX5FakePrice > 0 && prices.GoldX5 < prices.GoldX5FakePrice;
    off->gameObject()->SetActive(saving);
    if (saving) {
      // Multiplied before dividing to keep the integer result: 1000 against 1500 gives 500 * 100 /
      // 1500, which is 33 after truncation, whereas dividing first would give 0.
      const int percent = (prices.GoldX5FakePrice - prices.GoldX5) * 100 / prices.GoldX5FakePrice;
      off->SetText("-" + std::to_string(percent) + "%");
    }
  }
}

// Hides expired time rows and enables gem buttons, but disables none. Too few gems for a button
// leaves it as it was, and OpenChestForGems makes the real price check.
void ShopUIController::CheckButtons() {
  DataManager* store = DataManager::Instance();
  if (store->SilverChestTime() <= 0) ShowParentOf(TxtChest1Time, false);
  if (store->GoldenChestTime() <= 0) ShowParentOf(TxtChest2Time, false);
  const std::array<const Ref<UIButton>*, 3> gems{&BtnChest1, &BtnChest2, &BtnChest3};
  // Position i pairs a button with its threshold in kChestButtonGems, so both lists must keep the
  // same order.
  for (size_t i = 0; i < gems.size(); ++i) {
    UIButton* b = gems[i]->Get();
    if (b != nullptr && store->Gem >= kChestButtonGems[i]) {
      b->OnEnableButton();
      b->SuspendClick(false);
    }
  }
  if (UIButton* free = BtnChestFree.Get()) free->gameObject()->SetActive(store->FirstTimeOpenChest);
}

std::string ShopUIController::ChestTimeText(int type, int seconds) {
  // Only type 2 keeps whole days. 90000 seconds reach Short unchanged for type 2, but as 3600 for
  // type 1; below 86400 the remainder changes nothing.
  if (type == 2 && seconds >= 86400) return CountdownText::Short(seconds);
  return CountdownText::Short(seconds % 86400);
}

void ShopUIController::RestartTimer() {
  // Stops the running loop first, so that two loops do not write the same labels.
  StopRoutine(timer_);
  timer_ = StartRoutine(IUpdateTimer());
}

Routine ShopUIController::IUpdateTimer() {
  for (;;) {
    co_await NextFrame();
    DataManager* store = DataManager::Instance();
    const int silver = store->SilverChestTime();
    const int gold = store->GoldenChestTime();
    if (silver > 0) {
      SetText(TxtChest1Time, "Get for free in " + ChestTimeText(1, silver));
      ShowParentOf(TxtChest1Time, true);
    } else {
      if (UIButton* b = BtnChestAd1.Get()) b->gameObject()->SetActive(true);
      ShowParentOf(TxtChest1Time, false);
    }
    if (gold > 0) {
      SetText(TxtChest2Time, "Get for free in " + ChestTimeText(2, gold));
      ShowParentOf(TxtChest2Time, true);
    } else {
      if (UIButton* b = BtnChestAd2.Get()) b->gameObject()->SetActive(true);
      ShowParentOf(TxtChest2Time, false);
    }
    co_await WaitSeconds(1);
    // The manager may have gone or been replaced during the wait, so the old pointer is compared
    // before it is used again.
    if (store != DataManager::Existing()) break;
    // Both times must be below 0 to end the loop: silver at 0 with gold at -1 still brings another
    // round, which shows the silver video button.
    if (store->SilverChestTime() < 0 && store->GoldenChestTime() < 0) break;
  }
  timer_ = {};
}
