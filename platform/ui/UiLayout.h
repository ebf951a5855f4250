#pragma once
// The layout pass: every live layout group and size fitter, parents before children, and the
// sizes that elements want.
#include "platform/core/Vec2.h"

class Component;
class RectTransform;

class UiLayout {
 public:
  static void Add(Component* controller);
  static void Remove(Component* controller);
  static void Update();

  // Preferred size of an element: a LayoutElement's values, else its layout group's, else
  // its graphic's (text measure, sprite size), else its current size.
  static Vec2 PreferredSize(const RectTransform& rt);
  static Vec2 MinSize(const RectTransform& rt);
  static Vec2 FlexibleSize(const RectTransform& rt);
  static bool Ignored(const RectTransform& rt);
};
