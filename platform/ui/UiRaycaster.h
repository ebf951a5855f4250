#pragma once
// Finds the elements under a screen point: raycast-target graphics of live canvases whose
// rectangle holds the point, inside every clip above them, not under a canvas group that lets
// the pointer through. Ordered as drawn: canvases by sorting layer, order and start, then
// hierarchy order within a canvas.
#include <optional>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/ui/UiHit.h"

class UiRaycaster {
 public:
  // Top-most first.
  static void RaycastAll(Vec2 screen, std::vector<UiHit>& out);
  static std::optional<UiHit> Raycast(Vec2 screen);
};
