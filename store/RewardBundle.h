#pragma once
// What one hand-out gives: coins, gems, pieces of each kind and equipment by identifier.
// The reward popup shows a bundle and credits it when it closes.
#include <array>
#include <string>
#include <vector>

#include "data/enums/Category.h"

struct RewardBundle {
  int gold = 0;
  int gem = 0;
  std::array<int, kCategoryCount> pieces{};  // by Category: helmet, shield, armour, weapon
  std::vector<std::string> items;

  int& Pieces(Category category) { return pieces[static_cast<size_t>(category)]; }
  int Pieces(Category category) const { return pieces[static_cast<size_t>(category)]; }
  bool Empty() const;
  // Adds the other bundle's amounts (saturating) and items.
  void Add(const RewardBundle& other);
};
