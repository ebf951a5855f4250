#include "services/PlayArea.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

Vec2 PlayArea::BattleViewHalfExtent() {
  const float aspect = Screen::width() > 0 ? static_cast<float>(Screen::height()) / Screen::width() : 9.0f / 16.0f;
  return {kBattleViewWidth / 2, kBattleViewWidth / 2 * aspect};
}

const PlayArea* PlayArea::Find() { return GameObject::FindObjectOfType<PlayArea>(true); }

bool PlayArea::EdgesOrView(Vec2& bottomLeft, Vec2& topRight) {
  const PlayArea* area = Find();
  if (area != nullptr && area->Edges(bottomLeft, topRight)) return true;
  topRight = BattleViewHalfExtent();
  bottomLeft = Vec2(-topRight.x, -topRight.y);
  return false;
}
