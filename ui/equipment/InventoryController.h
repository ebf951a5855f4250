#pragma once
// The equipment screen. For now only the four markers of the battlefield's edges, whose
// positions bound the flying debris and the projectiles.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vec2.h"
#include "services/PlayArea.h"

class InventoryController : public Component, public PlayArea {
 public:
  Ref<Transform> TransformTop;
  Ref<Transform> TransformBot;
  Ref<Transform> TransformLeft;
  Ref<Transform> TransformRight;

  // Makes the four markers under this screen, at the edges of the battle view centred on
  // the world's origin.
  void CreateEdgeMarkers();

  // PlayArea: where the four markers are now.
  bool Edges(Vec2& bottomLeft, Vec2& topRight) const override;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
