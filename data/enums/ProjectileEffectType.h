#pragma once
// The effect a hero projectile carries; a mana skill's effect is its own value plus one.
#include "data/enums/ManaSkillType.h"

enum class ProjectileEffectType : int { None = 0, Freeze = 1, Fire = 2, Lightning = 3, Bounce = 4, Double = 5, Multi = 6 };

inline constexpr int kProjectileEffectTypeCount = 7;

inline constexpr ProjectileEffectType ProjectileEffectOf(ManaSkillType skill) {
  return static_cast<ProjectileEffectType>(static_cast<int>(skill) + 1);
}
