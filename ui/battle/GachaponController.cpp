/*
 * Runs a wheel of prizes from opening to the next stage. OnEnable generates the prizes, fills the
 * slots and starts the first spin after a short delay. IStartWheel then draws a slot, turns the
 * wheel to it, pays the prize, updates the prizes and ends in ShowOffer, whose buttons lead back
 * to OnRolling. The angle turned_ and the spin number rollCount tie these steps together. Once
 * closing_ is set, new spins and the Next button are refused, and the next stage starts from
 * OnClosed.
 */
#include "ui/battle/GachaponController.h"

#include <cmath>
#include <string>

#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "services/SoundController.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/battle/GachaItem.h"
#include "ui/equipment/SkillShopPayments.h"

namespace {
// IGrow changes the scale by 1 per second, so reaching 1.1 takes about a tenth of a second, and
// the way back as long.
constexpr float kGrowTo = 1.1f;
// Starting speeds by the slot drawn (degrees per second, the upper bound excluded).
constexpr int kStartSpeed[RewardWheelPrizes::kSlots][2] = {{810, 825}, {780, 795}, {755, 770}, {725, 740}, {695, 710}};

void Sound(const char* name) {
  if (SoundController* sound = SoundController::Existing()) sound->PlaySound(name);
}

// The stored flag names the old mode, so this is its inverse. It selects both the offers and the
// gem prices.
bool NewMode() { return !DataManager::Instance()->UseGachaOld(); }
}  // namespace

void GachaponController::Bind(ScreenBinder& bind) {
  hideState.clear();
  hideTrigger = "down";
  hideSeconds = 0.5;
  bind.Widget("GachaGO", GachaGO);
  bind.Widget("NormalPassGO", NormalPassGO);
  bind.Widget("GachaGO/WheelShadow", WheelShadow);
  bind.Widget("GachaGO/Wheel", Wheel);
  bind.Widget("GachaGO/Chot", Chot);
  bind.Widget("GachaGO/Counters", counters_);
  bind.Widget("GachaGO/Counters/Gold/TxtGold", TxtGold);
  bind.Widget("GachaGO/Counters/Gem/TxtGem", TxtGem);
  bind.Widget("GachaGO/Item", itemTemplate_);
  // Cleared so that binding again does not append a second set. Slots are added in index order
  // because position i here is matched with prize i.
  ListGachaItemSlot.clear();
  for (int i = 0; i < RewardWheelPrizes::kSlots; ++i) {
    Ref<Transform> slot;
    bind.Widget("GachaGO/Wheel/Slot" + std::to_string(i), slot);
    ListGachaItemSlot.push_back(slot);
  }
  bind.Button("GachaGO/Buttons/BtnRollFree", &GachaponController::OnRolling);
  bind.Button("GachaGO/Buttons/BtnRollAd", &GachaponController::OnRollingAd);
  bind.Button("GachaGO/Buttons/BtnRollGem", &GachaponController::OnRollingGem);
  bind.Button("GachaGO/Buttons/BtnRollGem2", &GachaponController::OnRollingGem);
  bind.Button("GachaGO/BtnNextLevel", &GachaponController::OnBtnNextLevelClick);
  bind.Widget("GachaGO/Buttons/BtnRollFree", BtnRollFree);
  bind.Widget("GachaGO/Buttons/BtnRollAd", BtnRollAd);
  bind.Widget("GachaGO/Buttons/BtnRollGem", BtnRollGem);
  bind.Widget("GachaGO/Buttons/BtnRollGem2", BtnRollGem2);
  bind.Widget("GachaGO/BtnNextLevel", BtnNextLevel);
  bind.Widget("GachaGO/Buttons/BtnRollGem/TxtGemUse", TxtGemUse);
  bind.Widget("GachaGO/Buttons/BtnRollGem2/TxtGemUse", TxtGemUse2);
  // The view is added to the template before any copying, since AddItemToList expects to find a
  // GachaItem on each copy.
  if (GameObject* item = itemTemplate_.Get()) {
    auto* view = item->AddComponent<GachaItem>();
    if (Transform* icon = item->transform()->Find("Icon")) view->Img = icon->gameObject()->GetComponent<::Image>();
    if (Transform* txt = item->transform()->Find("Txt")) view->text = txt->gameObject()->GetComponent<Text>();
    if (Transform* fx = item->transform()->Find("ChangeEffect")) view->ChangeEffect = fx->gameObject();
    item->SetActive(false);
  }
}

