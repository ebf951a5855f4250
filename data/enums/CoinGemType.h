#pragma once
// The kind of a pickup or flying reward icon.

enum class CoinGemType : int { Coin = 0, Gold = 1, Gem = 2, EXP = 3, Equip = 4, Material = 5, Skill = 6, Stamina = 7 };

inline constexpr int kCoinGemTypeCount = 8;
