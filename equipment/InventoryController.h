#pragma once
// The equipment screen. For now only the four markers of the battlefield's edges, whose
// positions bound the flying debris and the projectiles.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vec2.h"

class InventoryController : public Component {
 public:
  Ref<Transform> TransformTop;
  Ref<Transform> TransformBot;
  Ref<Transform> TransformLeft;
  Ref<Transform> TransformRight;

  // World units across the screen during a battle (the battle camera's width).
  static constexpr float kBattleViewWidth = 24.0f;
  // Half the battle view's width and height on the current screen.
  static Vec2 BattleViewHalfExtent();

  // Makes the four markers under this screen, at the edges of the battle view centred on
  // the world's origin.
  void CreateEdgeMarkers();

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
