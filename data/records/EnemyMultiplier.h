#pragma once
// One level step of a soldier kind; entry k of a kind's steps applies at level k + 2.

struct EnemyMultiplier {
  float HpMul = 0.f;
  float ArMul = 0.f;  // added to the base armour, not multiplied
  float GoMul = 0.f;
  float XpMul = 0.f;
  float SpMul = 0.f;
  float FrMul = 0.f;
  float DmMul = 0.f;

  template <class V>
  void Fields(V& v) {
    v("HpMul", HpMul);
    v("ArMul", ArMul);
    v("GoMul", GoMul);
    v("XpMul", XpMul);
    v("SpMul", SpMul);
    v("FrMul", FrMul);
    v("DmMul", DmMul);
  }
};
