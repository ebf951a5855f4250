#pragma once
// The reward wheel's prizes; the values index its prize templates and its amounts.

enum class GachaItemType : int {
  atk = 0,
  atsp = 1,
  gem = 2,
  gold = 3,
  hp = 4,
  fill_armor = 5,
  fill_shiield = 6,
  fill_helmet = 7,
  freeze = 8,
  fire = 9,
  lightning = 10,
  bounce = 11,
  double_ = 12,
  multi = 13,
  material = 14,
};

inline constexpr int kGachaItemTypeCount = 15;
