/*
 * Runs the daily reward screen: one claim a day, plain or doubled by a rewarded video. Opening
 * starts the IOpen routine, which rolls the day over if needed, fills the cells once and then lets
 * UpdatePrefabs set the looks and buttons from the store. Both ways to claim end in OnClaim, which
 * draws the reward into prepared_, records the day as earned and hands out through the popup,
 * after the chest animation if the day is a chest. EarnedDailyReward guards against a second
 * claim, and videoPending_ keeps the buttons dead while a video is up.
 */
#include "ui/store/DailyRewardUIController.h"

#include <string>

#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/ScrollRectEnsureVisible.h"
#include "ui/SkeletonGraphicDrawer.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/DailyQuestUIController.h"
#include "ui/store/DailyRewardItemPrefab.h"
#include "ui/store/RewardPopup.h"
#include "ui/store/ShopUIController.h"

namespace {
const std::string kCells = "Window/Days/Viewport/Content/";
constexpr float kClaimY = -354.5f;

void SetActive(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}

void MenuAnim(const char* state) {
  if (UIController* hub = UIController::Existing())
    if (Animator* anim = hub->AnimMainMenu.Get()) anim->Play(state);
}

bool Showing(const Component* screen) { return screen != nullptr && screen->gameObject()->activeSelf(); }
}  // namespace

void DailyRewardUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Button("Window/BtnClose", &DailyRewardUIController::OnClose);
  bind.Button("Window/BtnClaim", &DailyRewardUIController::OnClaimNormal);
  bind.Button("Window/BtnClaimX2", &DailyRewardUIController::OnClaimX2);
  bind.Widget("Window/BtnClose", BtnClose);
  bind.Widget("Window/BtnClaim", BtnClaim);
  bind.Widget("Window/BtnClaimX2", BtnClaimX2);
  bind.Widget("Window/BtnClaim", RtBtnClaim);
  bind.Widget("Window/TxtCheckInProcess", TxtCheckInProcess);
  bind.Widget("Window/TextComeback", TextComeback);
  bind.Widget("OpenChestEffect", OpenChestEffect);
  bind.Widget("OpenChestEffect/OpenChestEffectParticle", OpenChestEffectParticle);
  Ref<GameObject> chest, days;
  bind.Widget("OpenChestEffect/Chest", chest);
  // The chest's skeleton is added only when the object has none, so binding again does not stack a
  // second. It gets its name and skin here and is initialised in PlayChest.
  if (GameObject* go = chest.Get(); go != nullptr && go->GetComponent<SkeletonGraphic>() == nullptr) {
    auto* skeleton = go->AddComponent<SkeletonGraphic>();
    skeleton->skeletonName = "chest";
    skeleton->initialSkinName = "2";
    skeleton->loop = false;
    go->AddComponent<SkeletonGraphicDrawer>();
    OpenChestAnim = skeleton;
  }
  bind.Widget("Window/Days", days);
  if (GameObject* go = days.Get())
    ScrollRectEnsureVisible = go->GetComponent<::ScrollRectEnsureVisible>() ? go->GetComponent<::ScrollRectEnsureVisible>()
                                                                            : go->AddComponent<::ScrollRectEnsureVisible>();

  // In the order of DailyRewardType, which the cells use as the index. A new type needs an entry
  // here, since a missing one would be a null name in the path below.
  static const std::array<const char*, kDailyRewardTypeCount> kIcons{
      "coin_pile", "gem_pile", "chest_gold", "piece_shield", "piece_helmet", "piece_weapon",
      "piece_armor", "random", "frame_uncommon", "frame_special", "frame_rare"};
  std::array<std::shared_ptr<Sprite>, kDailyRewardTypeCount> icons;
  for (size_t k = 0; k < icons.size(); ++k) icons[k] = Sprite::LoadAsset(std::string("sprites/icons/") + kIcons[k] + ".svg");
  // Days count from 1 in the layout's object names but from 0 in RewardPrefab, so cell "5" lands
  // in slot 4.
  for (int day = 1; day <= DailyRewardRules::kDays; ++day) {
    const std::string path = kCells + std::to_string(day);
    Ref<GameObject> cell;
    bind.Widget(path, cell);
    GameObject* go = cell.Get();
    if (go == nullptr) continue;
    auto* item = go->GetComponent<DailyRewardItemPrefab>() ? go->GetComponent<DailyRewardItemPrefab>()
                                                           : go->AddComponent<DailyRewardItemPrefab>();
    bind.Widget(path + "/TxtDay", item->TxtDay);
    bind.Widget(path + "/TxtQty", item->TxtQty);
    bind.Widget(path + "/Icon", item->Icon);
    bind.Widget(path + "/Mask", item->Mask);
    bind.Widget(path + "/Tick", item->Tick);
    bind.Widget(path + "/Glow", item->Glow);
    bind.Widget(path, item->RectTransform);
    item->SpriteReward = icons;
    RewardPrefab[static_cast<size_t>(day - 1)] = item;
  }
}

