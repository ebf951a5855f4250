#pragma once
// One element under the pointer.
#include "platform/core/Vec2.h"

class Canvas;
class GameObject;
class Graphic;

struct UiHit {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  const Canvas* canvas = nullptr;  // the canvas drawable it is drawn with
  Vec2 localPoint;                 // the pointer in the element's own space
  bool interactable = true;        // false under a non-interactable canvas group
  // Drawing order: later is on top.
  int sortingLayer = 0;
  int sortingOrder = 0;
  long long canvasSequence = 0;
  int drawIndex = 0;
  bool IsAbove(const UiHit& o) const;
};
