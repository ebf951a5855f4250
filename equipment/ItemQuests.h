#pragma once
// The daily-quest identifiers that upgrading and evolving items feed.
#include <string>

#include "data/enums/Category.h"
#include "data/enums/Rarity.h"

class ItemQuests {
 public:
  static constexpr const char* kEvolve = "EVOLVE";
  // "UPGRADE_SHIELD_2", "UPGRADE_WEAPON_2", "UPGRADE_HELMET_2", "UPGRADE_ARMOR_2".
  static std::string Upgrade(Category category);
  // The step an evolve makes from `from` (Common to Rare): "EVOLVE_HELMET_TO_UNCOMMON" ...
  // "EVOLVE_WEAPON_TO_SRARE"; empty from SuperRare, which does not evolve.
  static std::string Evolve(Category category, Rarity from);
};
