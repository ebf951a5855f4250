/*
 * Looks up the implementation held by the existing gameplay controller anew for each static
 * request, so no pointer is kept between calls.
 */
#include "battle/BattleEffects.h"

#include "battle/GameplayController.h"
#include "platform/core/Vec2.h"

// The battle's effects as the driver reaches them.
BattleEffects* BattleEffects::Get() {
  GameplayController* battle = GameplayController::Existing();
  return battle != nullptr ? battle->effects.Get() : nullptr;
}

void BattleEffects::Spark(Vec2 position, float rotation) {
  if (BattleEffects* effects = Get()) effects->SpawnSpark(position, rotation);
}

void BattleEffects::Blood(Vec2 position, float rotation) {
  if (BattleEffects* effects = Get()) effects->SpawnBlood(position, rotation);
}

void BattleEffects::Something(const Template* effect, Vec2 position, float rotation, float seconds) {
  // An unset effect is dropped before the lookup, so no implementation is handed a null template
  // through this call.
  if (effect == nullptr) return;
  if (BattleEffects* effects = Get()) effects->SpawnSomething(effect, position, rotation, seconds);
}
