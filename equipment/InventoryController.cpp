/*
 * Derives the battle view's size from the screen's shape and places one marker at the middle of
 * each edge.
 */
#include "equipment/InventoryController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

Vec2 InventoryController::BattleViewHalfExtent() {
  // The cast avoids integer division, and a screen without width falls back to 9:16. At 1920 x
  // 1080 the aspect is 0.5625, giving half extents of 12 and 6.75.
  const float aspect = Screen::width() > 0 ? static_cast<float>(Screen::height()) / Screen::width() : 9.0f / 16.0f;
  return {kBattleViewWidth / 2, kBattleViewWidth / 2 * aspect};
}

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
