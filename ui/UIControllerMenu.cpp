// The screen hub's main menu: the five-step build, the buttons shown by progress, the popup
// the menu opens of its own accord and the chain after it, the handlers and the routes into
// the shop.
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
#include "state/DataManager.h"
#include "ui/CheckpointView.h"
#include "ui/CurrencyUIController.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/equipment/EvolveUIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemDetailController.h"

namespace {
void SetActive(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}

void SetFill(const Ref<Image>& image, float fill) {
  if (Image* i = image.Get()) i->SetFillAmount(fill);
}

// The object that holds a button (shown and hidden as one with its label).
void SetHolderActive(const Ref<UIButton>& button, bool active) {
  if (UIButton* b = button.Get())
    if (Transform* holder = b->transform()->parent()) holder->gameObject()->SetActive(active);
}

void SetButtonActive(const Ref<UIButton>& button, bool active) {
  if (UIButton* b = button.Get()) b->gameObject()->SetActive(active);
}

void BindButton(const Ref<UIButton>& button, UIController* hub, void (UIController::*handler)()) {
  UIButton* b = button.Get();
  if (b == nullptr) return;
  const Ref<UIController> self(hub);
  b->SetUpEvent([self, handler] {
    if (UIController* h = self.Get()) (h->*handler)();
  });
}

// A screen of a later build: its opener says so and does nothing visible.
void NotInThisBuild(const char* screen) { Log::Debug(std::string(screen) + ": not in this build yet"); }

bool AllBoostTiersGranted(const DataManager& store) {
  return store.StarterPackGranted && store.ExpertPackGranted && store.HeroPackGranted;
}
}  // namespace

// ---------------------------------------------------------------- the five steps