// ---------------------------------------------------------------- opening

void GachaponController::OnEnable() {
  closing_ = false;
  nextDue_ = false;
  won_ = -1;
  if (GameObject* counters = counters_.Get()) counters->SetActive(false);
  if (UIButton* next = BtnNextLevel.Get()) next->SuspendClick(false);
  DataManager* store = DataManager::Instance();
  GameplayController* battle = GameplayController::Existing();
  const int stage = battle != nullptr ? battle->currentStage : 0;
  // Reaching stage 7 switches to the old mode, and nothing in this class switches back. It happens
  // before the first spin because the offers and prices read the flag.
  if (stage == 7 && !store->UseGachaOld()) store->UseGachaOld(true);
  PickedGachaItem = {};
  haveRareItem = gotRareItem = false;
  for (const Ref<UIButton>* b : {&BtnRollAd, &BtnRollGem, &BtnRollGem2, &BtnRollFree}) ShowButton(*b, false);
  // Without a battle the stage counts as 0, which is even, so the interstitial is requested then
  // as well.
  if (stage % 2 == 0) store->ShowInterstitial();
  if (GameObject* wheel = GachaGO.Get()) wheel->SetActive(true);
  if (GameObject* pass = NormalPassGO.Get()) pass->SetActive(false);
  ShowButton(BtnNextLevel, false);
  rollCount = 1;
  Prizes.Generate(battle != nullptr ? battle->currentIngameGold : 0);
  // Returns the wheel to angle zero before the slots are filled, as the angle of each new item is
  // worked out from turned_.
  TurnWheel(-turned_);
  AddItemToList(false);
  // The delayed call holds a Ref instead of a bare pointer, so it can tell when the screen is gone
  // by the time it fires.
  const Ref<GachaponController> self(this);
  DelayedCalls::After(
      this, kCountersSeconds,
      [self] {
        GachaponController* screen = self.Get();
        if (screen == nullptr || screen->closing_) return;
        screen->RefreshCounters();
        if (GameObject* counters = screen->counters_.Get()) counters->SetActive(true);
        screen->OnRolling();
      },
      TimeMode::Scaled);
}

void GachaponController::RefreshCounters() {
  DataManager* store = DataManager::Instance();
  // The gem counter adds the stored and the in-game gems, widened to 64 bits first so the sum
  // cannot overflow an int. The gold counter shows in-game gold alone.
  if (Text* gem = TxtGem.Get()) gem->SetText(Constants::FormatNum(static_cast<int64_t>(store->Gem) + store->InGameGem()));
  if (Text* gold = TxtGold.Get()) gold->SetText(Constants::FormatNum(store->InGameGold()));
}

// Replaces the contents of the slots with fresh copies showing the current prizes. With change
// set, each new item also shows its effect and plays the growth animation.
void GachaponController::AddItemToList(bool change) {
  ChooseListGachaItem.clear();
  GameObject* original = itemTemplate_.Get();
  for (int i = 0; i < RewardWheelPrizes::kSlots && i < static_cast<int>(ListGachaItemSlot.size()); ++i) {
    Transform* slot = ListGachaItemSlot[static_cast<size_t>(i)].Get();
    if (slot == nullptr || original == nullptr) continue;
    for (int c = slot->childCount() - 1; c >= 0; --c) Object::Destroy(slot->GetChild(c)->gameObject());
    GameObject* go = GameObject::Instantiate(original, slot);
    go->name = "Item";
    go->SetActive(true);
    auto* item = go->GetComponent<GachaItem>();
    if (item == nullptr) continue;
    item->Show(Prizes.Type(i), Prizes.Amount(i));
    // Has to follow Show, which sets the general piece icon.
    if (Prizes.Type(i) == GachaItemType::material) item->SetMaterialSprite(Prizes.leastCategory);
    // The slot's prize stands upright whichever way the wheel has turned.
    go->transform()->SetLocalRotation(turned_ - static_cast<float>(i) * kSlotDegrees);
    if (change) {
      if (GameObject* effect = item->ChangeEffect.Get()) effect->SetActive(true);
      StartRoutine(IGrow(Ref<GachaItem>(item)));
    }
    ChooseListGachaItem.push_back(item);
  }
}

