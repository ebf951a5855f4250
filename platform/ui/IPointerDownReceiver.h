#pragma once
// The pointer went down on the element.
// Receivers are looked for from the hit element upwards; every receiving component of the
// first object that has one is called.
#include "platform/ui/PointerInfo.h"

class IPointerDownReceiver {
 public:
  virtual ~IPointerDownReceiver() = default;
  virtual void OnPointerDown(const PointerInfo& pointer) = 0;
};
