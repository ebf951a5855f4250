// The death check as far as the soldiers' own explosions need it, until the damage intake
// lands with its texts, bars, weapon drop and ragdoll reaction: a soldier at 0 hit points
// or below dies.
#include "battle/enemies/EnemyController.h"

void EnemyController::CheckHPDead(const std::string& /*colName*/, Vec2 /*velocity*/, bool /*explose*/,
                                  bool playsound) {
  if (hp > 0) return;
  Dead(false, playsound);
}
