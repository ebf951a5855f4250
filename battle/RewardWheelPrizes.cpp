/*
 * Fills five prize slots, picks one per spin by weight and reworks the list between spins.
 * Generate has to run first, since Draw and AfterPrize work on the slots it lays out. Typed slots
 * draw from one shared queue, refilled from the types the hero can use at that moment. AfterPrize
 * belongs after the prize has been read, because it raises the amounts and may replace the winning
 * slot.
 */
#include "battle/RewardWheelPrizes.h"

#include <algorithm>

#include "battle/PlayerController.h"
#include "data/Constants.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"

namespace {
// Compares enumerator values, so it holds only while the shot types sit together between freeze
// and multi in GachaItemType.
bool IsShotChance(GachaItemType type) {
  const int t = static_cast<int>(type);
  return t >= static_cast<int>(GachaItemType::freeze) && t <= static_cast<int>(GachaItemType::multi);
}
}  // namespace

int RewardWheelPrizes::GetQtyByType(GachaItemType type, int stageCoins) {
  const GachaMul& mul = GamePlayResource::Instance()->GachaMul;
  switch (type) {
    case GachaItemType::atk: return mul.atk;
    case GachaItemType::atsp: return mul.atsp;
    case GachaItemType::gem: return mul.gem;
    case GachaItemType::gold: return stageCoins;
    case GachaItemType::freeze:
    case GachaItemType::fire:
    case GachaItemType::lightning: return mul.element;
    case GachaItemType::bounce:
    case GachaItemType::double_:
    case GachaItemType::multi: return mul.physic;
    case GachaItemType::material: return mul.material;
    // Heals and refills restore to a fixed level and ignore the amount, so zero serves for them.
    case GachaItemType::hp:
    case GachaItemType::fill_armor:
    case GachaItemType::fill_shiield:
    case GachaItemType::fill_helmet: return 0;
  }
  return 0;
}

std::vector<GachaItemType> RewardWheelPrizes::EligibleTypes() {
  const PlayerController* hero = PlayerController::Existing();
  // A gauge counts as up while anything is left in it, so its refill is offered only at zero.
  // Without a hero the gauges count as down and the chances as zero, which leaves the refills and
  // the shot types in the list.
  const bool armorUp = hero != nullptr && hero->armorDef() > 0 && hero->maxarmorDef > 0;
  const bool helmetUp = hero != nullptr && hero->helmetDef() > 0 && hero->maxhelmetDef > 0;
  const bool shieldUp = hero != nullptr && hero->shieldDef() > 0 && hero->maxshieldDef > 0;
  const float chances = hero == nullptr ? 0.f
                                        : hero->ChanceFreeze() + hero->ChanceFire() + hero->ChanceLightning() +
                                              hero->ChanceBounce() + hero->ChanceDouble() + hero->ChanceMulti();
  std::vector<GachaItemType> types;
  for (int i = 0; i < kGachaItemTypeCount; ++i) {
    const auto type = static_cast<GachaItemType>(i);
    if (type == GachaItemType::hp || type == GachaItemType::gem || type == GachaItemType::gold ||
        type == GachaItemType::material)
      continue;
    if ((type == GachaItemType::fill_armor && armorUp) || (type == GachaItemType::fill_helmet && helmetUp) ||
        (type == GachaItemType::fill_shiield && shieldUp))
      continue;
    // The six chances are summed, so 0.5 freeze and 0.5 fire together already shut out all six
    // shot types.
    if (IsShotChance(type) && chances >= 1.f) continue;
    types.push_back(type);
  }
  return types;
}

GachaItemType RewardWheelPrizes::NextType() {
  if (AllGachaItemType.empty()) {
    std::vector<GachaItemType> types = EligibleTypes();
    Constants::Shuffle(types);
    AllGachaItemType.assign(types.begin(), types.end());
  }
  // atk and atsp are always eligible, so the refilled queue is never empty.
  const GachaItemType type = AllGachaItemType.front();
  AllGachaItemType.pop_front();
  return type;
}

