#pragma once
// Receives a canvas tree in drawing order (see CanvasTraversal).
#include "platform/ui/CanvasNodeState.h"
#include "platform/ui/Rect.h"

class Graphic;

class CanvasVisitor {
 public:
  virtual ~CanvasVisitor() = default;
  virtual void VisitGraphic(Graphic& graphic, const CanvasNodeState& state) = 0;
  // A clip (screen pixels, already intersected with the enclosing one) begins and ends.
  virtual void PushClip(const Rect& /*screenRect*/) {}
  virtual void PopClip() {}
};
