/*
 * Adds a box collider on waking and sizes it once, so a later change of the canvas height does not
 * reach it.
 */
#include "battle/ColliderCreator.h"

#include "battle/Shooter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/sys/Log.h"
#include "platform/ui/RectTransform.h"

void ColliderCreator::Awake() {
  auto* box = gameObject()->AddComponent<BoxCollider2D>();
  if (isHorizontal) {
    box->SetSize({kLength, kThickness});
    return;
  }
  const Shooter* shooter = Shooter::Existing();
  // Either the shooter or its canvas may be absent; both cases end in the 1080 height.
  const RectTransform* canvas = shooter != nullptr ? shooter->canvasRT.Get() : nullptr;
  if (canvas == nullptr) Log::Warning("ColliderCreator: no aiming canvas; the edge is as high as the reference screen");
  box->SetSize({kThickness, canvas != nullptr ? canvas->rect().height : kReferenceHeight});
}
