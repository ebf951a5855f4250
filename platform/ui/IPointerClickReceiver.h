#pragma once
// Down and up on the same element, and no drag took the gesture away.
// Receivers are looked for from the hit element upwards; every receiving component of the
// first object that has one is called.
#include "platform/ui/PointerInfo.h"

class IPointerClickReceiver {
 public:
  virtual ~IPointerClickReceiver() = default;
  virtual void OnPointerClick(const PointerInfo& pointer) = 0;
};
