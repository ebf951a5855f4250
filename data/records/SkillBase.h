#pragma once
// An equipment definition's passive skill: the skill's name as text and its chance.
#include <string>

struct SkillBase {
  std::string id;  // a SkillType value name ("firerate", "double_", ...); anything else means no skill
  float prob = 0.f;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("prob", prob);
  }
};
