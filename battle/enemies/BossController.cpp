#include "battle/enemies/BossController.h"

#include "battle/PlayerController.h"
#include "platform/sys/Log.h"
#include "services/GamePlayResource.h"

void BossController::SetupData(const std::string& id) {
  if (const ::BossData* record = GamePlayResource::Instance()->BossData.FindBase(id)) {
    BossData = *record;
  } else {
    Log::Error(Log::Line("Boss ", id, " is not in the boss table; it keeps empty stats"));
  }
  Speed = BossData.BaseSpeedMove;
}

void BossController::StopAll() {
  DelayedCalls::Kill(TShoot);
  DelayedCalls::Kill(TTeleport);
  DelayedCalls::Kill(TSpawn);
  DelayedCalls::KillByOwner(this);
  StopAllRoutines();
}

void BossController::Damage(const std::string& /*colName*/, Vec2 /*velocity*/) {
  if (!dead) HP -= PlayerController::Instance()->Damage;
}

void BossController::DamageToShield(const std::string& /*name*/) {}
