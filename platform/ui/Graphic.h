#pragma once
// Base of everything a canvas draws (images, panels, texts). A graphic fills its rect
// transform's rectangle; with raycastTarget set it can be hit by the pointer (even when fully
// transparent, which is how invisible touch areas work).
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/ui/UiDrawContext.h"

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;

  virtual void DrawGraphic(const UiDrawContext& context) = 0;
  // Whether a point of the element's own space hits it (the rectangle by default).
  virtual bool HitsLocalPoint(Vec2 local) const;
  // The size the content wants (layout groups and size fitters); nothing when it has no opinion.
  virtual bool PreferredSize(Vec2& out) const;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