// Takes a Ref because the item may be destroyed while the routine waits for a frame. The scale
// keeps counting without it, so the routine still ends.
Routine GachaponController::IGrow(Ref<GachaItem> item) {
  float scale = 1.f;
  while (scale < kGrowTo) {
    co_await NextFrame();
    scale += Time::deltaTime();
    if (GachaItem* i = item.Get()) i->transform()->SetLocalScale({scale, scale});
  }
  while (scale > 1.f) {
    co_await NextFrame();
    scale -= Time::deltaTime();
    if (GachaItem* i = item.Get()) i->transform()->SetLocalScale({scale, scale});
  }
  // The last step can fall a little below 1, so the exact scale is set here.
  if (GachaItem* i = item.Get()) {
    i->transform()->SetLocalScale({1, 1});
    if (GameObject* effect = i->ChangeEffect.Get()) effect->SetActive(false);
  }
}

// ---------------------------------------------------------------- a spin

void GachaponController::OnRolling() {
  if (closing_) return;
  // Two spins running together would both move turned_ and both pay a prize.
  StopRoutine(CStartWheel);
  CStartWheel = StartRoutine(IStartWheel());
}

// Adds to a running total that is not wrapped at 360, since a spin measures its whole path over
// several laps. Passing -turned_ brings the wheel back to zero.
void GachaponController::TurnWheel(float degrees) {
  turned_ += degrees;
  // Clockwise: the scene's rotation counts counter-clockwise.
  for (const Ref<Transform>* t : {&Wheel, &WheelShadow})
    if (Transform* tr = t->Get()) tr->SetLocalRotation(-turned_);
}

// The double fmod brings a negative angle into the range from 0 up to 360. With five slots of 72
// degrees, 350 divides to 4.86 and rounds to 5, and the final modulo makes that slot 0.
int GachaponController::SlotUnderPointer() const {
  const float turn = std::fmod(std::fmod(turned_, 360.f) + 360.f, 360.f);
  return static_cast<int>(std::lround(turn / kSlotDegrees)) % RewardWheelPrizes::kSlots;
}

void GachaponController::ShowNext() {
  if (closing_) return;
  ShowButton(BtnNextLevel, true);
}

