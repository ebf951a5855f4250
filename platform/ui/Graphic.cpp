/*
 * Supplies a graphic's basic lookups, a hit test against its whole rectangle, and no preferred
 * size.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

bool Graphic::HitsLocalPoint(Vec2 local) const {
  const RectTransform* rt = rectTransform();
  return rt != nullptr && rt->rect().Contains(local);
}

// Leaves the argument untouched, so a caller must check the result before using it.
bool Graphic::PreferredSize(Vec2&) const { return false; }
