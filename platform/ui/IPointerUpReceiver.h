#pragma once
// The pointer that went down on the element came up (wherever it is), or a drag took the
// gesture away.
// Receivers are looked for from the hit element upwards; every receiving component of the
// first object that has one is called.
#include "platform/ui/PointerInfo.h"

class IPointerUpReceiver {
 public:
  virtual ~IPointerUpReceiver() = default;
  virtual void OnPointerUp(const PointerInfo& pointer) = 0;
};
