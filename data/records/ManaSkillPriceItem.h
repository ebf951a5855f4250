#pragma once
// One mana skill's coin price rule: pbase, rising by step per checkpoint past 6, capped at pmax.

struct ManaSkillPriceItem {
  int pbase = 0;
  int step = 0;
  int pmax = 0;

  template <class V>
  void Fields(V& v) {
    v("pbase", pbase);
    v("step", step);
    v("pmax", pmax);
  }
};
