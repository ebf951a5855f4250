#pragma once
// One pointer gesture as the interface sees it, handed to every receiver. Positions are
// screen pixels (origin top-left).
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

struct PointerInfo {
  Vec2 position;
  Vec2 pressPosition;
  // Movement since the previous event of the gesture.
  Vec2 delta;
  // The top-most element under the pointer when the event happened.
  Ref<GameObject> hit;
  // The object that received the press (its down receiver, or its click receiver).
  Ref<GameObject> pointerPress;
  // The object that receives the drag (a drag receiver at or above the pressed element).
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  // False once a drag has taken the gesture away from the pressed element.
  bool eligibleForClick = false;
};
