/*
 * Turns the play area's two corner points into its four separate edges.
 */
#include "battle/PlayBounds.h"

#include "services/PlayArea.h"

PlayBounds PlayBounds::Read() {
  Vec2 bottomLeft, topRight;
  PlayArea::EdgesOrView(bottomLeft, topRight);
  return {topRight.x, bottomLeft.x, topRight.y, bottomLeft.y};
}
