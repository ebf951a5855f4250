/*
 * Tracks press and drag state from pointer events and forwards them to the handlers that are set.
 * State changes before a handler runs, so a handler that queries the region sees the new values.
 */
#include "platform/ui/DragRegion.h"

void DragRegion::OnPointerDown(const PointerInfo& p) {
  pressed_ = true;
  pressPosition_ = currentPosition_ = p.position;
  if (onPress) onPress(p);
}

void DragRegion::OnPointerUp(const PointerInfo& p) {
  if (!pressed_) return;
  pressed_ = false;
  currentPosition_ = p.position;
  if (onRelease) onRelease(p);
}

void DragRegion::OnBeginDrag(const PointerInfo& p) {
  dragging_ = true;
  currentPosition_ = p.position;
  if (onBeginDrag) onBeginDrag(p);
}

void DragRegion::OnDrag(const PointerInfo& p) {
  currentPosition_ = p.position;
  if (onDrag) onDrag(p);
}

void DragRegion::OnEndDrag(const PointerInfo& p) {
  dragging_ = false;
  currentPosition_ = p.position;
  if (onEndDrag) onEndDrag(p);
}

// Clears the flags without calling onRelease or onEndDrag; a later OnPointerUp is then ignored.
void DragRegion::OnDisable() {
  pressed_ = false;
  dragging_ = false;
}