// Stops an opening that is still waiting, so a quick reopen does not have two routines changing
// the screens.
void DailyRewardUIController::OnOpen() {
  GameScreen::OnOpen();
  StopRoutine(opening_);
  opening_ = StartRoutine(IOpen());
}

Routine DailyRewardUIController::IOpen() {
  SetActive(OpenChestEffect, false);
  MenuAnim("MainMenuPopdown");
  DataManager* store = DataManager::Instance();
  // Has to come before UpdatePrefabs, which reads the earned flag and the day count; the quest
  // screen uses the same test for a new day.
  if (store->LastOnlineDay != Clock::LocalNow().DayOfYear() || store->DailyQuests.empty()) store->NewDay();

  const AdsManager* ads = AdsManager::Existing();
  const bool videoReady = ads != nullptr && ads->IsReady();
  // Asked once per opening. With a video ready the plain claim button stands 150 to the left,
  // beside the doubled one; without it the button is centred alone.
  if (UIButton* x2 = BtnClaimX2.Get()) x2->gameObject()->SetActive(videoReady);
  if (RectTransform* claim = RtBtnClaim.Get()) claim->SetAnchoredPosition({videoReady ? -150.f : 0.f, kClaimY});

  // The table's texts and icons are filled in at the first opening only. Later openings change
  // just the overlays, through UpdatePrefabs.
  if (!SetupPrefab) {
    for (const Ref<DailyRewardItemPrefab>& cell : RewardPrefab)
      if (DailyRewardItemPrefab* c = cell.Get()) {
        c->SetupData();
        c->ShowLater();
      }
    SetupPrefab = true;
  }
  // The scroll is centred on today's cell a frame after the screen opens, not within the opening
  // call.
  co_await NextFrame();
  UpdatePrefabs();

  UIController* hub = UIController::Existing();
  if (hub == nullptr) co_return;
  DailyQuestUIController* quests = hub->DailyQuestUIController.Get();
  ShopUIController* shop = hub->ShopUIController.Get();
  const bool inventory = hub->InventoryUI && hub->InventoryUI->activeSelf();
  if (Showing(quests) || Showing(shop) || inventory) {
    // Needs no test for being shown, because that screen's OnClose returns at once when it is not
    // open. The shop is switched off directly instead, so its menu button must be given its clicks
    // back by hand.
    if (quests != nullptr) quests->OnClose();
    if (Showing(shop)) {
      shop->gameObject()->SetActive(false);
      if (UIButton* shopButton = hub->btnShop.Get()) shopButton->SuspendClick(false);
    }
    // The equipment screen's way back comes with that screen; its root goes away here.
    if (inventory) hub->InventoryUI->SetActive(false);
    co_await WaitSeconds(0.5);
  }
}

// Sets the whole screen from the store, so it can follow any change. With c at 4, cells 1 to 4 are
// ticked, cell 5 glows, the rest are plain and the text reads 4/30. After a claim c has already
// moved on, so the glow is on the next day while the buttons are dead.
void DailyRewardUIController::UpdatePrefabs() {
  const DataManager* store = DataManager::Instance();
  const int c = DailyRewardRules::ValidDay(store->_DailyRewardDayCount);
  if (DailyRewardItemPrefab* today = RewardPrefab[static_cast<size_t>(c)].Get())
    if (::ScrollRectEnsureVisible* scroll = ScrollRectEnsureVisible.Get())
      if (RectTransform* rect = today->RectTransform.Get()) scroll->CenterOnItem(*rect);
  SetClaimButtons(!store->EarnedDailyReward && !videoPending_);
  SetActive(TextComeback, store->EarnedDailyReward);
  for (int i = 0; i < DailyRewardRules::kDays; ++i) {
    DailyRewardItemPrefab* cell = RewardPrefab[static_cast<size_t>(i)].Get();
    if (cell == nullptr) continue;
    // The days after today are cleared too, so a new cycle starts without the old ticks.
    if (i < c)
      cell->ShowClaimed(true);
    else if (i == c)
      cell->ShowToday();
    else
      cell->ShowLater();
  }
  if (Text* t = TxtCheckInProcess.Get()) t->SetText("Check-in progress: " + std::to_string(c) + "/30");
}

// Changes the look and the clicks of both buttons together. OnClaim does not test videoPending_,
// so it is the suspended click that holds the plain claim back during a video.
void DailyRewardUIController::SetClaimButtons(bool live) {
  for (const Ref<UIButton>& button : {BtnClaim, BtnClaimX2})
    if (UIButton* b = button.Get()) {
      live ? b->OnEnableButton() : b->OnDisableButton();
      b->SuspendClick(!live);
    }
}

void DailyRewardUIController::OnClaimNormal() { OnClaim(false); }

void DailyRewardUIController::OnClaimX2() {
  // With no ads manager the method leaves before the flag is set, so the buttons stay usable.
  if (DataManager::Instance()->EarnedDailyReward || videoPending_) return;
  AdsManager* ads = AdsManager::Existing();
  if (ads == nullptr) return;
  // Nothing can be claimed a second way while the video is up.
  videoPending_ = true;
  SetClaimButtons(false);
  ads->ShowRewardVideo(AdRewardType::DailyRewardX2);
}

