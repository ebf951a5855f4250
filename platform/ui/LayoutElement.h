#pragma once
// Overrides what a layout group reads of one child: its sizes (a negative value means "not
// set", so the content decides), how much spare room it takes, or that it is left out.
#include "platform/core/Component.h"

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
