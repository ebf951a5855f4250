#include "ui/equipment/InventoryController.h"

#include "platform/core/GameObject.h"

void InventoryController::CreateEdgeMarkers() {
  const float halfWidth = BattleViewHalfExtent().x;
  const float halfHeight = BattleViewHalfExtent().y;
  auto marker = [this](const char* name, Vec2 position) {
    GameObject* go = GameObject::Create(name, transform());
    go->transform()->SetPosition(position);
    return Ref<Transform>(go->transform());
  };
  TransformTop = marker("TransformTop", {0, halfHeight});
  TransformBot = marker("TransformBot", {0, -halfHeight});
  TransformLeft = marker("TransformLeft", {-halfWidth, 0});
  TransformRight = marker("TransformRight", {halfWidth, 0});
}

bool InventoryController::Edges(Vec2& bottomLeft, Vec2& topRight) const {
  if (!TransformTop || !TransformBot || !TransformLeft || !TransformRight) return false;
  bottomLeft = {TransformLeft->position().x, TransformBot->position().y};
  topRight = {TransformRight->position().x, TransformTop->position().y};
  return true;
}
