#pragma once
// A slot's colour (tint and opacity) over time.
#include <vector>

#include "platform/anim/CurveType.h"
#include "platform/core/Color.h"

struct ColorKey {
  float time = 0;
  Color color = Color::White();
  CurveType curve = CurveType::Linear;
};

struct ColorTimeline {
  int slot = 0;
  std::vector<ColorKey> keys;  // sorted by time, at least one

  Color Sample(float time) const;
};
