// The screen hub's main menu: the five-step build, the buttons shown by progress, the popup
// the menu opens of its own accord and the chain after it, the handlers and the routes into
// the shop.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "data/Constants.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/CampaignUIController.h"
#include "ui/CheckpointView.h"
#include "ui/CurrencyUIController.h"
#include "ui/LevelSelectController.h"
#include "ui/RewardUIController.h"
#include "ui/RewardStageUIController.h"
#include "ui/SettingUIController.h"
#include "ui/StageRewardLadder.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/equipment/EvolveUIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemDetailController.h"
#include "ui/battle/GameOverUIController.h"
#include "ui/battle/PauseUIController.h"
#include "ui/battle/ReviveUIController.h"
#include "ui/store/BlackMarketUIController.h"
#include "ui/store/BuyStaminaUIController.h"
#include "ui/store/DailyQuestUIController.h"
#include "ui/store/DailyRewardUIController.h"
#include "ui/store/LuckySpinUIController.h"
#include "ui/store/PiggyBankUIController.h"
#include "ui/store/ShopUIController.h"
#include "ui/store/StarterPackUIController.h"

namespace {
// Like the other helpers here, does nothing for an empty Ref, so the menu steps can run on a scene
// that lacks some of the widgets.
void SetActive(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}

void SetFill(const Ref<Image>& image, float fill) {
  if (Image* i = image.Get()) i->SetFillAmount(fill);
}

// The object that holds a button (shown and hidden as one with its label).
void SetHolderActive(const Ref<UIButton>& button, bool active) {
  // Switches the button's parent, not the button. A button without a parent is left as it is.
  if (UIButton* b = button.Get())
    if (Transform* holder = b->transform()->parent()) holder->gameObject()->SetActive(active);
}

// Switches the button's own object only; anything beside it under the same parent stays as it was.
// Use SetHolderActive where the label must go too.
void SetButtonActive(const Ref<UIButton>& button, bool active) {
  if (UIButton* b = button.Get()) b->gameObject()->SetActive(active);
}

// Ties a click to a method of the hub. The closure keeps a Ref and checks it on each click, so a
// button that outlives the hub does nothing.
void BindButton(const Ref<UIButton>& button, UIController* hub, void (UIController::*handler)()) {
  UIButton* b = button.Get();
  if (b == nullptr) return;
  const Ref<UIController> self(hub);
  b->SetUpEvent([self, handler] {
    if (UIController* h = self.Get()) (h->*handler)();
  });
}


// Counts the hero tier as well, while the menu button in MenuStep3 looks at the starter and expert
// tiers only. With those two granted and hero not, the button is hidden but the offer can still
// open by itself.
bool AllBoostTiersGranted(const DataManager& store) {
  return store.StarterPackGranted && store.ExpertPackGranted && store.HeroPackGranted;
}
}  // namespace

// ---------------------------------------------------------------- the five steps

Routine UIController::ISetupMainMenu() {
  // Runs before any wait because it needs nothing from the store: it only hides and shows objects
  // and empties the bars, so the leftovers of a battle are gone while the record loads.
  MenuStep0();
  co_await NextFrame();
  // The store reads the record on its own second frame; the texts below come from it.
  co_await WaitUntil([] {
    // Uses Existing and also stops when there is no store, because a wait for a missing store to
    // load would never end.
    const DataManager* store = DataManager::Existing();
    return store == nullptr || store->IsLoaded();
  });
  MenuStep1();
  co_await NextFrame();
  MenuStep2();
  co_await NextFrame();
  MenuStep3();
  co_await NextFrame();
  MenuStep4();
  // Set last, so it turns true only once all five steps have run, including the one that may open
  // a popup.
  menuBuilt_ = true;
}

