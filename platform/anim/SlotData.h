#pragma once
// One slot of the draw order: the bone it sits on, its set-up colour and attachment name
// (empty: shows nothing at set-up).
#include <string>

#include "platform/core/Color.h"

struct SlotData {
  std::string name;
  int index = 0;
  int bone = 0;
  Color color = Color::White();
  std::string attachmentName;
};
