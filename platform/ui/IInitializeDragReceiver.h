#pragma once
// A press began that may become a drag of this element (a scroll view stops gliding).
// Receivers are looked for from the hit element upwards; every receiving component of the
// first object that has one is called.
#include "platform/ui/PointerInfo.h"

class IInitializeDragReceiver {
 public:
  virtual ~IInitializeDragReceiver() = default;
  virtual void OnInitializeDrag(const PointerInfo& pointer) = 0;
};
