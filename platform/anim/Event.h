#pragma once
// One firing of an animation event: which event, its payload, and where in the animation.
#include <string>

#include "platform/anim/EventData.h"

struct Event {
  const EventData* data = nullptr;
  float time = 0;  // in the animation's own time
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;

  const std::string& name() const { return data->name; }
};
