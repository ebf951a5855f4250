#pragma once
// An equipment piece's passive skill. The equipment catalogue names it by text, so the
// value names double as the catalogue's spelling.
#include <string_view>

enum class SkillType : int { None = 0, firerate = 1, lightning = 2, fire = 3, freeze = 4, bounce = 5, double_ = 6, multi = 7 };

inline constexpr int kSkillTypeCount = 8;

inline constexpr std::string_view SkillTypeName(SkillType type) {
  switch (type) {
    case SkillType::None: return "None";
    case SkillType::firerate: return "firerate";
    case SkillType::lightning: return "lightning";
    case SkillType::fire: return "fire";
    case SkillType::freeze: return "freeze";
    case SkillType::bounce: return "bounce";
    case SkillType::double_: return "double_";
    case SkillType::multi: return "multi";
  }
  return "None";
}

// Exact, case-sensitive: "Fire" is no skill name and gives None.
inline constexpr SkillType SkillTypeFromName(std::string_view name) {
  for (int i = 1; i < kSkillTypeCount; ++i) {
    if (SkillTypeName(static_cast<SkillType>(i)) == name) return static_cast<SkillType>(i);
  }
  return SkillType::None;
}
