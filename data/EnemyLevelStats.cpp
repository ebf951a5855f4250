/*
 * Works out an enemy's stats in two parts: it first picks a level step, or none, and then applies
 * that step to the base row. A level below 1, an empty step list or a level past its end is logged
 * and still gives a result, so a null step simply means the base values are used as they are.
 */
#include "data/EnemyLevelStats.h"

#include <string>

#include "data/Constants.h"
#include "platform/sys/Log.h"

EnemyLevelStats EnemyLevelStats::At(const EnemyBase& b, int level, bool isChapter2) {
  EnemyLevelStats s;
  s.accuracy = b.BaseAccuracy;  // never scaled by level

  const EnemyMultiplier* step = nullptr;
  if (level < 1) {
    Log::Warning("Enemy \"" + b.Id + "\": level " + std::to_string(level) + " is below 1; using level 1");
  } else if (level >= 2) {
    if (b.Muls.empty()) {
      Log::Warning("Enemy \"" + b.Id + "\" has no level steps; level " + std::to_string(level) + " uses level 1");
    } else {
      // With three steps, level 4 takes index 2. Level 9 would take index 7, is held at 2, and the
      // log names level 4 as the one used.
      size_t index = static_cast<size_t>(level - 2);
      if (index >= b.Muls.size()) {
        index = b.Muls.size() - 1;
        Log::Warning("Enemy \"" + b.Id + "\" has " + std::to_string(b.Muls.size()) + " level steps; level " +
                     std::to_string(level) + " uses level " + std::to_string(index + 2));
      }
      step = &b.Muls[index];
    }
  }

  if (step == nullptr) {
    s.hp = Constants::ToInt(b.BaseHP);
    s.armor = Constants::ToInt(b.BaseArmor);
    s.firerate = b.BaseFireRate;
    s.speedmove = b.BaseSpeedMove;
    s.damage = b.BaseDamage;
    s.gold = Constants::ToInt(b.BaseGold);
    s.xp = Constants::ToInt(b.BaseXP);
    return s;
  }
  s.hp = Constants::ToInt(b.BaseHP * step->HpMul);
  // Armour is the one stat where the step is added; the others are multiplied by it.
  s.armor = isChapter2 ? Constants::ToInt(b.BaseArmor) : Constants::ToInt(b.BaseArmor + step->ArMul);
  s.firerate = b.BaseFireRate * step->FrMul;
  s.speedmove = b.BaseSpeedMove * step->SpMul;
  s.damage = b.BaseDamage * step->DmMul;
  s.gold = Constants::ToInt(b.BaseGold * step->GoMul);
  s.xp = Constants::ToInt(step->XpMul * b.BaseXP);
  return s;
}