void UIController::MenuStep0() {
  SetActive(InGameUI, false);
  SetActive(MainMenuUI, true);
  SetActive(InventoryUI, false);
  if (::ItemDetailController* detail = ItemDetailController.Get()) detail->gameObject()->SetActive(false);
  if (::EvolveUIController* evolve = EvolveUIController.Get()) evolve->gameObject()->SetActive(false);
  ShowCurrencyBar(true);
  if (Image* shadow = Shadow.Get()) shadow->gameObject()->SetActive(false);
  if (Animator* warning = WarningAnim.Get()) warning->gameObject()->SetActive(false);
  SetActive(ShieldBossProgress, false);
  SetButtonActive(btnFreeMaterial, false);
  if (::GameOverUIController* result = GameOverUIController.Get()) result->gameObject()->SetActive(false);
  if (::ReviveUIController* revive = ReviveUIController.Get()) revive->gameObject()->SetActive(false);
  SetFill(PrgHelmet, 0);
  SetFill(PrgShield, 0);
  SetFill(PrgArmor, 0);
}

// The first step that reads the record, so it must not run before the store is loaded. It fills
// the texts, then binds the buttons and the animation callbacks.
void UIController::MenuStep1() {
  DataManager* store = DataManager::Instance();
  if (Text* t = TxtLevel.Get()) t->SetText(std::to_string(store->Level));
  if (Text* t = TxtGold.Get()) t->SetText(Constants::FormatNum(store->Gold));
  if (Text* t = TxtStage.Get()) t->SetText("Stage " + std::to_string(1));
  SetFill(prgExp, 0);
  SetHPProgress();
  SetFill(prgStage, 1);

  BindButton(btnPlay, this, &UIController::OnBtnPlayClick);
  BindButton(btnInventory, this, &UIController::OnBtnInventory);
  BindButton(btnShop, this, &UIController::OnOpenShop);
  BindButton(btnPause, this, &UIController::OnPauseGame);
  BindButton(btnSetting, this, &UIController::OnSetting);
  BindButton(btnFreeMaterial, this, &UIController::OnFreeMaterial);
  BindButton(btnStageReward, this, &UIController::OnOpenStageReward);
  BindButton(btnPiggyBank, this, &UIController::OnOpenPiggyBank);
  BindButton(btnDailyQuest, this, &UIController::OnDailyQuest);
  BindButton(btnDailyReward, this, &UIController::OnDailyReward);
  BindButton(btnStarterPack, this, &UIController::OnOpenStarterPack);
  BindButton(btnBlackMarket, this, &UIController::OnOpenBlackMarket);
  BindButton(BtnLuckySpin, this, &UIController::OnOpenLuckySpin);

  // The animated looks report the end of each state; they chain by its name.
  const Ref<UIController> self(this);
  // Each animator callback holds a Ref to the hub, for the same reason as the button closures: an
  // animation may finish after the hub is gone.
  if (Animator* pig = PigSkeleton.Get())
    pig->onStateComplete = [self](const std::string& state) {
      if (UIController* h = self.Get()) h->OnPigCompleteAnim(state);
    };
  if (Animator* free = AnimBtnFreeMaterial.Get())
    free->onStateComplete = [self](const std::string& state) {
      if (UIController* h = self.Get()) h->OnAnimBtnFreeMaterialComplete(state);
    };
  if (Animator* tip = AnimTooltipShop.Get())
    tip->onStateComplete = [self](const std::string& state) {
      if (UIController* h = self.Get()) h->OnAnimTooltipComplete(state);
    };
}

