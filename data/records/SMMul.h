#pragma once
// The slot machine's amounts. The defaults here are the record's own and differ from the
// built-in text's values: a text that lacks a key gets these.

struct SMMul {
  float freeze = 10.f;
  float fire = 10.f;
  float lightning = 10.f;
  float bounce = 20.f;
  float multi = 15.f;
  float double_ = 15.f;
  float healhp = 30.f;
  float maxhp = 20.f;
  float reducedmg = 10.f;
  float firerate = 20.f;
  float dmg = 10.f;
  float golddrop = 20.f;
  float piecedrop = 20.f;
  float gold = 100.f;
  float gem = 1.f;
  float material = 1.f;

  template <class V>
  void Fields(V& v) {
    v("freeze", freeze);
    v("fire", fire);
    v("lightning", lightning);
    v("bounce", bounce);
    v("multi", multi);
    v("double_", double_);
    v("healhp", healhp);
    v("maxhp", maxhp);
    v("reducedmg", reducedmg);
    v("firerate", firerate);
    v("dmg", dmg);
    v("golddrop", golddrop);
    v("piecedrop", piecedrop);
    v("gold", gold);
    v("gem", gem);
    v("material", material);
  }
};
