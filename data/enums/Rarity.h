#pragma once
// Equipment rarities, lowest first; indexes the equipment multipliers and rarity frames.
#include <string_view>

enum class Rarity : int { Common = 0, Uncommon = 1, Special = 2, Rare = 3, SuperRare = 4 };

inline constexpr int kRarityCount = 5;

// The names the item screens show.
inline constexpr std::string_view RarityName(Rarity rarity) {
  switch (rarity) {
    case Rarity::Common: return "Common";
    case Rarity::Uncommon: return "Uncommon";
    case Rarity::Special: return "Special";
    case Rarity::Rare: return "Rare";
    case Rarity::SuperRare: return "SuperRare";
  }
  return "Common";
}