// Decides from the checkpoint what the menu offers. The daily buttons and the piggy bank need more
// than 2, the lucky spin more than 5 and the black market more than 6. At checkpoint 6 the wheel
// is shown and the market is not yet.
void UIController::MenuStep2() {
  DataManager* store = DataManager::Instance();
  const int checkpoint = store->CheckPoint;
  const auto& ads = GamePlayResource::Instance()->OtherConfig.adsConfig;
  // Without an ads config the threshold is 0, so the checkpoint does not hold the button back and
  // only the other two conditions decide.
  const int showRmAd = ads ? ads->ShowRmAd : 0;
  SetButtonActive(btnNoAd, checkpoint >= showRmAd && !store->NoAd && store->UserPropertyType != UserPropertyType::Whale);
  // FirstTime hides the daily buttons however far the checkpoint is. MenuStep4 repeats this
  // condition as CheckPoint >= 3, so the reward does not open by itself while its button is
  // hidden; change both together.
  const bool dailies = !store->FirstTime && checkpoint > 2;
  SetHolderActive(btnDailyQuest, dailies);
  SetHolderActive(btnDailyReward, dailies);
  SetActive(HBtnPiggyBank, dailies);
  RefreshCurrencyBar();

  if (::CheckpointView* view = CheckpointView.Get()) view->SetupData();
  CheckNoti();
  // The carousel refreshes what is under it; without it the frontier label is the hub's own.
  if (::LevelSelectController* carousel = LevelSelectController.Get())
    carousel->CheckReward();
  else if (Text* t = TxtCurrentCheckpoint.Get())
    t->SetText(std::to_string(checkpoint));
  CheckStageRewardBadge();
  CheckNotiDailyQuest();
  CheckTooltipShop();
  SetHolderActive(btnBlackMarket, checkpoint > 6);
  // The routine starts only under the same condition that shows the button, so no market timer is
  // started for a button that is hidden.
  if (checkpoint > 6) StartRoutine(ISetTimeBlackMarket());
  SetActive(HBtnLuckySpin, checkpoint > 5);
  if (checkpoint > 5) CheckLuckySpin();
}

void UIController::MenuStep3() {
  DataManager* store = DataManager::Instance();
  if (UIButton* reward = btnDailyReward.Get()) {
    if (store->EarnedDailyReward)
      reward->HideNotification();
    else
      reward->ShowNotification();
  }
  // Half the checkpoint, rounded up: checkpoint 5 gives 2.5 and shows x3, checkpoint 4 shows x2.
  if (Text* t = TxtFreeGem.Get())
    t->SetText("Free Pieces x" + std::to_string(static_cast<int>(std::ceil(store->CheckPoint * 0.5))));
  // Stays until both the starter and the expert tier are granted. The look below follows the first
  // tier still missing: with starter granted and expert not, the button reads Expert Boost.
  SetButtonActive(btnStarterPack, store->ShowStarterPack && (!store->StarterPackGranted || !store->ExpertPackGranted));
  auto look = [this](const char* skin, const char* name) {
    if (Animator* anim = AnimBtnStarterPack.Get()) anim->Play(skin);
    if (Text* t = TxtStarterPackName.Get()) t->SetText(name);
  };
  if (!store->StarterPackGranted)
    look("starter_boost", "Starter Boost");
  else if (!store->ExpertPackGranted)
    look("expert_boost", "Expert Boost");
  if (store->ShowStarterPack) StartRoutine(IUpdateTimeStarterPack());
}

// Opens at most one popup, in a fixed order: the daily reward, the boost offer, then the black
// market. The returns keep them from stacking up; what was passed over gets its turn in
// ChainAfterDailyReward and ChainAfterStarterPack.
void UIController::MenuStep4() {
  DataManager* store = DataManager::Instance();
  if (!store->EarnedDailyReward && !store->FirstTime && store->CheckPoint >= 3) {
    // Set before the screen opens, so that ChainAfterDailyReward can tell this opening from one by
    // the button. Only the automatic one leads on to the market.
    isOpenDailyRewardFromStart = true;
    OnDailyReward();
    return;
  }
  if (BoostOfferDue()) {
    OnOpenStarterPack();
    return;
  }
  if (IsDolphinOrWhale() && GamePlayResource::Instance()->IsFirstTime) OpenBlackMarket(false);
}

// There are two separate ways to be due. The first needs the offer switched on, a show count of at
// most 9, IsFirstTime and a tier still missing. The second needs a lose count of exactly 3 and the
// starter tier not granted, and ignores IsFirstTime: with a show count of 10 and a lose count of 3
// the offer is still due.
bool UIController::BoostOfferDue() const {
  const DataManager* store = DataManager::Instance();
  return (store->ShowStarterPack && store->CountShowStarterPack <= 9 && GamePlayResource::Instance()->IsFirstTime &&
          !AllBoostTiersGranted(*store)) ||
         (store->CountShowStarterPackLose == 3 && !store->StarterPackGranted);
}

