#include "equipment/InventoryController.h"

#include "platform/core/GameObject.h"

void InventoryController::CreateEdgeMarkers(float halfWidth, float halfHeight) {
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
