#pragma once
// The pointer of a drag came up.
// Receivers are looked for from the hit element upwards; every receiving component of the
// first object that has one is called.
#include "platform/ui/PointerInfo.h"

class IEndDragReceiver {
 public:
  virtual ~IEndDragReceiver() = default;
  virtual void OnEndDrag(const PointerInfo& pointer) = 0;
};
