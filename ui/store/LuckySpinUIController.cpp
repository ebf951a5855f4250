/*
 * Shows the day's prizes on the wheel, offers the ways to spin that apply now, and pays the drawn
 * slot. IOpen fills the slots and the running totals the draw needs, then CheckButtons picks the
 * buttons. A free spin, a watched video or gems are settled first and then meet in OnRolling,
 * which starts the turn or pays at once if the wheel cannot turn. IStartWheel draws, turns, pays
 * through GetReward and calls CheckButtons again. spinning_ blocks new spins and the close
 * meanwhile, and priceCost is both the price shown and the price charged.
 */
#include "ui/store/LuckySpinUIController.h"

#include <cmath>
#include <string>

#include "data/Constants.h"
#include "data/LuckySpinPrizeTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/sys/SaturatingMath.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "services/SoundController.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "store/DrawRandom.h"
#include "ui/CountdownText.h"
#include "ui/RewardUIController.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/BuyGemUIController.h"

namespace {

// Prize icons by prize type: coin, gem, piece, spin, nothing, piggy gems, mana skill.
constexpr const char* kIconAssets[kLuckySpinPrizeTypeCount] = {
    "sprites/icons/coin.svg",       "sprites/icons/gem.svg",         "sprites/icons/piece_weapon.svg",
    "sprites/icons/wheel.svg",      "sprites/icons/no_reward.svg",   "sprites/icons/piggy_bank.svg",
    "sprites/icons/skill_lightning.svg"};
// Must equal the number of arguments SetUpEventSkill takes, since GetReward passes one array
// element for each.
constexpr int kManaSkillKinds = 6;

void Show(const Ref<UIButton>& button, bool shown) {
  if (UIButton* b = button.Get()) b->gameObject()->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

// The label's parent is the frame, so switching it hides the label and its surroundings together;
// null when the label is unbound or has no parent.
GameObject* TimeLeftFrame(const Ref<Text>& timeLeft) {
  Text* t = timeLeft.Get();
  Transform* parent = t != nullptr ? t->transform()->parent() : nullptr;
  return parent != nullptr ? parent->gameObject() : nullptr;
}

// "x" + the amount, appended: GCC 12 reports a false overlap in that operator+ in Release.
std::string Times(int qty) {
  std::string text = "x";
  text += std::to_string(qty);
  return text;
}

RewardUIController* RewardPopup() {
  UIController* hub = UIController::Existing();
  return hub != nullptr ? hub->RewardUIController.Get() : nullptr;
}

}  // namespace

void LuckySpinUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Button("Window/BtnClose", &LuckySpinUIController::OnClose);
  bind.Widget("Window/BtnClose", BtnClose);
  bind.Widget("Window/WheelZone/WheelShadow", WheelShadow);
  bind.Widget("Window/WheelZone/Wheel", Wheel);
  for (int i = 0; i < kSlots; ++i) {
    const std::string slot = "Window/WheelZone/Wheel/Slot" + std::to_string(i) + "/";
    bind.Widget(slot + "Icon", ImgItems[static_cast<size_t>(i)]);
    bind.Widget(slot + "TxtQty", TxtItems[static_cast<size_t>(i)]);
  }
  bind.Button("Window/Side/BtnRollFree", &LuckySpinUIController::OnRollingFree);
  bind.Button("Window/Side/BtnRollAd", &LuckySpinUIController::OnRollingAd);
  bind.Button("Window/Side/BtnRollGem", &LuckySpinUIController::OnRollingGem);
  // Both gem buttons share one handler. They differ only in when CheckButtons shows them: the
  // first beside the video button, the second alone.
  bind.Button("Window/Side/BtnRollGem2", &LuckySpinUIController::OnRollingGem);
  bind.Widget("Window/Side/BtnRollFree", BtnRollFree);
  bind.Widget("Window/Side/BtnRollAd", BtnRollAd);
  bind.Widget("Window/Side/BtnRollGem", BtnRollGem);
  bind.Widget("Window/Side/BtnRollGem2", BtnRollGem2);
  bind.Widget("Window/Side/BtnRollFree/Text", TxtSpinFree);
  bind.Widget("Window/Side/BtnRollGem/Text", TxtGemCost);
  bind.Widget("Window/Side/BtnRollGem2/Text", TxtGemCost2);
  bind.Widget("Window/Side/TimeLeft/TxtTimeLeft", TxtTimeLeft);
}

void LuckySpinUIController::Awake() {
  GameScreen::Awake();
  fullScreen = true;
  hideState = "PopdownGacha";
  hideSeconds = 0.7;
  LuckySpinItemData = LuckySpinPrizeTable::BuiltIn();
  Icons.clear();
  // IOpen uses the prize type as an index into Icons, so the order of kIconAssets has to follow
  // the enum.
  for (const char* asset : kIconAssets) Icons.push_back(Sprite::LoadAsset(asset));
}

