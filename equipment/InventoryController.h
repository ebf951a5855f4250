#pragma once
// The equipment screen. For now only the four markers of the battlefield's edges, whose
// positions bound the flying debris and the projectiles.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class InventoryController : public Component {
 public:
  Ref<Transform> TransformTop;
  Ref<Transform> TransformBot;
  Ref<Transform> TransformLeft;
  Ref<Transform> TransformRight;

  // Makes the four markers under this screen, at the edges of a view of that half size
  // centred on the world's origin (the battle camera's view).
  void CreateEdgeMarkers(float halfWidth, float halfHeight);

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
