/*
 * Visits a canvas's tree parent first, handing each enabled graphic over with its screen
 * transform, group values and clip. Walk gathers what the ancestors above the canvas contribute,
 * then WalkNode recurses with a copy of the state per object, so siblings do not affect one
 * another. Clip pushes and pops are paired around the children they apply to, so a visitor can
 * keep them on a stack.
 */
#include "platform/ui/CanvasTraversal.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasVisitor.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {

// Has to be applied from the root downwards, because a group that ignores its parents overwrites
// what was inherited so far. Inherited alpha 0.5 and a group of 0.4 give 0.2, or 0.4 with
// ignoreParentGroups.
void ApplyGroups(const GameObject& go, CanvasNodeState& st) {
  for (const auto& c : go.components()) {
    auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (g == nullptr || !g->enabled() || g->isPendingDestroy()) continue;
    if (g->ignoreParentGroups) {
      st.alpha = g->alpha;
      st.interactable = g->interactable;
      st.blocksRaycasts = g->blocksRaycasts;
    } else {
      st.alpha *= g->alpha;
      st.interactable = st.interactable && g->interactable;
      st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
    }
  }
}

// The clip an object puts on its children, if any.
bool ClipOf(const GameObject& go, const Affine2D& m, Rect& out) {
  const auto* rt = dynamic_cast<const RectTransform*>(go.transform());
  if (rt == nullptr) return false;
  const RectMask2D* rm = go.GetComponent<RectMask2D>();
  const Mask* mk = go.GetComponent<Mask>();
  if ((rm == nullptr || !rm->enabled()) && (mk == nullptr || !mk->enabled())) return false;
  // A rotated mask clips to the upright box around its corners, not to its slanted outline.
  out = CanvasTraversal::ScreenBounds(*rt, m);
  return true;
}

void WalkNode(const Transform& t, const Affine2D& parentToScreen, const CanvasNodeState& inherited, const Canvas& root,
              CanvasVisitor& visitor) {
  const GameObject& go = *t.gameObject();
  // The object's own flag is enough here: an inactive parent has already cut the walk off from its
  // children.
  if (!go.activeSelf() || go.isPendingDestroy()) return;
  // The canvas being walked passes even if it overrides sorting; otherwise its own drawable would
  // draw nothing.
  if (const Canvas* nested = go.GetComponent<Canvas>(); nested != nullptr && nested != &root) {
    if (!nested->enabled() || nested->overrideSorting) return;
  }
  CanvasNodeState st = inherited;
  st.localToScreen = parentToScreen * CanvasTraversal::LocalMatrix(t);
  st.hidden = false;
  ApplyGroups(go, st);

  const Mask* mask = go.GetComponent<Mask>();
  for (const auto& c : go.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g == nullptr || !g->enabled() || g->isPendingDestroy()) continue;
    CanvasNodeState gs = st;
    gs.hidden = mask != nullptr && mask->enabled() && !mask->showMaskGraphic;
    visitor.VisitGraphic(*g, gs);
  }

  Rect clip;
  // Worked out after the object's own graphics were visited, so a mask cuts its children but not
  // itself.
  const bool clips = ClipOf(go, st.localToScreen, clip);
  if (clips) {
    st.clip = st.clipped ? st.clip.Intersect(clip) : clip;
    st.clipped = true;
    visitor.PushClip(st.clip);
  }
  for (const Transform* child : t.children()) WalkNode(*child, st.localToScreen, st, root, visitor);
  if (clips) visitor.PopClip();
}

}  // namespace

Affine2D CanvasTraversal::LocalMatrix(const Transform& t) {
  return Affine2D::FromTRS(t.localPosition(), t.localRotation(), t.localScale());
}

Rect CanvasTraversal::ScreenBounds(const RectTransform& rt, const Affine2D& m) {
  const auto corners = rt.GetLocalCorners();
  Vec2 lo = m.Apply(corners[0]);
  Vec2 hi = lo;
  // Every corner counts, since rotation or a flipped y axis changes which one is the least or
  // greatest on screen.
  for (const Vec2& c : corners) {
    const Vec2 p = m.Apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}

void CanvasTraversal::Walk(const Canvas& canvas, CanvasVisitor& visitor) {
  const Transform& t = *canvas.transform();
  const Affine2D worldToScreen = canvas.WorldToScreenMatrix();
  // WalkNode multiplies in the canvas's own local matrix, so it must start from the parent's
  // space.
  const Affine2D parentToScreen =
      t.parent() != nullptr ? worldToScreen * t.parent()->LocalToWorld() : worldToScreen;

  // A nested canvas that sorts on its own still takes the opacity, input flags and clips of
  // the tree it sits in.
  CanvasNodeState st;
  std::vector<const Transform*> above;
  for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) above.push_back(p);
  // Collected from the parent up but applied from the root down, the order ApplyGroups needs.
  std::reverse(above.begin(), above.end());
  for (const Transform* p : above) {
    ApplyGroups(*p->gameObject(), st);
    Rect clip;
    if (ClipOf(*p->gameObject(), worldToScreen * p->LocalToWorld(), clip)) {
      st.clip = st.clipped ? st.clip.Intersect(clip) : clip;
      st.clipped = true;
    }
  }
  // One push covers the ancestors' clips, which are already intersected into a single rectangle.
  if (st.clipped) visitor.PushClip(st.clip);
  WalkNode(t, parentToScreen, st, canvas, visitor);
  if (st.clipped) visitor.PopClip();
}
