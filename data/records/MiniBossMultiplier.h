#pragma once
// One level step of a miniboss; each factor multiplies its base value.

struct MiniBossMultiplier {
  float HP = 0.f;
  float Armor = 0.f;
  float Sm = 0.f;
  float Fr = 0.f;
  float Acc = 0.f;
  float Dmg = 0.f;
  float Xp = 0.f;
  float Gold = 0.f;

  template <class V>
  void Fields(V& v) {
    v("HP", HP);
    v("Armor", Armor);
    v("Sm", Sm);
    v("Fr", Fr);
    v("Acc", Acc);
    v("Dmg", Dmg);
    v("Xp", Xp);
    v("Gold", Gold);
  }
};
