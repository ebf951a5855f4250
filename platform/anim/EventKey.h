#pragma once
// An event placed at a time of an animation, with its payload.
#include <string>

#include "platform/anim/EventData.h"

struct EventKey {
  float time = 0;
  const EventData* data = nullptr;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};
