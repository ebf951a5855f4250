#pragma once
// Keys of one bone property over time. Rotation keys hold one value (degrees added to the
// set-up rotation), translation keys an offset added to the set-up position, scale keys
// factors of the set-up scale.
#include <vector>

#include "platform/anim/CurveType.h"
#include "platform/core/Vec2.h"

enum class BoneProperty { Rotate = 1, Translate = 2, Scale = 4 };

struct BoneKey {
  float time = 0;
  float x = 0;  // rotation for Rotate
  float y = 0;
  CurveType curve = CurveType::Linear;
};

struct BoneTimeline {
  int bone = 0;
  BoneProperty property = BoneProperty::Rotate;
  std::vector<BoneKey> keys;  // sorted by time, at least one

  Vec2 Sample(float time) const;
};
