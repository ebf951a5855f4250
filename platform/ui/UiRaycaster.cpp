/*
 * Walks each live canvas that sorts on its own, tests its graphics against the point, and sorts
 * what was hit from front to back. A visitor made per canvas stamps every hit with the canvas's
 * sorting values and a running index, and IsAbove compares those.
 */
#include "platform/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/CanvasVisitor.h"
#include "platform/ui/Graphic.h"

// The first key that differs decides; drawIndex counts from 0 in each canvas, so it only means
// something once the canvas keys are equal.
bool UiHit::IsAbove(const UiHit& o) const {
  if (sortingLayer != o.sortingLayer) return sortingLayer > o.sortingLayer;
  if (sortingOrder != o.sortingOrder) return sortingOrder > o.sortingOrder;
  if (canvasSequence != o.canvasSequence) return canvasSequence > o.canvasSequence;
  return drawIndex > o.drawIndex;
}

namespace {
class HitVisitor final : public CanvasVisitor {
 public:
  HitVisitor(Vec2 screen, const Canvas& canvas, std::vector<UiHit>& out) : screen_(screen), canvas_(canvas), out_(out) {
    layer_ = canvas.SortingLayerValue();
    order_ = canvas.SortingOrder();
  }
  void VisitGraphic(Graphic& g, const CanvasNodeState& st) override {
    // Counted before any test, so skipped graphics still take a number and the index follows the
    // order of the walk.
    const int index = index_++;
    if (!g.raycastTarget || !st.blocksRaycasts) return;
    if (st.clipped && !st.clip.Contains(screen_)) return;
    // A zero scale has no inverse to bring the point back with.
    if (std::fabs(st.localToScreen.Determinant()) < 1e-12f) return;  // collapsed to nothing
    const Vec2 local = st.localToScreen.Inverse().Apply(screen_);
    if (!g.HitsLocalPoint(local)) return;
    UiHit h;
    h.graphic = &g;
    h.gameObject = g.gameObject();
    h.canvas = &canvas_;
    h.localPoint = local;
    // A graphic that isn't interactable is still recorded, so it can be the top hit and cover what
    // lies below.
    h.interactable = st.interactable;
    h.sortingLayer = layer_;
    h.sortingOrder = order_;
    h.canvasSequence = canvas_.registrationSequence();
    h.drawIndex = index;
    out_.push_back(h);
  }

 private:
  Vec2 screen_;
  const Canvas& canvas_;
  std::vector<UiHit>& out_;
  int layer_ = 0, order_ = 0, index_ = 0;
};
}  // namespace

void UiRaycaster::RaycastAll(Vec2 screen, std::vector<UiHit>& out) {
  out.clear();
  for (const Canvas* c : Canvas::LiveCanvases()) {
    if (!c->isActiveAndEnabled() || !c->SortsOnItsOwn()) continue;
    HitVisitor v(screen, *c, out);
    CanvasTraversal::Walk(*c, v);
  }
  std::stable_sort(out.begin(), out.end(), [](const UiHit& a, const UiHit& b) { return a.IsAbove(b); });
}

std::optional<UiHit> UiRaycaster::Raycast(Vec2 screen) {
  // The buffer is kept between calls to save allocations; the caller gets a copy of the front hit.
  static std::vector<UiHit> hits;
  RaycastAll(screen, hits);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}
