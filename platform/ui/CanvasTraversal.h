#pragma once
// Walks what one canvas drawable draws, back to front: active objects depth first, skipping
// nested canvases that sort on their own (they are walked as drawables of their own).
// Drawing and pointer hits both use it, so what is hit is exactly what is seen.
#include "platform/core/Affine2D.h"
#include "platform/ui/Rect.h"

class Canvas;
class CanvasVisitor;
class RectTransform;
class Transform;

class CanvasTraversal {
 public:
  static void Walk(const Canvas& canvas, CanvasVisitor& visitor);
  // Screen bounds (x, y top-left) of a rectangle seen through a local-to-screen transform.
  static Rect ScreenBounds(const RectTransform& rt, const Affine2D& localToScreen);
  static Affine2D LocalMatrix(const Transform& t);
};