void DailyRewardUIController::OnClaimX2Done() {
  // Cleared before the claim because OnClaim can return early, and a flag left set would keep both
  // buttons dead at every later refresh.
  videoPending_ = false;
  OnClaim(true);
}

void DailyRewardUIController::PayAdReward(const Reward& reward) {
  if (reward.type == AdRewardType::DailyRewardX2) OnClaimX2Done();
}

// The video ended without a reward: the flag is dropped and the buttons come back through
// UpdatePrefabs, if today's reward is still unearned. Other reward types are ignored.
void DailyRewardUIController::AdRewardNotPaid(AdRewardType type) {
  if (type != AdRewardType::DailyRewardX2) return;
  videoPending_ = false;
  UpdatePrefabs();
}

DrawRandom& DailyRewardUIController::Random() const {
  // One wrapper around the shared generator, built at first use; a generator set in `random` takes
  // its place, which makes the draws repeatable.
  static DrawRandom shared(::Random::Shared());
  return random != nullptr ? *random : shared;
}

void DailyRewardUIController::OnClaim(bool doubled) {
  DataManager* store = DataManager::Instance();
  // Once a day: a second tap, a late video or a stray call finds today's reward earned.
  if (store->EarnedDailyReward) return;
  const int c = DailyRewardRules::ValidDay(store->_DailyRewardDayCount);
  const auto& days = GamePlayResource::Instance()->DataDailyReward.DailyRewardBase;
  // c counts from 0, so it must be below the table's size. Nothing is recorded on this path, and
  // the day stays unearned.
  if (c >= static_cast<int>(days.size())) {
    Log::Warning("Daily reward: the table has no day " + std::to_string(c + 1) + "; nothing is claimed");
    return;
  }
  const DailyRewardItem& day = days[static_cast<size_t>(c)];
  // Drawn once and kept in the member, because for a chest day HandOut runs later and has to pay
  // this very draw.
  prepared_ = DailyRewardRules::Prepare(day, doubled, GamePlayResource::Instance()->DataItemInventory, Random());
  if (day.Type == DailyRewardType::GoldChest) {
    PlayChest();
    const Ref<DailyRewardUIController> self(this);
    // Only the popup waits for the animation. The day is recorded right below without waiting, so
    // a tap during the chest finds the reward earned.
    DelayedCalls::After(this, kChestRewardDelay, [self] {
      if (DailyRewardUIController* screen = self.Get()) screen->HandOut();
    });
  } else {
    HandOut();
  }
  store->_DailyRewardDayCount = DailyRewardRules::NextDay(c);
  store->EarnedDailyReward = true;
  store->CheckQuestAndIncrease("DAILY_LOGIN", 1);
  UpdatePrefabs();
}

// Decoration only: if the skeleton cannot be initialised it returns, and the reward still comes
// from the delayed call in OnClaim.
void DailyRewardUIController::PlayChest() {
  SetActive(OpenChestEffect, true);
  SkeletonGraphic* chest = OpenChestAnim.Get();
  if (chest == nullptr || !chest->Initialize() || chest->state() == nullptr) return;
  // The listener stays on the animation state, so it is added once; adding it at each opening
  // would pile up handlers. It turns the particles on at the animation's "onfx" event.
  if (!chestListening_) {
    const Ref<GameObject> particle = OpenChestEffectParticle;
    chest->state()->AddEventListener([particle](TrackEntry&, const Event& e) {
      if (e.data != nullptr && e.name() == "onfx") SetActive(particle, true);
    });
    chestListening_ = true;
  }
  // Skin, pose and tracks are reset before playing, so a chest left open by an earlier run starts
  // from its setup pose.
  chest->skeleton()->SetSkin("2");
  chest->skeleton()->SetToSetupPose();
  chest->state()->ClearTracks();
  chest->state()->SetAnimation(0, "open", false);
}

void DailyRewardUIController::HandOut() {
  UIController* hub = UIController::Existing();
  if (hub != nullptr)
    if (UIButton* badge = hub->btnDailyReward.Get()) badge->HideNotification();
  // Both objects are switched off, the particles on their own too, so the next chest waits for its
  // event before showing them.
  SetActive(OpenChestEffect, false);
  SetActive(OpenChestEffectParticle, false);
  DataManager::Instance()->claimQuest = true;
  RewardPopup::Show(prepared_.reward);
}

void DailyRewardUIController::OnClose() {
  if (!IsOpen()) return;
  GameScreen::OnClose();
}

// Puts the menu's badge back if the player left without claiming. The hub's next step runs after
// either outcome, so closing the screen does not stop the chain.
void DailyRewardUIController::OnClosed() {
  GameScreen::OnClosed();
  UIController* hub = UIController::Existing();
  if (hub == nullptr) return;
  if (!DataManager::Instance()->EarnedDailyReward)
    if (UIButton* badge = hub->btnDailyReward.Get()) badge->ShowNotification();
  hub->ChainAfterDailyReward();
}