// A source set in `random` wins; otherwise one wrapper around the game's shared generator is made
// on first use and kept for later draws.
DrawRandom& LuckySpinUIController::Random() {
  static DrawRandom shared(::Random::Shared());
  return random != nullptr ? *random : shared;
}

// ---------------------------------------------------------------- opening and buttons

void LuckySpinUIController::OnOpen() {
  GameScreen::OnOpen();
  StartRoutine(IOpen());
}

Routine LuckySpinUIController::IOpen() {
  const DataManager* store = DataManager::Instance();
  listChance = LuckySpin::RunningTotals(LuckySpinItemData, store->ListLSItem);
  LSItems.clear();
  for (int i = 0; i < kSlots; ++i) {
    // A day's list shorter than the wheel, or an index outside the table, gives the slot a default
    // prize, so LSItems still gets one entry for each slot.
    const int index = i < static_cast<int>(store->ListLSItem.size()) ? store->ListLSItem[static_cast<size_t>(i)] : -1;
    const bool known = index >= 0 && index < static_cast<int>(LuckySpinItemData.size());
    const LuckySpinItem prize = known ? LuckySpinItemData[static_cast<size_t>(index)] : LuckySpinItem{};
    const auto type = static_cast<size_t>(prize.PrizeType);
    if (Image* icon = ImgItems[static_cast<size_t>(i)].Get(); icon != nullptr && type < Icons.size())
      icon->SetSprite(Icons[type]);
    SetText(TxtItems[static_cast<size_t>(i)], prize.PrizeType == LuckySpinPrizeType::NoReward ? "" : Times(prize.Qty));
    LSItems.push_back(prize);
  }
  const AdsManager* ads = AdsManager::Existing();
  // Read once per opening: an ad that becomes ready later does not bring up the video button until
  // the wheel is opened again.
  AdsReady = ads != nullptr && ads->IsReady();
  co_await NextFrame();
  // A spin may have begun during the frame waited; its hidden buttons must not come back while the
  // wheel turns.
  if (!spinning_) CheckButtons();
}

void LuckySpinUIController::HideSpinButtons() {
  for (const Ref<UIButton>* b : {&BtnRollFree, &BtnRollAd, &BtnRollGem, &BtnRollGem2}) Show(*b, false);
}

void LuckySpinUIController::SetPriceTexts() {
  SetText(TxtGemCost, std::to_string(priceCost));
  SetText(TxtGemCost2, std::to_string(priceCost));
}

// Everything is hidden first, then one case is shown, in order of preference: banked free spins,
// then the lone gem button while the video cools down or no ad is ready, then video and gems side
// by side.
void LuckySpinUIController::CheckButtons() {
  HideSpinButtons();
  if (GameObject* frame = TimeLeftFrame(TxtTimeLeft)) frame->SetActive(false);
  // A countdown left from an earlier call would run beside the new one and keep rewriting the
  // price, so it is stopped before any case is chosen.
  if (CUpdateTime) StopRoutine(CUpdateTime);
  CUpdateTime = {};
  const DataManager* store = DataManager::Instance();
  if (store->FreeLuckySpinCount > 0) {
    Show(BtnRollFree, true);
    std::string label = "Free";
    // The count shows from two upwards: 1 banked spin reads "Free", 3 read "Free (3)".
    if (store->FreeLuckySpinCount >= 2) label.append(" (").append(std::to_string(store->FreeLuckySpinCount)).append(")");
    SetText(TxtSpinFree, label);
    return;
  }
  if (store->LuckySpinTime > 0 || !AdsReady) {
    Show(BtnRollGem2, true);
    // With no ad ready there is no video to wait for, so the price stays at the lowest and no
    // countdown runs, even if LuckySpinTime is above 0.
    if (!AdsReady) {
      priceCost = LuckySpin::kLowestGemPrice;
      SetPriceTexts();
      return;
    }
    if (GameObject* frame = TimeLeftFrame(TxtTimeLeft)) frame->SetActive(true);
    CUpdateTime = StartRoutine(IUpdateTime());
    return;
  }
  Show(BtnRollAd, true);
  Show(BtnRollGem, true);
  priceCost = LuckySpin::kLowestGemPrice;
  SetPriceTexts();
}

