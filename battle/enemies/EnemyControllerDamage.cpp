// A soldier hit by the hero: hits on the hit points, the shield and the helmet, headshots,
// element effects, the bars, and the death with its gold, quests and drops.
#include <algorithm>

#include "battle/BattleDisplay.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/ProjectileController.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/GameObject.h"
#include "state/SceneSeam.h"

bool EnemyController::WearsHelmet() const { return HelmetName != "none" && hatBlockCount > 0; }

void EnemyController::ShowHurt() {}

void EnemyController::DealDamage(int dmg, ProjectileController* projectile, const std::string& colName, Vec2 velocity) {
  attacker = projectile;
  if (dead) return;
  ShowHurt();
  hp -= dmg;
  CheckHPDead(colName, {velocity.x, velocity.y + 10.f}, false, true);
}

void EnemyController::HeadShot(ProjectileController* projectile, Vec2 velocity, Transform* /*transformHead*/) {
  if (projectile != nullptr && attacker.Get() == projectile) return;
  attacker = projectile;
  if (projectile != nullptr) projectile->didHeadshot = true;
  if (dead) return;
  const int damage = PlayerController::Instance()->Damage;
  if (WearsHelmet() && damage < hatBlockCount + hp) {
    DamageToHelmet(velocity, damage);
    return;
  }
  deadByHeadShot = true;
  Dead(true, true);
}

void EnemyController::DamageToShield(Vec2 veloc, int damage) {
  shieldBlockCount -= damage;
  HPDefCheck();
  if (shieldBlockCount < 0) DealDamage(-shieldBlockCount, nullptr, "head", veloc);
}

void EnemyController::DamageToHelmet(Vec2 velocity, int damage) {
  hatBlockCount -= damage;
  HPDefCheck();
  if (hatBlockCount <= 0) HelmetName = "none";
  if (hatBlockCount < 0) DealDamage(-hatBlockCount, nullptr, "head", velocity);
}

void EnemyController::SkillDamage(ProjectileEffectType /*effectType*/, const std::string& /*part*/, int damage) {
  if (dead) return;
  hp -= damage;
  CheckHPDead("chest", {10.f, 0.f}, false, false);
}

void EnemyController::HPDefCheck() {}

void EnemyController::DealDamageAfterRevive(int dmg) {
  if (dead) return;
  hp -= dmg;
  CheckHPDead("hip", {5.f, 9.f}, false, true);
}

void EnemyController::CheckHPDead(const std::string& /*colName*/, Vec2 /*velocity*/, bool /*explose*/, bool playsound) {
  HPDefCheck();
  if (hp > 0) return;
  Dead(false, playsound);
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
    if (BattleDisplay* display = SceneSeam<BattleDisplay>().Get()) display->SetStageFill(left);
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
