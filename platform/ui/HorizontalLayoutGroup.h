#pragma once
// Children side by side, left to right.
#include "platform/ui/LinearLayoutGroup.h"

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};
