#include "battle/enemies/MinibossController.h"

#include "battle/BattleDisplay.h"
#include "battle/GameplayController.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/GameObject.h"
#include "state/SceneSeam.h"

void MinibossController::StopAll() {
  DelayedCalls::Kill(TAttack);
  DelayedCalls::Kill(THPDefCheck);
  DelayedCalls::KillByOwner(this);
  StopAllRoutines();
}

void MinibossController::DoDead(const std::string& /*colName*/, Vec2 /*velocity*/, bool /*isheadShot*/) {
  if (Dead) return;
  Dead = true;
  SpawnPointController* spawner = SpawnPointController::Instance();
  GameplayController* battle = GameplayController::Instance();
  if (spawner->CurrentMiniBoss == this) spawner->CurrentMiniBoss = nullptr;
  if (SpawnPoint* slot = GetComponentInParent<SpawnPoint>(true)) slot->Clear();
  spawner->MobKilledInWave += 1;
  battle->currentMonsterKilled += 1;
  const int most = battle->maxMonstersInStage;
  const float left = most > 0 ? 1.f - static_cast<float>(battle->currentMonsterKilled) / static_cast<float>(most) : 0.f;
  if (BattleDisplay* display = battle->display.Get()) display->SetStageFill(left);
  StopAll();
  // Until its fall and removal exist, the body goes at once.
  Object::Destroy(SpawnPoint::RootOf(*this));
  spawner->SpawnMob(true, true);
}

void MinibossController::GetDamage(int dmg, bool head, const std::string& colName, Vec2 velocity) {
  if (Dead) return;
  HP -= dmg;
  if (HP <= 0) DoDead(colName, velocity, head);
}
