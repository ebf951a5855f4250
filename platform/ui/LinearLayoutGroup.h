#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), with spacing.
//   controlChildWidth/Height   children are sized to their preferred size on that axis
//   childForceExpandWidth/Height  spare room goes to the children (resized when controlled,
//                                 otherwise spread apart)
#include "platform/ui/LayoutGroup.h"

class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void Arrange() override;
  Vec2 PreferredSize() const override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};
