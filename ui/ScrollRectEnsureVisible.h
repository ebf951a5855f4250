#pragma once
// Brings an item of a scroll view into the middle of its window: at once (CenterOnItem) or
// gliding with a growing step (ScrollToItem); and how far an item is from the middle (the
// chapter carousel fades and shrinks its cards by it).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"

class RectTransform;
class ScrollRect;

class ScrollRectEnsureVisible : public Component {
 public:
  Ref<RectTransform> maskTransform;  // the visible window (found among the children when unset)
  Ref<ScrollRect> mScrollRect;
  Ref<RectTransform> mScrollTransform;
  Ref<RectTransform> mContent;
  float speed = 1;  // how fast a glide's step grows (normalised units a second, each second)

  // Stops a glide under way.
  void CenterOnItem(RectTransform& target);
  // Stops a glide under way and glides from where the view is now.
  void ScrollToItem(RectTransform& target);
  // Between the item's centre and the window's, in the scroll view's own space.
  float GetDistanceToCenter(RectTransform& target) const;
  float GetDistanceBetween(RectTransform& t1, RectTransform& t2) const;

  // The normalised position that centres `target`, clamped to 0..1 unless the view moves
  // without bounds.
  Vec2 TargetPosition(RectTransform& target) const;
  bool IsGliding() const { return static_cast<bool>(glide_); }

 protected:
  void Awake() override;

 private:
  Routine IGlide(Vec2 target);
  // A rectangle's centre in the scroll view's space.
  Vec2 CentreInView(const RectTransform& rect) const;

  RoutineHandle glide_;
};
