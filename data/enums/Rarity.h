#pragma once
// Equipment rarities, lowest first; indexes the equipment multipliers and rarity frames.

enum class Rarity : int { Common = 0, Uncommon = 1, Special = 2, Rare = 3, SuperRare = 4 };

inline constexpr int kRarityCount = 5;
