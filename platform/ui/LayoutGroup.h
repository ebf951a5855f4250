#pragma once
// Base of the components that place their children. Groups arrange every frame before
// drawing, parents before children, and write only what changed. Inactive children and
// children with LayoutElement::ignoreLayout are left out. Disabling a group freezes its
// children where they are.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Padding.h"

class RectTransform;

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAlign childAlignment = TextAlign::UpperLeft;

  RectTransform* rectTransform() const;
  // Places the children inside the group's rectangle.
  virtual void Arrange() = 0;
  // The size the group wants for its children as they are.
  virtual Vec2 PreferredSize() const = 0;

  // The children that take part, in sibling order.
  std::vector<RectTransform*> LaidOutChildren() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool ReceivesFrameCallbacks() const override { return false; }
  // Fractions of the free room before the content along x and y (0 left/top, 1 right/bottom).
  float AlignX() const;
  float AlignY() const;
  // Puts a child's rectangle at (x, y) from the group's top-left corner with that size.
  void Place(RectTransform& child, Vec2 offsetFromTopLeft, Vec2 size) const;
};
