/*
 * Resizes a rectangle to its content's minimum or preferred size, and is registered with UiLayout
 * while enabled.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

void ContentSizeFitter::OnEnable() { UiLayout::Add(this); }
void ContentSizeFitter::OnDisable() { UiLayout::Remove(this); }

void ContentSizeFitter::Apply() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (rt == nullptr) return;
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  Vec2 size = rt->size();
  auto pick = [&](FitMode mode, float& axis, bool y) {
    if (mode == FitMode::Unconstrained) return;
    const Vec2 want = mode == FitMode::MinSize ? UiLayout::MinSize(*rt) : UiLayout::PreferredSize(*rt);
    axis = y ? want.y : want.x;
  };
  // Width first: a wrapped text's height depends on it.
  pick(horizontalFit, size.x, false);
  // Differences of up to 0.001 units are ignored, so a size that already fits is not written
  // again.
  if (std::fabs(size.x - rt->size().x) > 1e-3f) rt->SetSize({size.x, rt->size().y});
  size.y = rt->size().y;
  // Measures the content anew after the width was written, so the height answers to the new width.
  pick(verticalFit, size.y, true);
  if (std::fabs(size.y - rt->size().y) > 1e-3f) rt->SetSize({rt->size().x, size.y});
}
