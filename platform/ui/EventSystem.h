#pragma once
// Routes the frame's pointer events (Input::FrameEvents) to the interface, one gesture at a
// time, before Update:
//   down   the top-most element under the pointer gets OnPointerDown (through the first
//          object at or above it with a down receiver); the drag receiver above it, if any,
//          gets OnInitializeDrag
//   move   past the drag threshold (10 px at the 1920 x 1080 reference) the drag receiver gets
//          OnBeginDrag, then OnDrag for every move; when the drag receiver is not the pressed
//          object, the press is cancelled (OnPointerUp, no click) and the drag goes to it: a
//          button inside a scroll view lets the view scroll
//   up     the pressed object gets OnPointerUp, then OnPointerClick when the pointer is still
//          over it; a drag gets OnEndDrag
// Elements under a canvas group that is not interactable catch the pointer but get nothing.
#include <optional>

#include "platform/core/PointerEvent.h"
#include "platform/core/Vec2.h"
#include "platform/ui/PointerInfo.h"
#include "platform/ui/UiHit.h"

class EventSystem {
 public:
  static constexpr float kDragThresholdAtReference = 10.0f;

  static void ProcessFrame();
  static void Process(const PointerEvent& e);
  // A press is held.
  static bool HasGesture();
  static const PointerInfo& current();
  // The drag threshold in screen pixels for the gesture's canvas.
  static float DragThresholdPixels();
  // The top-most element under a screen point, or null.
  static GameObject* ObjectUnder(Vec2 screen);
  // Forgets the gesture (scene changes, tests).
  static void Reset();

  // The first object at or above `from` with a component implementing R.
  template <class R>
  static GameObject* ReceiverAbove(GameObject* from);
  // Calls fn on every live component of `target` implementing R.
  template <class R, class Fn>
  static void Send(GameObject* target, Fn fn);
};

#include "platform/ui/EventSystem.inl"
