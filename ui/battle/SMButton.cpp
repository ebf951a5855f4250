/*
 * Works out what a slot-machine cell is worth and moves it down its reel. SetupData turns a
 * category and a value index into icon, name, amount and label; from then on FixedUpdate lowers
 * the cell each physics step, wraps it to the top and slows it. The cell marked isChoosenItem ends
 * the spin through the reel's StopAllItem when it passes the centre after its full-speed time. A
 * later tap goes through OnChoose to the screen, which has the hero run IHandleChoose.
 */
#include "ui/battle/SMButton.h"

#include <algorithm>

#include "battle/PlayerController.h"
#include "battle/RunBonuses.h"
#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "ui/UIController.h"
#include "ui/battle/SlotMachine.h"
#include "ui/battle/SlotMachineUIController.h"

namespace {
// Upper limits of the Reward amounts, however far the player has come.
constexpr float kMostGold = 500.f;
constexpr float kMostGems = 5.f;
constexpr float kMostPieces = 5.f;

RectTransform* CellRect(const Component& c) { return dynamic_cast<RectTransform*>(c.transform()); }
}  // namespace

// ---------------------------------------------------------------- the bonus of a cell

float SMButton::QtyOf(SMItemCategory category, int index) {
  const SMMul& mul = GamePlayResource::Instance()->SMMul;
  switch (category) {
    case SMItemCategory::Skill:
      switch (static_cast<SMCategorySkill>(index)) {
        case SMCategorySkill::Freeze: return mul.freeze;
        case SMCategorySkill::Bounce: return mul.bounce;
        case SMCategorySkill::Fire: return mul.fire;
        case SMCategorySkill::Double: return mul.double_;
        case SMCategorySkill::Lightning: return mul.lightning;
        case SMCategorySkill::Multi: return mul.multi;
      }
      break;
    case SMItemCategory::Stamina:
      switch (static_cast<SMCategoryStamina>(index)) {
        case SMCategoryStamina::RefillHP: return mul.healhp;
        case SMCategoryStamina::RefillMaxHP: return mul.maxhp;
        case SMCategoryStamina::DecreaseDmg: return mul.reducedmg;
      }
      break;
    // A refill carries no amount; the 0 goes with the empty label AmountTextOf gives it.
    case SMItemCategory::Refill: return 0.f;
    case SMItemCategory::Power:
      return static_cast<SMCategoryPower>(index) == SMCategoryPower::Firerate ? mul.firerate : mul.dmg;
    case SMItemCategory::IncreaseReward:
      return static_cast<SMCategoryIncreaseReward>(index) == SMCategoryIncreaseReward::IncreaseGold ? mul.golddrop
                                                                                                   : mul.piecedrop;
    case SMItemCategory::Reward: {
      const DataManager* store = DataManager::Instance();
      // Rewards grow with progress: CheckPoint 4 and Chapter 1 make m = 2 + 2 = 4, so a gold entry
      // of 100 gives 400, while one of 150 would give 600 and is held at 500.
      const float m = static_cast<float>(store->CheckPoint) * 0.5f + static_cast<float>(store->Chapter + 1);
      switch (static_cast<SMCategoryReward>(index)) {
        case SMCategoryReward::Gold: return std::min(kMostGold, mul.gold * m);
        case SMCategoryReward::Gem: return std::min(kMostGems, mul.gem * m);
        case SMCategoryReward::Material: return std::min(kMostPieces, mul.material * m);
      }
      break;
    }
  }
  // Reached by an index outside the Skill, Stamina or Reward values: such a bonus is worth
  // nothing.
  return 0.f;
}

std::string SMButton::NameOf(SMItemCategory category, int index) {
  const std::string value(SMValueName(category, index));
  switch (category) {
    case SMItemCategory::Skill: return value + " Shot";
    case SMItemCategory::Stamina:
      switch (static_cast<SMCategoryStamina>(index)) {
        case SMCategoryStamina::RefillHP: return "Heal HP";
        case SMCategoryStamina::RefillMaxHP: return "Increase Max HP";
        case SMCategoryStamina::DecreaseDmg: return "Damage Reduction";
      }
      break;
    case SMItemCategory::Refill: return "Refill " + value;
    case SMItemCategory::Power:
      return static_cast<SMCategoryPower>(index) == SMCategoryPower::Firerate ? "Attack Speed" : "Attack Boost";
    case SMItemCategory::IncreaseReward:
      return static_cast<SMCategoryIncreaseReward>(index) == SMCategoryIncreaseReward::IncreaseGold ? "Gold Drop"
                                                                                                   : "Material Drop";
    case SMItemCategory::Reward: return value;
  }
  return value;
}

