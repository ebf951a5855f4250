#pragma once
// The screen hub's pooled battle effects, as the battle's fighters reach them. Implemented
// by the screen hub; without it nothing is shown and the fight goes on.
#include "platform/core/Vec2.h"

class BattleEffects {
 public:
  virtual ~BattleEffects() = default;
  // UIController::SpawnSpark: the shield spark at a point and rotation (degrees), with its
  // sound, back to the pool a second later.
  virtual void SpawnSpark(Vec2 position, float rotation) = 0;
};
