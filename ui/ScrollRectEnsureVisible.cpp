/*
 * Turns the distance between an item and the middle of the visible window into a scroll position,
 * and moves the view there. CentreInView brings rectangles into the scroll view's space, where
 * TargetPosition and the distance methods compare them. CenterOnItem applies the result at once,
 * while ScrollToItem hands it to the IGlide routine. Both stop the glide held in glide_ first, so
 * two movements never compete for the view.
 */
#include "ui/ScrollRectEnsureVisible.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

// Fills only the references left unset. The scroll rect comes first because the content is taken
// from it; the search for a mask includes inactive children.
void ScrollRectEnsureVisible::Awake() {
  if (!mScrollRect) mScrollRect = GetComponent<ScrollRect>();
  if (!mScrollTransform) mScrollTransform = dynamic_cast<RectTransform*>(transform());
  if (!mContent) {
    if (ScrollRect* scroll = mScrollRect.Get()) mContent = scroll->content;
  }
  if (!maskTransform) {
    if (const Mask* mask = GetComponentInChildren<Mask>(true))
      maskTransform = dynamic_cast<RectTransform*>(mask->transform());
    else if (const RectMask2D* clip = GetComponentInChildren<RectMask2D>(true))
      maskTransform = dynamic_cast<RectTransform*>(clip->transform());
  }
}

Vec2 ScrollRectEnsureVisible::CentreInView(const RectTransform& rect) const {
  const Rect r = rect.rect();
  const Vec2 pivot = rect.pivot();
  // The local position marks the pivot, so the offset leads from there to the middle: a 200 by 100
  // rectangle with pivot (0, 1) gets (100, -50).
  Vec2 centre = rect.localPosition() + Vec2{(0.5f - pivot.x) * r.width, (0.5f - pivot.y) * r.height};
  if (const Transform* parent = rect.parent()) centre = parent->TransformPoint(centre);
  const RectTransform* view = mScrollTransform.Get();
  return view != nullptr ? view->InverseTransformPoint(centre) : centre;
}

Vec2 ScrollRectEnsureVisible::TargetPosition(RectTransform& target) const {
  const ScrollRect* scroll = mScrollRect.Get();
  const RectTransform* window = maskTransform.Get();
  const RectTransform* content = mContent.Get();
  if (scroll == nullptr || content == nullptr) return {};
  const Vec2 current = scroll->normalizedPosition();
  // Without a window the origin of the scroll view's space stands in for its centre.
  const Vec2 d = (window != nullptr ? CentreInView(*window) : Vec2{}) - CentreInView(target);
  const RectTransform* view = scroll->viewRect();
  const Rect viewRect = view != nullptr ? view->rect() : Rect{};
  const Rect contentRect = content->rect();
  Vec2 next = current;
  // The content's travel, which normalised 0..1 spans. An item 150 right of the middle gives d.x =
  // -150; with 600 to spare, a position of 0.2 becomes 0.2 + 0.25 = 0.45. With nothing to spare
  // the axis stays put, which also avoids dividing by zero.
  const float spareX = contentRect.width - viewRect.width;
  const float spareY = contentRect.height - viewRect.height;
  if (scroll->horizontal && spareX != 0) next.x = current.x - d.x / spareX;
  if (scroll->vertical && spareY != 0) next.y = current.y - d.y / spareY;
  if (scroll->movementType != ScrollRect::MovementType::Unrestricted) {
    next.x = std::clamp(next.x, 0.0f, 1.0f);
    next.y = std::clamp(next.y, 0.0f, 1.0f);
  }
  return next;
}

void ScrollRectEnsureVisible::CenterOnItem(RectTransform& target) {
  // A jump ends a glide under way, which would otherwise carry the view on to its own item.
  StopRoutine(glide_);
  glide_ = {};
  if (ScrollRect* scroll = mScrollRect.Get()) scroll->SetNormalizedPosition(TargetPosition(target));
}

void ScrollRectEnsureVisible::ScrollToItem(RectTransform& target) {
  StopRoutine(glide_);
  glide_ = {};
  if (!mScrollRect) return;
  // The target is worked out once, here; the glide does not follow an item that moves afterwards.
  glide_ = StartRoutine(IGlide(TargetPosition(target)));
}

Routine ScrollRectEnsureVisible::IGlide(Vec2 target) {
  float step = 0;
  for (;;) {
    // Fetched again each frame, since the scroll rect may go away between frames.
    ScrollRect* scroll = mScrollRect.Get();
    if (scroll == nullptr) break;
    const Vec2 at = scroll->normalizedPosition();
    const Vec2 to = target - at;
    const float distance = to.Magnitude();
    if (distance <= 1e-6f) break;
    // The step accumulates, so the glide speeds up: at speed 1 and frames of 0.02 s it moves 0.02,
    // 0.04, then 0.06.
    step += Time::deltaTime() * speed;
    if (distance <= step) {
      // Arrived: the view reads back its own rounding of the target, so stop here.
      scroll->SetNormalizedPosition(target);
      break;
    }
    scroll->SetNormalizedPosition(at + to * (step / distance));
    co_await NextFrame();
  }
  // Each way out of the loop comes here, so IsGliding turns false.
  glide_ = {};
}

float ScrollRectEnsureVisible::GetDistanceToCenter(RectTransform& target) const {
  const RectTransform* window = maskTransform.Get();
  return Vec2::Distance(window != nullptr ? CentreInView(*window) : Vec2{}, CentreInView(target));
}

float ScrollRectEnsureVisible::GetDistanceBetween(RectTransform& t1, RectTransform& t2) const {
  return Vec2::Distance(CentreInView(t1), CentreInView(t2));
}