void RewardWheelPrizes::SetSlot(int slot, GachaItemType type, int amount) {
  auto& pair = GeneratedList.Pair[static_cast<size_t>(slot)];
  // The weight is left as it was, which keeps the five weights at 100 in total.
  pair.Left() = amount;
  pair.Right().Right() = type;
}

void RewardWheelPrizes::NewTypeAt(int slot) {
  const GachaItemType type = NextType();
  SetSlot(slot, type, GetQtyByType(type, stageCoins_));
}

void RewardWheelPrizes::Generate(int stageCoins) {
  stageCoins_ = stageCoins;
  GeneratedList = {};
  AllGachaItemType.clear();
  std::vector<GachaItemType> types = EligibleTypes();
  Constants::Shuffle(types);
  AllGachaItemType.assign(types.begin(), types.end());
  _3rdItemIsGold = Random::value() < 0.5f;
  const auto coins = [&](float share) {
    GeneratedList.Add(Constants::ToInt(static_cast<float>(stageCoins) * share), {kWeight, GachaItemType::gold});
  };
  // With 100 stage coins, slots 0 to 2 hold 50, 20 and 100, and slot 4 holds either 150 coins or
  // gems. RegenerateListItem relies on this order.
  coins(0.5f);
  coins(0.2f);
  coins(1.f);
  const GachaItemType typed = NextType();
  GeneratedList.Add(GetQtyByType(typed, stageCoins), {kWeight, typed});
  if (_3rdItemIsGold)
    coins(1.5f);
  else
    GeneratedList.Add(GamePlayResource::Instance()->GachaMul.gem, {kWeight, GachaItemType::gem});
}

int RewardWheelPrizes::Draw() const {
  const int r = Random::Range(0, 100);
  int sum = 0;
  for (int i = 0; i < GeneratedList.Count(); ++i) {
    sum += GeneratedList.Pair[static_cast<size_t>(i)].Right().Left();
    // The strict comparison gives each slot 20 of the 100 values: r = 19 picks slot 0, r = 20
    // picks slot 1.
    if (sum > r) return i;
  }
  return GeneratedList.Count() - 1;
}

void RewardWheelPrizes::AfterPrize(int won, int rollCount, int heroHp) {
  // Growth comes before the replacements, so a kept 100 becomes 150 while a new typed slot starts
  // at its table amount.
  for (auto& pair : GeneratedList.Pair) pair.Left() = Constants::ToInt(static_cast<float>(pair.Left()) * kGrowth);
  const GachaItemType type = Type(won);
  if (type == GachaItemType::hp || type == GachaItemType::fill_armor || type == GachaItemType::fill_helmet ||
      type == GachaItemType::fill_shiield)
    NewTypeAt(won);
  RegenerateListItem(rollCount, heroHp);
}

void RewardWheelPrizes::RegenerateListItem(int rollCount, int heroHp) {
  // j is the slot changed after the first spin, k the one changed after the second. With gems in
  // slot 4, that slot goes first and the coins in slot 2 last one spin longer.
  const int j = _3rdItemIsGold ? 2 : 4;
  const int k = _3rdItemIsGold ? 4 : 2;
  if (rollCount == 1) {
    leastCategory = static_cast<Category>(DataManager::Instance()->GetLeastMaterial());
    SetSlot(0, GachaItemType::material, GamePlayResource::Instance()->GachaMul.material);
    if (static_cast<float>(heroHp) < kHealBelow * static_cast<float>(Constants::BASE_HP)) {
      SetSlot(j, GachaItemType::hp, Amount(j));
    } else {
      if (heroHp < Constants::BASE_HP) {
        // A lightly hurt hero gets the heal only as one more entry in the queue, so it may come up
        // in the draws just below or later.
        AllGachaItemType.push_back(GachaItemType::hp);
        Constants::Shuffle(AllGachaItemType);
      }
      NewTypeAt(j);
    }
    NewTypeAt(1);
  } else if (rollCount == 2) {
    // A heal still standing in slot j is joined by a second one in slot k; otherwise slot k takes
    // the next queued type.
    if (Type(j) == GachaItemType::hp)
      SetSlot(k, GachaItemType::hp, Amount(k));
    else
      NewTypeAt(k);
  }
}
