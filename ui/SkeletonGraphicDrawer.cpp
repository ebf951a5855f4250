/*
 * Passes the canvas transform and alpha to the SkeletonGraphic beside it, drawing nothing without
 * one.
 */
#include "ui/SkeletonGraphicDrawer.h"

#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/GameObject.h"

void SkeletonGraphicDrawer::DrawGraphic(const UiDrawContext& context) {
  if (SkeletonGraphic* skeleton = gameObject()->GetComponent<SkeletonGraphic>())
    skeleton->DrawInCanvas(context.localToScreen, context.alpha);
}
