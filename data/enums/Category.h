#pragma once
// The four equipment slots; also the index of the equipped slots and of the piece counts.

enum class Category : int { Helmet = 0, Shield = 1, Armor = 2, Weapon = 3 };

inline constexpr int kCategoryCount = 4;