// Plays one whole spin as a routine: draw, turn, pay, change the prizes, then offer the next spin.
// Anything looked up before a wait may be gone after it, so the hero and the item views are
// fetched again when needed.
Routine GachaponController::IStartWheel() {
  DelayedCalls::Kill(TShowBtnNextLevel);
  nextDue_ = false;
  const Ref<GachaponController> self(this);
  TShowBtnNextLevel = DelayedCalls::After(this, rollCount >= 4 ? 0.0 : kNextDuringSpinSeconds, [self] {
    GachaponController* screen = self.Get();
    if (screen == nullptr) return;
    // Next waits for the wheel to stand still.
    screen->nextDue_ = true;
    // If the wheel is still turning, nextDue_ stays set and the button is shown when the wheel
    // stops.
    if (!screen->isRolling) screen->ShowNext();
  });
  isrolling = true;
  for (const Ref<UIButton>* b : {&BtnRollAd, &BtnRollGem, &BtnRollGem2, &BtnNextLevel, &BtnRollFree}) ShowButton(*b, false);
  for (const Ref<UIButton>* b : {&BtnRollGem, &BtnRollGem2})
    if (UIButton* button = b->Get()) {
      button->OnEnableButton();
      button->SuspendClick(false);
    }
  PlayerController* hero = PlayerController::Existing();
  if (hero != nullptr)
    if (GameObject* effect = hero->GachaEffect.Get()) effect->SetActive(false);
  Sound("gacha");
  Services::Get().Events().LogEvent("Gacha" + std::to_string(rollCount));

  // The winner is drawn before the wheel moves, and the motion is then fitted to it. The slot also
  // picks the range of starting speeds.
  const int won = Prizes.Draw();
  won_ = won;
  GachaItemType = Prizes.Type(won);
  tempSpeed = static_cast<float>(Random::Range(kStartSpeed[won][0], kStartSpeed[won][1]));
  // Starts from zero so that turned_ can be compared directly with the total turn below.
  TurnWheel(-turned_);
  // The braking that brings this speed to rest with slot `won` under the pointer: the free
  // turn rounded down to the last whole lap that ends there.
  const float freeTurn = (tempSpeed * tempSpeed - minSpeed * minSpeed) / (2.f * rollSpeed);
  // Example with slot 1, speed 785, rollSpeed 100 and minSpeed 10: the free turn is about 3081
  // degrees and the slot lies at 72, so 8 whole laps fit. The total is 2952 degrees and the
  // braking comes to about 104.4.
  const float slotAt = static_cast<float>(won) * kSlotDegrees;
  const float laps = std::max(0.f, std::floor((freeTurn - slotAt) / 360.f));
  // With no laps and slot 0 the total would be zero and the braking below would divide by it, so
  // one full lap is added.
  const float total = laps * 360.f + slotAt + (laps == 0.f && slotAt == 0.f ? 360.f : 0.f);
  // Follows from constant braking, where the drop in squared speed equals twice the braking times
  // the distance.
  const float braking = (tempSpeed * tempSpeed - minSpeed * minSpeed) / (2.f * total);
  isRolling = true;
  while (tempSpeed > minSpeed) {
    co_await NextFrame();
    const float dt = Time::deltaTime();
    // Each frame moves at the speed it began with, which runs slightly ahead of the exact curve,
    // so the step is capped at what remains of the total.
    TurnWheel(std::min(dt * tempSpeed, total - turned_));
    tempSpeed -= dt * braking;
  }
  // Covers any remainder left when the speed reaches minSpeed, so the wheel stops at the drawn
  // slot whatever the frame rate.
  TurnWheel(total - turned_);
  tempSpeed = 0.f;
  isRolling = false;
  Sound("spinComplete");
  if (nextDue_) ShowNext();

  const int amount = Prizes.Amount(won);
  const ::GachaItemType type = Prizes.Type(won);
  // Gold and gems are left out of the picked list. Other prizes are summed by type, so attack 10
  // won twice is one entry of 20.
  if (type != GachaItemType::gold && type != GachaItemType::gem) {
    if (auto* picked = PickedGachaItem.GetRight(type))
      picked->Left() += amount;
    else
      PickedGachaItem.Add(amount, type);
  }
  // The reward icons fly from the winning item, or from the zero position if that item is gone.
  Vec2 from{};
  if (static_cast<size_t>(won) < ChooseListGachaItem.size())
    if (GachaItem* view = ChooseListGachaItem[static_cast<size_t>(won)].Get()) from = view->transform()->position();
  // The routine waits here until the prize has been dealt with, so the prizes change only
  // afterwards.
  co_await RunBonuses::WheelPrize(type, amount, static_cast<int>(Prizes.leastCategory), AwardsFrom(from));
  if (rollCount == RewardWheelPrizes::kLastSpin) ShowNext();

  hero = PlayerController::Existing();
  // The spin number passed is the one just finished, as rollCount goes up later. Without a hero
  // the base health stands in for the current one.
  Prizes.AfterPrize(won, rollCount, hero != nullptr ? hero->hp : Constants::BASE_HP);
  for (int i = 0; i < static_cast<int>(ChooseListGachaItem.size()); ++i)
    if (GachaItem* view = ChooseListGachaItem[static_cast<size_t>(i)].Get()) view->Qty(Prizes.Amount(i));
  // The items on the wheel show their new amounts for this long before AddItemToList replaces
  // them.
  co_await WaitSeconds(kGrowthSeconds);
  rollCount += 1;
  // After the last spin there is no new offer, and the Next button shown above is the way on.
  if (rollCount > RewardWheelPrizes::kLastSpin) co_return;
  AddItemToList(true);
  Sound("changeGacha");
  co_await WaitSeconds(kChangeSeconds);
  ShowOffer();
}

