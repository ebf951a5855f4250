#pragma once
// The pressed pointer moved past the drag threshold.
// Receivers are looked for from the hit element upwards; every receiving component of the
// first object that has one is called.
#include "platform/ui/PointerInfo.h"

class IBeginDragReceiver {
 public:
  virtual ~IBeginDragReceiver() = default;
  virtual void OnBeginDrag(const PointerInfo& pointer) = 0;
};
