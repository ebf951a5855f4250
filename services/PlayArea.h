#pragma once
// The play area's edges, which the debris and the battle's projectiles leave to be put away.
// Declared here, below the screens, and implemented by the equipment screen's four edge
// markers; readers find it among the scene's components.
#include "platform/core/Vec2.h"

class PlayArea {
 public:
  // World units across the screen during a battle (the battle camera's width).
  static constexpr float kBattleViewWidth = 24.0f;

  PlayArea();
  PlayArea(const PlayArea&);
  PlayArea& operator=(const PlayArea&) = default;
  virtual ~PlayArea();
  // Bottom-left and top-right corners in world units; false while the edges are unknown.
  virtual bool Edges(Vec2& bottomLeft, Vec2& topRight) const = 0;

  // Half the battle view's width and height on the current screen.
  static Vec2 BattleViewHalfExtent();
  // The scene's play area (inactive ones included), or null. Every battle shot asks on its
  // first frame: the live play areas are kept, so the common case (none or one) needs no
  // walk of the scenes.
  static const PlayArea* Find();
  // The scene's play-area edges; without them the battle view's own edges, and false.
  static bool EdgesOrView(Vec2& bottomLeft, Vec2& topRight);
};
