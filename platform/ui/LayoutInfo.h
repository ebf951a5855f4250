#pragma once
// Marks the root object of a loaded layout with the layout's name (error messages of widget
// lookups name it).
#include <string>

#include "platform/core/Component.h"

class LayoutInfo : public Component {
 public:
  std::string layoutName;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