bool UIController::IsDolphinOrWhale() const {
  const UserPropertyType segment = DataManager::Instance()->UserPropertyType;
  return segment == UserPropertyType::Dolphin || segment == UserPropertyType::Whale;
}

void UIController::ShowCurrencyBar(bool shown) {
  if (::CurrencyUIController* bar = CurrencyUIController.Get()) bar->gameObject()->SetActive(shown);
}

// Does nothing without a bar. The flights call it when they start and at each landing, so it has
// to stay cheap enough for several calls in quick succession.
void UIController::RefreshCurrencyBar() {
  if (::CurrencyUIController* bar = CurrencyUIController.Get()) bar->RefreshBalances();
}

// ---------------------------------------------------------------- the chain after the popup

void UIController::ChainAfterDailyReward() {
  const DataManager* store = DataManager::Instance();
  const bool firstTime = GamePlayResource::Instance()->IsFirstTime;
  // The same test as BoostOfferDue, except that the first way also asks for a daily reward opened
  // by the menu itself. A change to the limits there belongs here too.
  const bool boostDue =
      (isOpenDailyRewardFromStart && store->ShowStarterPack && store->CountShowStarterPack <= 9 && firstTime &&
       !AllBoostTiersGranted(*store)) ||
      (store->CountShowStarterPackLose == 3 && !store->StarterPackGranted);
  if (boostDue) {
    OnOpenStarterPack();
    return;
  }
  // A reward opened by its button leaves the flag false, so closing it does not bring up the
  // market.
  if (IsDolphinOrWhale() && isOpenDailyRewardFromStart && firstTime) {
    isOpenDailyRewardFromStart = false;
    OpenBlackMarket(false);
    return;
  }
  isOpenDailyRewardFromStart = false;
}

// Continues to the market for the Dolphin and Whale segments, then ends the automatic offers by
// clearing IsFirstTime. After that only the lose count of 3 can make the boost offer due.
void UIController::ChainAfterStarterPack() {
  GamePlayResource* resource = GamePlayResource::Instance();
  if (IsDolphinOrWhale() && resource->IsFirstTime) {
    OpenBlackMarket(false);
    isOpenDailyRewardFromStart = false;
  }
  // Must follow the test above, which reads the same flag; cleared earlier, it would keep the
  // market from ever opening here.
  resource->IsFirstTime = false;
}

// ---------------------------------------------------------------- handlers

bool UIController::AnyPanelBlocksPlay() const {
  // Of the ten panels that stop Play, this build has the inventory's root, the map, the daily
  // reward and the market. The quest screen stops it only while it is up: its rows' Play
  // closes it first, and a screen on its way out must not stop the battle it leads to.
  const GameObject* inventory = InventoryUI.Get();
  if (inventory != nullptr && inventory->activeSelf()) return true;
  // Takes the common base class, so one test serves three kinds of screen. A screen that is absent
  // counts as not shown.
  const auto shown = [](const Component* screen) { return screen != nullptr && screen->gameObject()->activeSelf(); };
  if (const ::DailyQuestUIController* quests = DailyQuestUIController.Get(); quests != nullptr && quests->IsOpen())
    return true;
  return shown(CampaignUIController.Get()) || shown(DailyRewardUIController.Get()) || shown(BlackMarketUIController.Get());
}

// Starts a battle at the stored checkpoint unless a panel is up or an entry is already under way.
// The button is suspended before the attempt, so a second tap cannot start another.
void UIController::OnBtnPlayClick() {
  if (AnyPanelBlocksPlay() || enteringBattle_) return;
  if (UIButton* play = btnPlay.Get()) play->SuspendClick(true);
  const bool entered = OnPlayAtCheckpoint(DataManager::Instance()->CheckPoint, false, IngameData{});
  // Without a stamina dialog to release it, Play must not stay dead when no battle starts.
  if (!entered && !BuyStaminaUIController) {
    // Reached only when no battle started and there is no stamina dialog. Where that dialog
    // exists, releasing the button is left to it.
    if (UIButton* play = btnPlay.Get()) play->SuspendClick(false);
  }
}