std::string SMButton::AmountTextOf(SMItemCategory category, int index, float qty) {
  const std::string q = RunBonuses::AmountText(qty);
  switch (category) {
    case SMItemCategory::Skill: return "+ " + q + "%";
    case SMItemCategory::Stamina:
      return static_cast<SMCategoryStamina>(index) == SMCategoryStamina::DecreaseDmg ? "-" + q + "%" : "+" + q + "%";
    case SMItemCategory::Refill: return "";
    case SMItemCategory::Power: return "+ " + q;
    case SMItemCategory::IncreaseReward: return "+ " + q + "%";
    case SMItemCategory::Reward: {
      std::string line = "x";  // appended: see SkillInventoryPrefab::SetQty
      // The label shows a whole number, but Qty stays a float and is passed on to the bonus
      // unrounded.
      line += std::to_string(Constants::ToInt(qty));
      return line;
    }
  }
  return "";
}

const std::vector<std::shared_ptr<Sprite>>& SMButton::SpritesOf(SMItemCategory category) const {
  switch (category) {
    case SMItemCategory::Skill: return CategorySkillSprites;
    case SMItemCategory::Stamina: return CategoryStaminaSprites;
    case SMItemCategory::Refill: return CategoryRefillSprites;
    case SMItemCategory::Power: return CategoryPowerSprites;
    case SMItemCategory::IncreaseReward: return CategoryIncreaseRewardSprites;
    case SMItemCategory::Reward: return CategoryRewardSprites;
  }
  return CategorySkillSprites;
}

void SMButton::SetupData(SMItemCategory category, int index) {
  Category = category;
  RewardIndex = index;
  const auto& sprites = SpritesOf(category);
  // A sprite list too short for the index leaves the picture as it was; name, amount and label are
  // still set.
  if (::Image* img = Img.Get(); img != nullptr && index >= 0 && index < static_cast<int>(sprites.size())) {
    img->SetSprite(sprites[static_cast<size_t>(index)]);
    img->SetNativeSize();
  }
  // Lets FixedUpdate move the cell; a speed alone is not enough.
  rolling = true;
  Name = NameOf(category, index);
  Qty = QtyOf(category, index);
  if (Text* qty = TxtQty.Get()) qty->SetText(AmountTextOf(category, index, Qty));
}

void SMButton::ShowRandom() {
  if (::Image* img = Img.Get()) {
    img->SetSprite(IconRandom);
    img->SetNativeSize();
  }
  if (Text* qty = TxtQty.Get()) qty->SetText("");
}

// ---------------------------------------------------------------- spinning

void SMButton::Start() {
  SetUpEvent([this] { OnChoose(); });
}

void SMButton::FixedUpdate() {
  // StopAllItem sets speed to 0, so a stopped cell keeps its place and does not ask for a second
  // stop.
  if (speed <= 0.f || !rolling) return;
  RectTransform* rect = CellRect(*this);
  if (rect == nullptr) return;
  float y = rect->anchoredPosition().y;
  const float bottom = -static_cast<float>(minPosY);
  // The overshoot is carried to the top so that the cells keep their spacing. With six cells at a
  // pitch of 220, topPosY is 1100 and bottom is -220: a cell at -230 goes to 1100 - 10 = 1090, a
  // shift of 1320, which is six pitches.
  if (y <= bottom) y = static_cast<float>(topPosY) - (bottom - y);
  y -= speed;
  rect->SetAnchoredPosition({0.f, y});
  // Until timestop has run out the cell keeps full speed, and the winner may pass the centre
  // without stopping the reel.
  if (timestop > 0.f) {
    timestop -= Time::fixedDeltaTime;
    return;
  }
  // Braking ends once speed is under kSlowestSpeed, so the reel goes on creeping until the winner
  // comes round.
  if (speed >= kSlowestSpeed) speed -= Time::fixedDeltaTime * slowdown;
  // The window is 80 wide, so a step shorter than that cannot carry the winner across it unseen.
  // Speed is not tested here: the first pass after timestop stops the reel.
  if (isChoosenItem && y > -kStopWindow && y < kStopWindow) {
    if (SlotMachine* reel = Parent.Get()) reel->StopAllItem();
  }
}

// ---------------------------------------------------------------- the pick

void SMButton::OnChoose() {
  SlotMachine* reel = Parent.Get();
  SlotMachineUIController* screen = reel != nullptr ? reel->Parent.Get() : nullptr;
  // Clicks go off before the screen hears of the tap, so a quick second tap does not send the same
  // pick again.
  SuspendClick(true);
  if (screen != nullptr) screen->OnChoose(*this);
}

// Static and with its arguments by value, so the routine reads nothing from the cell, which may be
// destroyed while the hero is still running it.
Routine SMButton::IHandleChoose(SMItemCategory category, int index, float qty, RunBonuses::Awards awards) {
  co_await RunBonuses::SlotMachinePick(category, index, qty, std::move(awards));
}
