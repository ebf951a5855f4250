#pragma once
// Each move of a drag under way.
// Receivers are looked for from the hit element upwards; every receiving component of the
// first object that has one is called.
#include "platform/ui/PointerInfo.h"

class IDragReceiver {
 public:
  virtual ~IDragReceiver() = default;
  virtual void OnDrag(const PointerInfo& pointer) = 0;
};
