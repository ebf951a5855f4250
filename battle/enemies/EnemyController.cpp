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
