#pragma once
// The play area's four edges as the battle's shots and corpses read them: from the
// equipment screen's edge markers, or the battle view's own edges when a scene has none.
#include "platform/core/Vec2.h"

struct PlayBounds {
  float xTop = 0.f;  // right
  float xBot = 0.f;  // left
  float yTop = 0.f;  // top
  float yBot = 0.f;  // bottom

  static PlayBounds Read();
  bool Outside(Vec2 p) const { return p.y > yTop || p.y < yBot || p.x > xTop || p.x < xBot; }
};