// Each second the gem price is worked out anew from the seconds left, so what OnRollingGem charges
// follows the label. At 0 the loop ends and CheckButtons chooses the buttons afresh.
Routine LuckySpinUIController::IUpdateTime() {
  for (;;) {
    const int s = DataManager::Instance()->LuckySpinTime;
    priceCost = LuckySpin::GemPrice(s);
    SetPriceTexts();
    SetText(TxtTimeLeft, CountdownText::Short(s));
    if (s <= 0) break;
    co_await WaitSeconds(1);
  }
  // CheckButtons stops the running countdown, which is this routine: it is forgotten first.
  CUpdateTime = {};
  CheckButtons();
}

// ---------------------------------------------------------------- the three ways to spin

void LuckySpinUIController::OnRollingFree() {
  DataManager* store = DataManager::Instance();
  if (spinning_ || store->FreeLuckySpinCount <= 0) return;
  // The spin is taken from the bank before the wheel turns, so the count is already right when
  // CheckButtons reads it after the stop.
  store->FreeLuckySpinCount -= 1;
  OnRolling();
}

void LuckySpinUIController::OnRollingAd() {
  if (spinning_) return;
  if (AdsManager* ads = AdsManager::Existing()) ads->ShowRewardVideo(AdRewardType::LuckyWheelSpin);
}

void LuckySpinUIController::PayAdReward(const Reward& /*reward*/) { OnDoneRollingAd(); }

void LuckySpinUIController::OnDoneRollingAd() {
  // The cooldown starts when the video is paid, not when the wheel stops, so the time spent
  // turning counts towards it.
  DataManager::Instance()->LuckySpinTime = Constants::FREE_SPIN_TIME;
  Services::Get().Events().LogEvent("UsingLuckySpin", "type", "WatchAd");
  OnRolling();
}

void LuckySpinUIController::OnRollingGem() {
  if (spinning_) return;
  DataManager* store = DataManager::Instance();
  if (store->Gem < priceCost) {
    UIController* hub = UIController::Existing();
    // The gem window is given the full price of the spin, not the gems still lacking: with 20 gems
    // and a price of 50 it receives 50.
    if (::BuyGemUIController* gems = hub != nullptr ? hub->BuyGemUIController.Get() : nullptr) gems->OnOpen(priceCost);
    return;
  }
  store->Gem_(store->Gem - priceCost);
  Services::Get().Events().LogEvent("UsingLuckySpin", "type", "UsingGem");
  store->CheckQuestAndIncrease("USE_GEM_TO_GACHA_2", 1);
  OnRolling();
}

// Callers have already settled the cost, so each path must end in a prize draw. The two immediate
// paths leave drawnSlot_ alone, which keeps the slot of the turning or last turned wheel.
void LuckySpinUIController::OnRolling() {
  if (spinning_) {
    // A second pay-out while the wheel turns is one spin too many: it is paid at once.
    Log::Warning("Lucky wheel: a spin was paid while the wheel turned; its prize is drawn and paid at once");
    GetReward(GetRandomItem());
    return;
  }
  if (!gameObject()->activeInHierarchy()) {
    Log::Warning("Lucky wheel: a spin was paid while the wheel is hidden; its prize is paid at once");
    GetReward(GetRandomItem());
    return;
  }
  CStartWheel = StartRoutine(IStartWheel());
}

int LuckySpinUIController::GetRandomItem() { return LuckySpin::DrawSlot(listChance, Random()); }

// ---------------------------------------------------------------- the spin

void LuckySpinUIController::SetWheelRotation(float degrees) {
  // Clockwise, kept within one turn so the angle stays exact in 32 bits.
  const float angle = -std::fmod(degrees, 360.f);
  // The shadow gets the same angle as the wheel. After 765 degrees the remainder is 45, so both
  // stand at -45.
  if (Transform* t = Wheel.Get()) t->SetLocalRotation(angle);
  if (Transform* t = WheelShadow.Get()) t->SetLocalRotation(angle);
}

Routine LuckySpinUIController::IStartWheel() {
  spinning_ = true;
  // The close waits for the prize: a paid spin always pays.
  if (UIButton* close = BtnClose.Get()) close->SuspendClick(true);
  HideSpinButtons();
  if (SoundController* sound = SoundController::Existing()) sound->PlaySound("gacha");
  // The slot is settled before any movement; the plan is built around it, and the animation has no
  // say in the prize.
  const int g = GetRandomItem();
  drawnSlot_ = g;
  const LuckySpin::Plan plan = LuckySpin::PlanSpin(g, rollSpeed, minSpeed, Random());
  // The wheel goes back to zero because the angles set below are counted from there, not from
  // where the last spin stopped.
  SetWheelRotation(0);
  float elapsed = 0;
  tempSpeed = plan.startSpeed;
  while (elapsed < plan.Seconds()) {
    co_await NextFrame();
    elapsed += Time::deltaTime();
    tempSpeed = plan.SpeedAt(elapsed);
    SetWheelRotation(plan.TurnedAt(elapsed));
  }
  tempSpeed = 0;
  // The last frame usually runs past the planned end, such as 4.01 s for a plan of 4 s, so the
  // exact final angle is set here.
  SetWheelRotation(plan.degrees);
  if (SoundController* sound = SoundController::Existing()) sound->PlaySound("spinComplete");
  spinning_ = false;
  CStartWheel = {};
  if (UIButton* close = BtnClose.Get()) close->SuspendClick(false);
  GetReward(g);
  // Comes after the prize is paid because a spin prize raises the free count: from 0 banked, a
  // prize of 2 brings up "Free (2)".
  CheckButtons();
}

