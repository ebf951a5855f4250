#include "battle/PlayBounds.h"

#include "services/PlayArea.h"

PlayBounds PlayBounds::Read() {
  Vec2 bottomLeft, topRight;
  const PlayArea* area = PlayArea::Find();
  if (area == nullptr || !area->Edges(bottomLeft, topRight)) {
    topRight = PlayArea::BattleViewHalfExtent();
    bottomLeft = Vec2(-topRight.x, -topRight.y);
  }
  return {topRight.x, bottomLeft.x, topRight.y, bottomLeft.y};
}