void UIController::OnBtnInventory() {
  if (::InventoryController* inventory = InventoryController.Get()) inventory->OnOpen();
}

void UIController::OnOpenShop() {
  if (::ShopUIController* shop = ShopUIController.Get()) shop->OnOpen();
}

void UIController::OnPauseGame() {
  if (!CanPause()) return;
  ::PauseUIController* pause = PauseUIController.Get();
  if (pause == nullptr) {
    Log::Warning("No pause screen in this scene; the battle goes on");
    return;
  }
  // Time stops only once a pause screen is known to exist. Stopped before the check above, the
  // battle would freeze with no screen to resume it from.
  Time::SetTimeScale(0);
  pause->OnOpen();
}

void UIController::OnSetting() {
  if (::SettingUIController* settings = SettingUIController.Get()) settings->OnOpen();
}

void UIController::OnFreeMaterial() {
  if (AdsManager* ads = AdsManager::Existing()) ads->ShowRewardVideo(AdRewardType::FreePieces);
  // Logged on each click, even when there is no ads manager to show a video.
  Services::Get().Events().LogEvent("ClickFreePiece");
}

// Pays out a watched video, for the free pieces only; other reward types are ignored here. The
// pieces go to the reward popup, and this method adds them to the store itself only when there is
// no popup, so one reward is not paid both ways.
void UIController::PayAdReward(const Reward& reward) {
  if (reward.type != AdRewardType::FreePieces) return;
  SetButtonActive(btnFreeMaterial, false);
  // One slot per category, all zero at first. Category 2 with a count of 3 gives 0, 0, 3, 0 as the
  // four piece arguments; a category out of range leaves them all at zero.
  std::array<int, kCategoryCount> pieces{};
  if (reward.pieceCategory >= 0 && reward.pieceCategory < kCategoryCount)
    pieces[static_cast<size_t>(reward.pieceCategory)] = reward.pieceCount;
  if (::RewardUIController* popup = RewardUIController.Get()) {
    popup->SetupEvent(0, 0, pieces[0], pieces[1], pieces[2], pieces[3], {});
  } else if (DataManager* store = DataManager::Existing()) {
    store->AddMaterialToInventory(reward.pieceCategory, reward.pieceCount);
  }
}

void UIController::OnOpenStageReward() {
  // The carousel counts chapters from 0 and the ladder is opened with a number from 1: index 0
  // opens ladder 1.
  if (::RewardStageUIController* ladder = RewardStageUIController.Get()) ladder->OnOpen(SelectedChapterIndex() + 1);
}

int UIController::SelectedChapterIndex() const {
  const ::LevelSelectController* carousel = LevelSelectController.Get();
  // Never negative, and 0 without a carousel. CheckStageRewardBadge relies on this when it casts
  // the index to size_t; a -1 would turn into a huge number there.
  return carousel != nullptr ? std::max(0, carousel->curIndex) : 0;
}

// Shows the badge for the chapter selected in the carousel, not for all chapters, so it has to be
// run again whenever the selection or the claimed stages change.
void UIController::CheckStageRewardBadge() {
  UIButton* button = btnStageReward.Get();
  const DataManager* store = DataManager::Existing();
  if (button == nullptr || store == nullptr) return;
  // A chapter the list does not reach yet reads as -1. With two entries, chapter index 2 gives -1
  // instead of reading past the end.
  const auto entry = [chapter = static_cast<size_t>(SelectedChapterIndex())](const std::vector<int>& list) {
    return chapter < list.size() ? list[chapter] : -1;
  };
  if (StageRewardLadder::HasClaimable(entry(store->StageReached), entry(store->StageClaimed)))
    button->ShowNotification();
  else
    button->HideNotification();
}

void UIController::OnOpenPiggyBank() {
  if (::PiggyBankUIController* bank = PiggyBankUIController.Get()) bank->OnOpen();
}

void UIController::OnDailyQuest() {
  if (::DailyQuestUIController* quests = DailyQuestUIController.Get()) quests->OnOpen();
}