// A slot leads to a table row through the player's list for the day. Coins, gems, pieces and mana
// skills are handed to the reward popup; spins and piggy gems go straight into the player's data
// and need no popup.
void LuckySpinUIController::GetReward(int slot) {
  DataManager* store = DataManager::Instance();
  const int index = slot >= 0 && slot < static_cast<int>(store->ListLSItem.size()) ? store->ListLSItem[static_cast<size_t>(slot)] : -1;
  if (index < 0 || index >= static_cast<int>(LuckySpinItemData.size())) {
    Log::Warning(Log::Line("Lucky wheel: slot ", slot, " holds no prize of the table; nothing is paid"));
    return;
  }
  const LuckySpinItem& prize = LuckySpinItemData[static_cast<size_t>(index)];
  const int q = prize.Qty;
  RewardUIController* popup = RewardPopup();
  switch (prize.PrizeType) {
    case LuckySpinPrizeType::Coin:
      if (popup != nullptr) popup->SetupEvent(q, 0, 0, 0, 0, 0, {});
      break;
    case LuckySpinPrizeType::Gem:
      if (popup != nullptr) popup->SetupEvent(0, q, 0, 0, 0, 0, {});
      break;
    case LuckySpinPrizeType::Piece: {
      std::array<int, 4> pieces{};
      // One of the four kinds, picked evenly by index, gets the whole quantity: a prize of 3 may
      // become 0, 0, 3, 0.
      pieces[static_cast<size_t>(Random().Range(0, 4))] = q;
      if (popup != nullptr) popup->SetupEvent(0, 0, pieces[0], pieces[1], pieces[2], pieces[3], {});
      break;
    }
    case LuckySpinPrizeType::Spin:
      // The sum stops at the integer limit instead of wrapping to a negative count, which would
      // hide the free button.
      store->FreeLuckySpinCount = SaturatingMath::Add(store->FreeLuckySpinCount, q);
      break;
    case LuckySpinPrizeType::NoReward: break;
    case LuckySpinPrizeType::GemPiggy:
      store->PiggyBankData.GemCollectedInGame = SaturatingMath::Add(store->PiggyBankData.GemCollectedInGame, q);
      if (UIController* hub = UIController::Existing()) hub->CheckPigData(false);
      break;
    case LuckySpinPrizeType::ManaSkill: {
      std::array<int, kManaSkillKinds> skills{};
      // As with pieces, a single kind takes the full quantity and the other five stay 0.
      skills[static_cast<size_t>(Random().Range(0, kManaSkillKinds))] = q;
      if (popup != nullptr) popup->SetUpEventSkill(skills[0], skills[1], skills[2], skills[3], skills[4], skills[5]);
      break;
    }
  }
  // Only the four prize types that go through the popup are reported; the other three are complete
  // without it.
  if (popup == nullptr && prize.PrizeType != LuckySpinPrizeType::Spin && prize.PrizeType != LuckySpinPrizeType::NoReward &&
      prize.PrizeType != LuckySpinPrizeType::GemPiggy)
    Log::Error("Lucky wheel: no reward popup in the scene; the prize '" + prize.Name + "' is not shown");
}

// ---------------------------------------------------------------- closing

void LuckySpinUIController::OnClose() {
  // Backs up the suspended close button, since a close can also be asked for by calling this
  // method directly.
  if (spinning_) {
    Log::Debug("Lucky wheel: the close waits until the wheel stops");
    return;
  }
  GameScreen::OnClose();
}

void LuckySpinUIController::OnClosed() {
  GameScreen::OnClosed();
  // The countdown must not go on updating a closed screen; the next opening starts a new one
  // through CheckButtons if it is still needed.
  if (CUpdateTime) StopRoutine(CUpdateTime);
  CUpdateTime = {};
  if (UIController* hub = UIController::Existing()) hub->CheckLuckySpin();
}
