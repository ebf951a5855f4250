#pragma once
// Clips its subtree (drawing and pointer hits) to its own rectangle, as the screen sees it.
#include "platform/core/Component.h"

class RectMask2D : public Component {
 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