Routine UIController::ISetupMainMenu() {
  MenuStep0();
  co_await NextFrame();
  // The store reads the record on its own second frame; the texts below come from it.
  co_await WaitUntil([] {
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
  SetFill(PrgHelmet, 0);
  SetFill(PrgShield, 0);
  SetFill(PrgArmor, 0);
}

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

void UIController::MenuStep2() {
  DataManager* store = DataManager::Instance();
  const int checkpoint = store->CheckPoint;
  const auto& ads = GamePlayResource::Instance()->OtherConfig.adsConfig;
  const int showRmAd = ads ? ads->ShowRmAd : 0;
  SetButtonActive(btnNoAd, checkpoint >= showRmAd && !store->NoAd && store->UserPropertyType != UserPropertyType::Whale);
  const bool dailies = !store->FirstTime && checkpoint > 2;
  SetHolderActive(btnDailyQuest, dailies);
  SetHolderActive(btnDailyReward, dailies);
  SetActive(HBtnPiggyBank, dailies);
  RefreshCurrencyBar();

  if (::CheckpointView* view = CheckpointView.Get()) view->SetupData();
  CheckNoti();
  // The carousel refreshes what is under it; without it the frontier label is the hub's own.
  NotInThisBuild("Chapter carousel (LevelSelectController::CheckReward)");
  if (Text* t = TxtCurrentCheckpoint.Get()) t->SetText(std::to_string(checkpoint));
  CheckNotiDailyQuest();
  CheckTooltipShop();
  SetHolderActive(btnBlackMarket, checkpoint > 6);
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
  if (Text* t = TxtFreeGem.Get())
    t->SetText("Free Pieces x" + std::to_string(static_cast<int>(std::ceil(store->CheckPoint * 0.5))));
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

void UIController::MenuStep4() {
  DataManager* store = DataManager::Instance();
  if (!store->EarnedDailyReward && !store->FirstTime && store->CheckPoint >= 3) {
    isOpenDailyRewardFromStart = true;
    NotInThisBuild("Daily reward");
    return;
  }
  if (BoostOfferDue()) {
    OnOpenStarterPack();
    return;
  }
  if (IsDolphinOrWhale() && GamePlayResource::Instance()->IsFirstTime) NotInThisBuild("Daily market");
}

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

void UIController::RefreshCurrencyBar() {
  if (::CurrencyUIController* bar = CurrencyUIController.Get()) bar->RefreshBalances();
}

// ---------------------------------------------------------------- the chain after the popup

void UIController::ChainAfterDailyReward() {
  const DataManager* store = DataManager::Instance();
  const bool firstTime = GamePlayResource::Instance()->IsFirstTime;
  const bool boostDue =
      (isOpenDailyRewardFromStart && store->ShowStarterPack && store->CountShowStarterPack <= 9 && firstTime &&
       !AllBoostTiersGranted(*store)) ||
      (store->CountShowStarterPackLose == 3 && !store->StarterPackGranted);
  if (boostDue) {
    OnOpenStarterPack();
    return;
  }
  if (IsDolphinOrWhale() && isOpenDailyRewardFromStart && firstTime) {
    isOpenDailyRewardFromStart = false;
    OnOpenBlackMarket();
    return;
  }
  isOpenDailyRewardFromStart = false;
}

void UIController::ChainAfterStarterPack() {
  GamePlayResource* resource = GamePlayResource::Instance();
  if (IsDolphinOrWhale() && resource->IsFirstTime) {
    OnOpenBlackMarket();
    isOpenDailyRewardFromStart = false;
  }
  resource->IsFirstTime = false;
}

// ---------------------------------------------------------------- handlers

bool UIController::AnyPanelBlocksPlay() const {
  // Of the ten panels that stop Play, this build has the inventory's root.
  const GameObject* inventory = InventoryUI.Get();
  return inventory != nullptr && inventory->activeSelf();
}

void UIController::OnBtnPlayClick() {
  if (AnyPanelBlocksPlay() || enteringBattle_) return;
  if (UIButton* play = btnPlay.Get()) play->SuspendClick(true);
  const bool entered = OnPlayAtCheckpoint(DataManager::Instance()->CheckPoint, false, IngameData{});
  // Without a stamina window to release it, Play must not stay dead when no battle starts.
  if (!entered && !staminaWindow_.Get()) {
    if (UIButton* play = btnPlay.Get()) play->SuspendClick(false);
  }
}

void UIController::OnBtnInventory() {
  if (::InventoryController* inventory = InventoryController.Get()) inventory->OnOpen();
}

void UIController::OnOpenShop() { NotInThisBuild("Shop"); }

void UIController::OnPauseGame() {
  // The game stops only under the pause screen, which gives the time back.
  NotInThisBuild("Pause screen");
}

void UIController::OnSetting() { NotInThisBuild("Settings"); }

void UIController::OnFreeMaterial() {
  Services::Get().Events().LogEvent("ClickFreePiece");
  NotInThisBuild("Ads facade (the free-pieces video, reward type 4)");
}

void UIController::OnOpenStageReward() { NotInThisBuild("Stage-reward ladder"); }

void UIController::OnOpenPiggyBank() { NotInThisBuild("Piggy bank"); }

void UIController::OnDailyQuest() { NotInThisBuild("Daily quests"); }

void UIController::OnDailyReward() { NotInThisBuild("Daily reward"); }

void UIController::OnOpenStarterPack() { NotInThisBuild("Boost packs"); }

void UIController::OnOpenBlackMarket() { NotInThisBuild("Daily market"); }

void UIController::OnOpenLuckySpin() { NotInThisBuild("Lucky wheel"); }

void UIController::OnAnimBtnFreeMaterialComplete(const std::string& state) {
  if (state == "on") {
    if (Animator* anim = AnimBtnFreeMaterial.Get()) anim->Play("idle");
  }
}

void UIController::OnBeginDragChapter() {
  if (Animator* anim = AnimMainMenu.Get()) anim->Play("MainMenuPress");
}

// ---------------------------------------------------------------- routes into the shop

void UIController::CheckCloseInventory(int index) { StartRoutine(ICheckCloseInventory(index)); }

Routine UIController::ICheckCloseInventory(int index) {
  for (int i = 0; i < 3; ++i) co_await NextFrame();
  // The seven panels that may stand in the shop's way come with their own builds; the
  // equipment screen is the one there is.
  ::InventoryController* inventory = InventoryController.Get();
  if (inventory == nullptr || !inventory->isOpening) {
    OpenShopFromOher(index);
    co_return;
  }
  inventory->OnBtnBack(false);
  const Ref<UIController> self(this);
  DelayedCalls::After(this, 0.5, [self, index] {
    if (UIController* hub = self.Get()) hub->OpenShopFromOher(index);
  });
}

void UIController::OpenShopFromOher(int index) {
  Log::Debug("Shop: not in this build yet (page " + std::to_string(index) + ")");
}

// ---------------------------------------------------------------- no ads

void UIController::OnBuyNoAd() { StartRoutine(IBuyNoAd()); }

Routine UIController::IBuyNoAd() {
  co_await NextFrame();
  DataManager::Instance()->NoAd = true;
  SetButtonActive(btnNoAd, false);
}
