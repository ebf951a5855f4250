#pragma once
// The three elemental effects' multipliers; each is absent until a text gives it.
#include <memory>

#include "data/records/SkillMultiplier.h"

struct SkillsMultiplier {
  std::shared_ptr<SkillMultiplier> freeze;
  std::shared_ptr<SkillMultiplier> fire;
  std::shared_ptr<SkillMultiplier> lightning;

  template <class V>
  void Fields(V& v) {
    v("freeze", freeze);
    v("fire", fire);
    v("lightning", lightning);
  }
};
