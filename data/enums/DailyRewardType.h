#pragma once
// What one day of the thirty-day daily reward grants.

enum class DailyRewardType : int {
  Gold = 0,
  Gem = 1,
  GoldChest = 2,
  MaterialShield = 3,
  MaterialHelmet = 4,
  MaterialWeapon = 5,
  MaterialArmor = 6,
  MaterialRandom = 7,
  UncommonRandom = 8,
  SpecialRandom = 9,
  RareRandom = 10,
};

inline constexpr int kDailyRewardTypeCount = 11;
