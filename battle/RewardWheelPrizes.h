#pragma once
// The reward wheel's five prize slots and the queue of prize types that refills them: the
// slots drawn at opening (three coin slots from the stage's coins, one typed prize, coins or
// gems), the weighted draw of a spin, the growth by half after each prize and the slots
// changed after the first and the second spin. The screen shows them; RunBonuses applies
// the prize.
#include <deque>
#include <vector>

#include "data/enums/Category.h"
#include "data/enums/GachaItemType.h"
#include "tools/Pairs.h"

class RewardWheelPrizes {
 public:
  static constexpr int kSlots = 5;
  static constexpr int kWeight = 20;
  static constexpr int kLastSpin = 3;
  static constexpr float kGrowth = 1.5f;
  static constexpr float kHealBelow = 0.75f;  // of the base hit points

  // The five slots in wheel order: (amount, (weight, type)).
  Pairs<int, PairA<int, GachaItemType>> GeneratedList;
  std::deque<GachaItemType> AllGachaItemType;
  bool _3rdItemIsGold = false;
  Category leastCategory = Category::Helmet;

  // The amount a slot of `type` holds; coins are the stage's coins.
  static int GetQtyByType(GachaItemType type, int stageCoins);
  // The types the hero can use now: no refill of an intact gauge, no shot chance once the
  // chances reach 1, never hp, gem, gold or material.
  static std::vector<GachaItemType> EligibleTypes();

  // The opening's five slots from the stage's coins.
  void Generate(int stageCoins);
  // The next type of the queue. An empty queue is refilled with a new shuffle of the types
  // the hero can use, so every slot that asks gets one.
  GachaItemType NextType();
  // The slot a spin wins: a whole number in [0, 100) against the running sum of weights.
  int Draw() const;
  // After the prize of slot `won` in spin `rollCount`: every amount grows by half, a won heal
  // or refill is replaced, then the slots this spin changes (RegenerateListItem).
  void AfterPrize(int won, int rollCount, int heroHp);
  void RegenerateListItem(int rollCount, int heroHp);

  int Amount(int slot) const { return GeneratedList.Pair[static_cast<size_t>(slot)].Left(); }
  GachaItemType Type(int slot) const { return GeneratedList.Pair[static_cast<size_t>(slot)].Right().Right(); }

 private:
  void SetSlot(int slot, GachaItemType type, int amount);
  void NewTypeAt(int slot);
  int stageCoins_ = 0;
};
