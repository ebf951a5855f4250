/*
 * Moves a content rectangle inside a view in answer to drags, leftover speed and direct position
 * requests. The drag handlers place the content from where the press began, while LateUpdate does
 * the springing back and gliding, and samples the speed of a running drag. Both ask OffsetToFit
 * how far the content is out of bounds and write through SetContentPosition, which holds a
 * disabled axis still. LateUpdate ends with NotifyIfChanged, which also stores the position that
 * the next frame's speed is measured from, so that order matters.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

namespace {
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Resistance of an elastic view pulled past its edge: the further, the harder.
float RubberDelta(float over, float viewSize) {
  // Also keeps the division below from dividing by zero.
  if (viewSize <= 0) return 0;
  // Approaches viewSize but never reaches it. With a view of 200 and a pull of 100, the factor is
  // 1 - 1/1.275, about 0.216, so the content shows about 43 past its edge.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // The floor keeps omega finite when the elasticity is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step has crossed the target from either side. It is also true when a start below
  // the target is not the case and the step lands exactly on it, which changes nothing but the
  // speed.
  if ((target - current > 0) == (out > target)) {  // never overshoot
    out = target;
    speed = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}
}  // namespace

// Forgets the old baseline, so the first LateUpdate records a new one and changes made while
// disabled are not reported as movement.
void ScrollRect::OnEnable() { havePrev_ = false; }

void ScrollRect::OnCloned(const CloneMap& /*map*/) {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ViewBounds() const {
  const RectTransform* v = viewRect();
  return v != nullptr ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  const RectTransform* v = viewRect();
  const RectTransform* c = content.Get();
  if (v == nullptr || c == nullptr) return {};
  // Corners go through the world into the view's space, so a scaled or rotated content gets the
  // box that encloses it there.
  const Affine2D toView = v->WorldToLocal() * c->LocalToWorld();
  const auto corners = c->GetLocalCorners();
  Vec2 lo = toView.Apply(corners[0]), hi = lo;
  for (const Vec2& p : corners) {
    const Vec2 q = toView.Apply(p);
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  Rect b = Rect::MinMax(lo, hi);
  // A content smaller than the view behaves as if it filled it, placed by its pivot.
  const Rect view = v->rect();
  const Vec2 pivot = c->pivot();
  // A view 100 wide with content 60 wide has an excess of 40. Pivot 0.5 moves the left edge out by
  // 20, pivot 0 leaves it in place; either way the width becomes 100.
  if (view.width > b.width) {
    const float excess = view.width - b.width;
    b.x -= excess * pivot.x;
    b.width = view.width;
  }
  if (view.height > b.height) {
    const float excess = view.height - b.height;
    b.y -= excess * pivot.y;
    b.height = view.height;
  }
  return b;
}

Vec2 ScrollRect::OffsetToFit(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  const Rect view = ViewBounds();
  Rect c = ContentBounds();
  c.x += delta.x;
  c.y += delta.y;
  if (horizontal) {
    // With a view of 0 to 100 and content of 0 to 300, a delta of 20 gives minOffset -20, which
    // closes the gap on the left. A delta of -250 puts the content at -250 to 50, and maxOffset 50
    // closes the gap on the right.
    const float minOffset = view.x - c.x;
    const float maxOffset = (view.x + view.width) - (c.x + c.width);
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    const float minOffset = view.y - c.y;
    const float maxOffset = (view.y + view.height) - (c.y + c.height);
    // The upper edge is tested first here, so it wins if both edges are out, as the left edge does
    // on the other axis.
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const Vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  // Writing only real changes spares the rectangle a needless update.
  if (!(p == cur)) c->SetAnchoredPosition(p);
}

bool ScrollRect::LocalCursor(Vec2 screen, Vec2& out) const {
  const RectTransform* v = viewRect();
  const Canvas* canvas = GetComponentInParent<Canvas>(true);
  if (v == nullptr || canvas == nullptr) return false;
  out = v->InverseTransformPoint(canvas->ScreenToWorld(screen));
  return true;
}

void ScrollRect::OnInitializeDrag(const PointerInfo&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerInfo& pointer) {
  // Starts from the press, not the current position, so the distance covered before the drag was
  // recognised counts too. Without a content or a canvas dragging_ stays false and OnDrag does
  // nothing.
  if (content.Get() == nullptr || !LocalCursor(pointer.pressPosition, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerInfo& pointer) {
  if (!dragging_ || content.Get() == nullptr) return;
  Vec2 cursor;
  if (!LocalCursor(pointer.position, cursor)) return;
  // The cursor moved in the view's space; the content moves as much in its parent's.
  Vec2 deltaView = cursor - pointerStart_;
  const RectTransform* v = viewRect();
  if (const Transform* parent = content->parent(); parent != nullptr && v != nullptr) {
    deltaView = parent->InverseTransformDirection(v->TransformDirection(deltaView));
  }
  Vec2 position = contentStart_ + deltaView;
  // OffsetToFit measures from where the content is now, so it gets the step from there, not the
  // whole drag.
  const Vec2 offset = OffsetToFit(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    // The offset has already put the content back at its edge; this lets out the softened part of
    // the pull again. The offset points inward, hence the minus.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerInfo&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const float dt = Time::unscaledDeltaTime();
  if (!havePrev_) {
    prevPosition_ = c->anchoredPosition();
    prevView_ = ViewBounds();
    prevContent_ = ContentBounds();
    havePrev_ = true;
  }
  if (dt > 0) {
    Vec2 offset = OffsetToFit({});
    if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
      Vec2 position = c->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& v = Axis(velocity_, axis);
        // An axis out of bounds springs back even with inertia off, and its glide speed becomes
        // the spring's starting speed.
        if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
          const float from = AxisOf(position, axis);
          Axis(position, axis) = SmoothDamp(from, from + AxisOf(offset, axis), v, elasticity, dt);
          if (std::fabs(v) < 1) v = 0;
        } else if (inertia) {
          // The rate is a factor per second, so the slowing does not depend on the frame rate: at
          // 0.135, a speed of 1000 falls to about 367 after half a second.
          v *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
          if (std::fabs(v) < 1) v = 0;
          Axis(position, axis) += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == MovementType::Clamped) {
        // The glide may have carried the content past an edge, so the fit is measured again at the
        // new position.
        offset = OffsetToFit(position - c->anchoredPosition());
        position += offset;
      }
      SetContentPosition(position);
    }
    if (dragging_ && inertia) {
      const Vec2 moved = (c->anchoredPosition() - prevPosition_) / dt;
      // Blends over several frames so that one jerky frame does not decide the glide. At 60 frames
      // a second each new sample weighs about a sixth; from 0.1 s a frame it replaces the old
      // speed.
      velocity_ = Vec2::Lerp(velocity_, moved, std::min(1.0f, dt * 10));
    }
  }
  NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
  const RectTransform* c = content.Get();
  if (c == nullptr) return;
  const Vec2 pos = c->anchoredPosition();
  const Rect view = ViewBounds();
  const Rect cont = ContentBounds();
  if (pos == prevPosition_ && view == prevView_ && cont == prevContent_) return;
  // Stored before the listeners run, so content moved by a listener counts as a change in the next
  // LateUpdate.
  prevPosition_ = pos;
  prevView_ = view;
  prevContent_ = cont;
  const Vec2 n = normalizedPosition();
  const auto listeners = onValueChanged;  // a listener may add listeners
  for (const auto& fn : listeners)
    if (fn) fn(n);
}

float ScrollRect::horizontalNormalizedPosition() const {
  const Rect view = ViewBounds();
  const Rect c = ContentBounds();
  // Nothing is hidden, so there is no range to divide by and the answer is one end or the other.
  if (c.width <= view.width + 1e-4f) return view.x > c.x ? 1.0f : 0.0f;
  return (view.x - c.x) / (c.width - view.width);
}

float ScrollRect::verticalNormalizedPosition() const {
  const Rect view = ViewBounds();
  const Rect c = ContentBounds();
  if (c.height <= view.height + 1e-4f) return view.y > c.y ? 1.0f : 0.0f;
  return (view.y - c.y) / (c.height - view.height);
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* c = content.Get();
  const RectTransform* v = viewRect();
  if (c == nullptr || v == nullptr || !std::isfinite(value)) return;
  const Rect view = ViewBounds();
  const Rect cont = ContentBounds();
  const float hidden = axis == 0 ? cont.width - view.width : cont.height - view.height;
  const float viewMin = axis == 0 ? view.x : view.y;
  const float contMin = axis == 0 ? cont.x : cont.y;
  // Inverts the getters: with 200 hidden and the view starting at 0, a value of 0.25 wants the
  // content to start at -50. Values outside 0 to 1 are not clamped and place it past an edge.
  const float wantMin = viewMin - value * hidden;
  // Move in the view's space, then express the move in the content's parent space.
  Vec2 moveView{};
  Axis(moveView, axis) = wantMin - contMin;
  if (std::fabs(AxisOf(moveView, axis)) <= 0.01f) return;
  Vec2 move = moveView;
  if (const Transform* parent = c->parent()) move = parent->InverseTransformDirection(v->TransformDirection(moveView));
  // Bypasses SetContentPosition, so an axis closed to dragging can still be set from code.
  c->SetAnchoredPosition(c->anchoredPosition() + move);
  Axis(velocity_, axis) = 0;
}
