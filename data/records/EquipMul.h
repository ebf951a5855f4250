#pragma once
// Attack and defence gained per level, indexed by Rarity (five entries each).
#include <vector>

struct EquipMul {
  std::vector<int> DmgMul{0, 0, 0, 0, 0};
  std::vector<int> DefMul{0, 0, 0, 0, 0};
  std::vector<int> UpgradeMul{0, 0, 0, 0, 0};

  template <class V>
  void Fields(V& v) {
    v("DmgMul", DmgMul);
    v("DefMul", DefMul);
    v("UpgradeMul", UpgradeMul);
  }
};
