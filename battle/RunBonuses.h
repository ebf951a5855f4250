#pragma once
// The run bonuses the hero wins between stages: higher shot chances, heals, more hit points,
// less damage taken, faster or harder shots, refilled gear gauges, better drops, and coins,
// gems and pieces. The slot machine's picks size a bonus by the cell's amount Q (a float),
// the reward wheel's prizes by the slot's whole amount N; PlayerController::EarnGachaItem
// applies wheel-type bonuses from a list. Each shows its text over the hero, changes his
// fields or the player's store and reports its daily quest.
//
// The routines are run by the hero (PlayerController), so a screen that closes while a heal
// or a refill is still climbing never cuts it short.
#include <functional>
#include <string>

#include "battle/HeroGearDisplay.h"
#include "data/enums/GachaItemType.h"
#include "data/enums/ProjectileEffectType.h"
#include "data/enums/SMItemCategory.h"
#include "platform/core/Routine.h"

class RunBonuses {
 public:
  static constexpr double kMaxHpPauseSeconds = 0.5;  // scaled

  // Where a coin or gem award's icons go on the screen that gives it. `fly` sends `icons`
  // icons, running `arrival` as each lands (UIController::SpawnFlyingGoldInSM and the
  // like); `started` hears the whole amount credited and now in flight, `landed` each
  // icon's share as it lands, so the screen's counter can count up to the new balance.
  struct Flight {
    std::function<void(int icons, std::function<void()> arrival)> fly;
    std::function<void(int amount)> started;
    std::function<void(int share)> landed;
  };
  struct Awards {
    Flight coins, gems;
  };

  // The slot machine's pick: `index` in the category's enumeration, `q` the cell's amount.
  // The piece category, the one with the fewest pieces, is noted when the pick is made.
  static Routine SlotMachinePick(SMItemCategory category, int index, float q, Awards awards);
  // The reward wheel's prize of `n` of `type`; `pieceCategory` is the wheel's noted one.
  static Routine WheelPrize(GachaItemType type, int n, int pieceCategory, Awards awards);
  // PlayerController::EarnGachaItem's steps for one pair: atk, atsp, hp and the refills
  // (without the sound and the gauge's climb); other types do nothing here.
  static Routine EarnGachaPair(GachaItemType type, int n);

  // Q written as a decimal number without trailing zeros (10, 0.3, 2.5).
  static std::string AmountText(float q);
  // The effect of a shot-chance bonus, None for a pick or prize that is not one.
  static ProjectileEffectType ChanceEffectOf(SMItemCategory category, int index);
  static ProjectileEffectType ChanceEffectOf(GachaItemType type);

  // The bonus steps both screens share.
  // The chance of `effect` (and its won total) up by `fraction`, the next shot's effect set,
  // its particle played and its quest reported; `text` shows over the hero.
  static void RaiseChance(ProjectileEffectType effect, float fraction, const std::string& text);
  // hp climbs 1, 2, 3 ... a frame to `target` (set straight to it when already there).
  static Routine HealRamp(int target);
  // The gauge refill: with `animate` the bar climbs to full first; then the text, the
  // equipped item's gauge back to its maximum (or the slot's base item borrowed when none is
  // equipped), the look redrawn.
  static Routine RefillGauge(HeroGearDisplay::Gauge gauge, bool animate, bool needsIdentifier);
  // Coins into the balance and the run's coin counter, gems into the balance: credited whole
  // at once (a save or a quit during the flight keeps them), `k` (6 to 9) icons show them
  // landing share by share.
  static void AwardCoins(int amount, const Flight& flight);
  static void AwardGems(int amount, const Flight& flight);

  static void ShowText(const std::string& text);

 private:
  // `k` (6 to 9) icons carrying `amount` between them.
  static void Fly(int amount, const Flight& flight);
};
