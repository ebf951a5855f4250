#pragma once
// The player's segment, recomputed at every load; it sets some prices and ad offers.

enum class UserPropertyType : int { Fish = 0, ForeverFish = 1, Dolphin = 2, Whale = 3 };

inline constexpr int kUserPropertyTypeCount = 4;
