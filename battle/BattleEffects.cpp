#include "battle/BattleEffects.h"

#include "platform/core/Vec2.h"
#include "state/SceneSeam.h"

BattleEffects* BattleEffects::Get() {
  static SceneSeam<BattleEffects> seam;
  return seam.Get();
}

void BattleEffects::Spark(Vec2 position, float rotation) {
  if (BattleEffects* effects = Get()) effects->SpawnSpark(position, rotation);
}

void BattleEffects::Blood(Vec2 position, float rotation) {
  if (BattleEffects* effects = Get()) effects->SpawnBlood(position, rotation);
}

void BattleEffects::Something(const Template* effect, Vec2 position, float rotation, double seconds) {
  if (effect == nullptr) return;
  if (BattleEffects* effects = Get()) effects->SpawnSomething(effect, position, rotation, seconds);
}
