#pragma once
// One animated property of one object of a clip: keys in time, eased between keys.
#include <string>
#include <vector>

#include "platform/core/Ease.h"
#include "platform/ui/AnimProperty.h"

struct ClipKey {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
};

class ClipTrack {
 public:
  // The target: a path of child names below the animator's object ("" is the object itself).
  std::string path;
  AnimProperty property = AnimProperty::Position;
  // Between two keys the progress is eased; Active tracks always step.
  Ease ease = Ease::Linear;
  bool step = false;
  std::vector<ClipKey> keys;  // in time order

  static int ComponentsOf(AnimProperty p);
  int components() const { return ComponentsOf(property); }
  float lastTime() const { return keys.empty() ? 0 : keys.back().time; }
  void Sample(float time, float out[4]) const;
};
