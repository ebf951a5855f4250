#include "battle/enemies/EnemyController.h"

#include <algorithm>

#include "battle/BattleDisplay.h"
#include "battle/GameplayController.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "state/SceneSeam.h"

GameObject* EnemyController::Root() const {
  if (GameObject* parent = Parent.Get()) return parent;
  return SpawnPoint::RootOf(*this);
}

void EnemyController::SetupData(const ::EnemyData& data) {
  EnemyData = data;
  CurrentSpawnPoint = GetComponentInParent<SpawnPoint>(true);
}

void EnemyController::StopAll() {
  StopAllRoutines();
  DelayedCalls::KillByOwner(this);
}

void EnemyController::Dead(bool /*isheadShot*/, bool /*playsound*/) {
  if (dead) return;
  dead = true;
  SpawnPointController* spawner = SpawnPointController::Instance();
  GameplayController* battle = GameplayController::Instance();
  if (!spawner->CurrentBoss) {
    battle->currentMonsterKilled += 1;
    const int most = battle->maxMonstersInStage;
    const float left = most > 0 ? 1.f - static_cast<float>(battle->currentMonsterKilled) / static_cast<float>(most) : 0.f;
    if (BattleDisplay* display = battle->display.Get()) display->SetStageFill(left);
  }
  isGone = true;
  if (SpawnPoint* slot = GetComponentInParent<SpawnPoint>(true)) slot->Clear();
  auto& live = spawner->CurrentEnemy;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  spawner->MobKilledInWave += 1;
  // Until the ragdoll and the corpse's removal exist, the body goes at once.
  Object::Destroy(Root());
  spawner->SpawnMob(true, true);
}
