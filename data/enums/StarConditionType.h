#pragma once
// What a checkpoint counts for its stars.

enum class StarConditionType : int { Headshot = 0, Rage = 1, Resistant = 2, AttackCount = 3, Gold = 4, Time = 5 };

inline constexpr int kStarConditionTypeCount = 6;