// Builds one flight for gold and one for gems, both from the same point. Each landing refreshes
// the counters, provided the screen still exists.
RunBonuses::Awards GachaponController::AwardsFrom(Vec2 from) {
  const Ref<GachaponController> self(this);
  const auto flight = [self, from](bool gems) {
    RunBonuses::Flight f = UIController::BonusFlight(gems, true, from);
    f.landed = [self](int) {
      if (GachaponController* screen = self.Get()) screen->RefreshCounters();
    };
    return f;
  };
  return {flight(false), flight(true)};
}

// ---------------------------------------------------------------- the offers

int GachaponController::GetGemCost() const {
  // The new mode charges 2 gems for any spin. The old mode charges 2 for the second spin and 5
  // otherwise.
  if (NewMode()) return 2;
  return rollCount == 2 ? 2 : 5;
}

// In the old mode the second spin costs a video or 2 gems and the third 5 gems. In the new mode
// the second is free and the third costs a video or 2 gems. IStartWheel has already hidden the
// buttons, so mostly the ones on offer need showing.
void GachaponController::ShowOffer() {
  const std::string price = std::to_string(GetGemCost());
  if (Text* t = TxtGemUse.Get()) t->SetText(price);
  if (Text* t = TxtGemUse2.Get()) t->SetText(price);
  if (rollCount == 2 && !NewMode()) {
    ShowButton(BtnRollAd, true);
    ShowButton(BtnRollGem, true);
    ShowButton(BtnRollGem2, false);
  } else if (rollCount == 2) {
    ShowButton(BtnRollFree, true);
  } else if (rollCount == 3 && NewMode()) {
    ShowButton(BtnRollAd, true);
    ShowButton(BtnRollGem, true);
    ShowButton(BtnRollGem2, false);
  } else if (rollCount == 3) {
    ShowButton(BtnRollGem2, true);
    // Here the player may leave at once instead of waiting for the delayed call.
    ShowNext();
  }
  isRolling = false;
}

void GachaponController::OnRollingAd() {
  if (closing_) return;
  // Only asks for the video. The spin itself starts in PayAdReward once the reward is paid.
  if (AdsManager* ads = AdsManager::Existing()) ads->ShowRewardVideo(AdRewardType::RewardWheelSpin);
}

void GachaponController::PayAdReward(const Reward&) {
  // The screen may have closed while the video played, so its state is checked again.
  if (!closing_ && IsOpen()) OnRolling();
}

// One purse has to cover the whole price, and stored gems are tried first. At price 5 with 3
// stored and 6 in-game gems, the in-game gems pay and 1 of them is left.
void GachaponController::OnRollingGem() {
  if (closing_) return;
  DataManager* store = DataManager::Instance();
  const int price = GetGemCost();
  if (store->Gem >= price) {
    store->Gem -= price;
  } else if (store->InGameGem() >= price) {
    store->InGameGem(store->InGameGem() - price);
  } else {
    // Nothing has been taken at this point, and the return keeps the wheel from spinning unpaid.
    SkillShopPayments::OpenGemPacks(price);
    return;
  }
  RefreshCounters();
  store->CheckQuestAndIncrease("USE_GEM_TO_GACHA_2", 1);
  OnRolling();
}

// ---------------------------------------------------------------- closing

void GachaponController::OnBtnNextLevelClick() {
  if (closing_ || !IsOpen()) return;
  // Set before anything else so that a second click, a late ad reward or a pending delayed call
  // finds the screen closing and does nothing.
  closing_ = true;
  Sound("spinClose");
  // OnEnable lifts this suspension when the wheel opens again.
  if (UIButton* next = BtnNextLevel.Get()) next->SuspendClick(true);
  DelayedCalls::Kill(TShowBtnNextLevel);
  StopRoutine(CStartWheel);
  OnClose();
}

// The next stage starts here and not in the click handler, so it begins only once the screen has
// closed.
void GachaponController::OnClosed() {
  GameScreen::OnClosed();
  if (GameplayController* battle = GameplayController::Existing()) battle->OnStartStage();
}

// Switches the button's whole object on or off, and ignores a button that was not bound.
void GachaponController::ShowButton(const Ref<UIButton>& button, bool shown) {
  if (UIButton* b = button.Get()) b->gameObject()->SetActive(shown);
}