void UIController::OnDailyReward() {
  if (::DailyRewardUIController* reward = DailyRewardUIController.Get()) reward->OnOpen();
}

void UIController::OnOpenStarterPack() {
  if (::StarterPackUIController* boost = StarterPackUIController.Get()) boost->OnOpen();
}

// The player's own tap asks for scrolltotop; the automatic openings of the menu and its chain pass
// false.
void UIController::OnOpenBlackMarket() { OpenBlackMarket(true); }

void UIController::OpenBlackMarket(bool scrolltotop) {
  if (::BlackMarketUIController* market = BlackMarketUIController.Get()) market->OnOpen(scrolltotop);
}

void UIController::OnOpenLuckySpin() {
  if (::LuckySpinUIController* wheel = LuckySpinUIController.Get()) wheel->OnOpen();
}

void UIController::OnAnimBtnFreeMaterialComplete(const std::string& state) {
  // Only the end of "on" leads to "idle". Other states are ignored, so the end of "idle" does not
  // start it again.
  if (state == "on") {
    if (Animator* anim = AnimBtnFreeMaterial.Get()) anim->Play("idle");
  }
}

void UIController::OnBeginDragChapter() {
  if (Animator* anim = AnimMainMenu.Get()) anim->Play("MainMenuPress");
}

// ---------------------------------------------------------------- routes into the shop

void UIController::CheckCloseInventory(int index) { StartRoutine(ICheckCloseInventory(index)); }

// Clears the way to a shop page: waits, closes the map and the equipment screen if they are up,
// then opens the shop at index. With nothing in the way the shop opens at once, without the half
// second.
Routine UIController::ICheckCloseInventory(int index) {
  // The panels are looked up after these frames, so their state is current and no raw pointer is
  // held across a wait.
  for (int i = 0; i < 3; ++i) co_await NextFrame();
  // Of the seven panels that may stand in the shop's way this build has the map and the
  // equipment screen.
  ::InventoryController* inventory = InventoryController.Get();
  const bool inventoryOpen = inventory != nullptr && inventory->isOpening;
  ::CampaignUIController* map = CampaignUIController.Get();
  const bool mapShown = map != nullptr && map->gameObject()->activeSelf();
  if (!inventoryOpen && !mapShown) {
    OpenShopFromOher(index);
    co_return;
  }
  // Both may be up at the same time, so these are two separate tests and each open panel is
  // closed.
  if (mapShown) map->OnClose();
  if (inventoryOpen) inventory->OnBtnBack(false);
  const Ref<UIController> self(this);
  // Gives the closing panels half a second before the shop opens. The hub is asked for again
  // through the Ref, as it may be gone by then.
  DelayedCalls::After(this, 0.5, [self, index] {
    if (UIController* hub = self.Get()) hub->OpenShopFromOher(index);
  });
}

// Opens the shop if it is not open yet and moves to the page after a delay. Without a shop in the
// scene the request ends quietly.
void UIController::OpenShopFromOher(int index) {
  ::ShopUIController* shop = ShopUIController.Get();
  if (shop == nullptr) return;
  if (!shop->isOpening) shop->OnOpen();
  // An open shop glides to the page; one just opened jumps there.
  const Ref<::ShopUIController> ref(shop);
  DelayedCalls::After(this, kShopPageDelaySeconds, [ref, index] {
    ::ShopUIController* s = ref.Get();
    if (s == nullptr) return;
    // The choice follows isOpening as it stands when the delay ends, not as it was when the call
    // was scheduled.
    if (s->isOpening) {
      s->ScrollToIndex(index);
    } else {
      s->CenterToIndex(index);
    }
  });
}

// ---------------------------------------------------------------- no ads

void UIController::OnBuyNoAd() { StartRoutine(IBuyNoAd()); }

Routine UIController::IBuyNoAd() {
  co_await NextFrame();
  // MenuStep2 reads the same field, so the button stays hidden when the menu is built again; the
  // line below hides it in the menu already on screen.
  DataManager::Instance()->NoAd = true;
  SetButtonActive(btnNoAd, false);
}
