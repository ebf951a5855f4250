#pragma once
// What a lucky-wheel prize hands out.

enum class LuckySpinPrizeType : int { Coin = 0, Gem = 1, Piece = 2, Spin = 3, NoReward = 4, GemPiggy = 5, ManaSkill = 6 };

inline constexpr int kLuckySpinPrizeTypeCount = 7;
