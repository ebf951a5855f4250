#pragma once
// Children stacked top to bottom.
#include "platform/ui/LinearLayoutGroup.h"

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};
