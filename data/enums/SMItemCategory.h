#pragma once
// The slot machine's bonuses: a category (one per reel) and, inside it, an index of the
// category's own enumeration. The names are those the analytics event "TypeSlotMachine"
// carries.
#include <string_view>

enum class SMItemCategory : int { Skill = 0, Stamina = 1, Refill = 2, Power = 3, IncreaseReward = 4, Reward = 5 };
inline constexpr int kSMItemCategoryCount = 6;

enum class SMCategorySkill : int { Freeze = 0, Bounce = 1, Fire = 2, Double = 3, Lightning = 4, Multi = 5 };
enum class SMCategoryStamina : int { RefillHP = 0, RefillMaxHP = 1, DecreaseDmg = 2 };
enum class SMCategoryRefill : int { Helmet = 0, Shield = 1, Armor = 2 };
enum class SMCategoryPower : int { Firerate = 0, Damage = 1 };
enum class SMCategoryIncreaseReward : int { IncreaseGold = 0, IncreaseMaterial = 1 };
enum class SMCategoryReward : int { Gold = 0, Gem = 1, Material = 2 };

// How many values the category's enumeration has (the cells of its reel).
inline constexpr int SMCategoryValueCount(SMItemCategory category) {
  switch (category) {
    case SMItemCategory::Skill: return 6;
    case SMItemCategory::Stamina: return 3;
    case SMItemCategory::Refill: return 3;
    case SMItemCategory::Power: return 2;
    case SMItemCategory::IncreaseReward: return 2;
    case SMItemCategory::Reward: return 3;
  }
  return 0;
}

// The value's own name in its category's enumeration ("" for an index it lacks).
inline constexpr std::string_view SMValueName(SMItemCategory category, int index) {
  constexpr std::string_view skill[] = {"Freeze", "Bounce", "Fire", "Double", "Lightning", "Multi"};
  constexpr std::string_view stamina[] = {"RefillHP", "RefillMaxHP", "DecreaseDmg"};
  constexpr std::string_view refill[] = {"Helmet", "Shield", "Armor"};
  constexpr std::string_view power[] = {"Firerate", "Damage"};
  constexpr std::string_view increase[] = {"IncreaseGold", "IncreaseMaterial"};
  constexpr std::string_view reward[] = {"Gold", "Gem", "Material"};
  if (index < 0 || index >= SMCategoryValueCount(category)) return "";
  switch (category) {
    case SMItemCategory::Skill: return skill[index];
    case SMItemCategory::Stamina: return stamina[index];
    case SMItemCategory::Refill: return refill[index];
    case SMItemCategory::Power: return power[index];
    case SMItemCategory::IncreaseReward: return increase[index];
    case SMItemCategory::Reward: return reward[index];
  }
  return "";
}
