#pragma once
// One state of an animator: its clip, speed, looping and the state that follows it.
#include <memory>
#include <string>
#include "platform/ui/AnimationClip.h"

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: an empty state of length 0
  float speed = 1;
  bool loop = false;
  std::string next;
};
