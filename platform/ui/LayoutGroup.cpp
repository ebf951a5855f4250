/*
 * Shared part of the layout groups: registration with UiLayout while enabled, the choice of
 * children that take part, alignment fractions and the placing of one child. Derived groups turn
 * their arrangement into offsets from the top-left corner and leave the conversion to Place.
 */
#include "platform/ui/LayoutGroup.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::OnEnable() { UiLayout::Add(this); }
void LayoutGroup::OnDisable() { UiLayout::Remove(this); }

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    // Uses the child's own active flag, so children still count while a parent is inactive.
    if (rt == nullptr || !rt->gameObject()->activeSelf() || rt->gameObject()->isPendingDestroy()) continue;
    if (UiLayout::Ignored(*rt)) continue;
    out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignX() const {
  switch (childAlignment) {
    case TextAlign::UpperCenter:
    case TextAlign::MiddleCenter:
    case TextAlign::LowerCenter:
      return 0.5f;
    case TextAlign::UpperRight:
    case TextAlign::MiddleRight:
    case TextAlign::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

float LayoutGroup::AlignY() const {
  switch (childAlignment) {
    case TextAlign::MiddleLeft:
    case TextAlign::MiddleCenter:
    case TextAlign::MiddleRight:
      return 0.5f;
    case TextAlign::LowerLeft:
    case TextAlign::LowerCenter:
    case TextAlign::LowerRight:
      return 1.0f;
    default:
      return 0.0f;
  }
}

void LayoutGroup::Place(RectTransform& child, Vec2 offset, Vec2 size) const {
  const Rect r = rectTransform()->rect();
  const Vec2 cur = child.size();
  if (!Near(cur.x, size.x) || !Near(cur.y, size.y)) child.SetSize(size);
  const Vec2 p = child.pivot();
  // Turns a downward offset into an upward y at the pivot: group y -50, height 100, offset 10,
  // child height 20 and pivot 0.5 give -50 + 100 - 10 - 10 = 30, so the child's top is at 40.
  const Vec2 pos{r.x + offset.x + p.x * size.x, r.y + r.height - offset.y - (1 - p.y) * size.y};
  const Vec2 lp = child.localPosition();
  if (!Near(lp.x, pos.x) || !Near(lp.y, pos.y)) child.SetLocalPosition(pos);
}
