#pragma once
// How long an elemental effect lasts on an enemy and the factor on the shot's damage.

struct SkillMultiplier {
  int time = 0;
  float dmg = 0.f;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("dmg", dmg);
  }
};
