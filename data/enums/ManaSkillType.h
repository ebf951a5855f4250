#pragma once
// The six single-use mana skills; indexes the owned-skill counts.
#include <string_view>

enum class ManaSkillType : int { Freeze = 0, Fire = 1, Lightning = 2, Bounce = 3, Double = 4, Multi = 5 };

inline constexpr int kManaSkillTypeCount = 6;

// The names the analytics events carry.
inline constexpr std::string_view ManaSkillTypeName(ManaSkillType type) {
  switch (type) {
    case ManaSkillType::Freeze: return "Freeze";
    case ManaSkillType::Fire: return "Fire";
    case ManaSkillType::Lightning: return "Lightning";
    case ManaSkillType::Bounce: return "Bounce";
    case ManaSkillType::Double: return "Double";
    case ManaSkillType::Multi: return "Multi";
  }
  return "Freeze";
}
