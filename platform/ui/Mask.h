#pragma once
// Clips its subtree to the rectangle of the graphic on the same object; the graphic itself is
// drawn only when showMaskGraphic is set. Clips are rectangular (a rounded graphic clips to
// its bounds).
#include "platform/core/Component.h"

class Mask : public Component {
 public:
  bool showMaskGraphic = true;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
