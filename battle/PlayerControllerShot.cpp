// The hero's shot: its effect drawn from the chances, the projectiles it makes (a second one
// for Double, two side ones for Multi), the attack animation and the fire-rate cooldown.
#include <cmath>

#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/ProjectileController.h"
#include "battle/Shooter.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "services/SoundController.h"
#include "state/DataManager.h"

namespace {
// Turns v anticlockwise for positive degrees: (1, 0) turned by 90 becomes (0, 1).
Vec2 Turned(Vec2 v, float degrees) {
  const float r = degrees * 3.14159265358979f / 180.f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct EffectQuests {
  const char* twenty;
  const char* fifty;
};

// None yields a pair of nulls, which Shoot takes to mean that there is no quest to count.
EffectQuests QuestsOf(ProjectileEffectType effect) {
  switch (effect) {
    case ProjectileEffectType::Freeze: return {"LAUNCH_FREEZE_20", "LAUNCH_FREEZE_50"};
    case ProjectileEffectType::Fire: return {"LAUNCH_FIRE_20", "LAUNCH_FIRE_50"};
    case ProjectileEffectType::Lightning: return {"LAUNCH_LIGHTNING_20", "LAUNCH_LIGHTNING_50"};
    case ProjectileEffectType::Bounce: return {"LAUNCH_BOUNCE_20", "LAUNCH_BOUNCE_50"};
    case ProjectileEffectType::Double: return {"LAUNCH_DOUBLE_20", "LAUNCH_DOUBLE_50"};
    case ProjectileEffectType::Multi: return {"LAUNCH_MULTI_20", "LAUNCH_MULTI_50"};
    case ProjectileEffectType::None: break;
  }
  return {nullptr, nullptr};
}
}  // namespace

ProjectileEffectType PlayerController::CalculateSkillChance() const {
  const float chances[] = {ChanceFreeze(), ChanceFire(), ChanceLightning(), ChanceBounce(), ChanceDouble(), ChanceMulti()};
  float totals[6];
  float total = 0.f;
  for (int i = 0; i < 6; ++i) totals[i] = total += chances[i];
  // A sum below 1 leaves the rest for None. Above 1 the range grows with the sum, so the chances
  // keep their proportions and None drops out.
  const float r = Random::Range(0.f, std::max(1.f, total));
  for (int i = 0; i < 6; ++i)
    if (totals[i] > r) return static_cast<ProjectileEffectType>(i + 1);
  return ProjectileEffectType::None;
}

// A fire rate of 2 gives half a second; zero or less takes the fixed value instead of dividing.
float PlayerController::CooldownSeconds() const { return firerate > 0.f ? 1.f / firerate : kNoFirerateCooldown; }

// Picks the effect in rising priority: the roll, the gacha effect, rage, then the mana skill. The
// effect must be settled before LaunchMain, which hands it to the projectile.
void PlayerController::Shoot(Vec2 velocity) {
  EffectType = CalculateSkillChance();
  if (GachaEffectType != ProjectileEffectType::None) {
    EffectType = GachaEffectType;
    // Spent by this shot even when rage or the mana skill then overrides it.
    GachaEffectType = ProjectileEffectType::None;
  }
  // With the upper end left out, the draw gives 1 to 6, so rage never throws a plain weapon.
  if (InRage()) EffectType = static_cast<ProjectileEffectType>(Random::Range(1, 7));
  if (ManaSkillEffectType != ProjectileEffectType::None) EffectType = ManaSkillEffectType;

  SoundController* sounds = SoundController::Instance();
  if (EffectType == ProjectileEffectType::Freeze) sounds->PlaySound("skillFreeze");
  if (EffectType == ProjectileEffectType::Fire) sounds->PlaySound("skillFire");
  if (EffectType == ProjectileEffectType::Lightning) sounds->PlaySound("skillLighting");
  if (const EffectQuests quests = QuestsOf(EffectType); quests.twenty != nullptr) {
    DataManager::Instance()->CheckQuestAndIncrease(quests.twenty, 1);
    DataManager::Instance()->CheckQuestAndIncrease(quests.fifty, 1);
  }

  LaunchMain(velocity);
  if (GameObject* weapon = WeaponT.Get()) weapon->SetActive(false);
  GameplayController* battle = GameplayController::Instance();
  // Counts once per call; the extra projectiles of Double and Multi add nothing.
  battle->StarAttackCount(battle->StarAttackCount() + 1);
  if (SkeletonAnimation* skeleton = SkeletonGraphic.Get(); skeleton != nullptr && skeleton->state() != nullptr)
    skeleton->state()->SetAnimation(0, "atk", false);
  // The cooldown starts with the first throw, so the delayed second one of Double does not
  // lengthen it.
  StartRoutine(ICooldown());
  sounds->PlaySound("cn1");
  if (Shooter::Instance()->aimTime >= Shooter::kChargeSteps) sounds->PlaySound("cn11");

  // The delayed call keeps its own copy of velocity, but LaunchMain reads EffectType when it runs,
  // not now.
  if (EffectType == ProjectileEffectType::Double) {
    // Real time: a pause just after the shot does not hold the second one back.
    DelayedCalls::After(this, kDoubleShotDelay, [this, velocity] { LaunchMain(velocity); });
  } else if (EffectType == ProjectileEffectType::Multi) {
    // The side projectiles start from Weapon, which LaunchMain has just set, so they must come
    // after it.
    for (const float turn : {kMultiShotTurn, -kMultiShotTurn}) {
      if (ProjectileController* side = InstantiateWeapon(true)) {
        side->isShooting = true;
        side->Shoot(Turned(velocity, turn));
      }
    }
  }
}

void PlayerController::LaunchMain(Vec2 velocity) {
  ProjectileController* projectile = InstantiateWeapon(false);
  if (projectile == nullptr) return;
  if (EffectType == ProjectileEffectType::Bounce) projectile->bouncing = true;
  // FixedUpdate turns the projectile along its flight only while this is set.
  projectile->isShooting = true;
  projectile->Shoot(velocity);
}

Routine PlayerController::ICooldown() {
  co_await WaitSeconds(CooldownSeconds());
  Shooter::Instance()->isShooting = false;
}

// Returns null when the template is missing or carries no ProjectileController, so callers must
// test the result.
ProjectileController* PlayerController::InstantiateWeapon(bool isMulti) {
  if (WeaponPrefab == nullptr) {
    Log::Error("The hero has no weapon template to throw");
    return nullptr;
  }
  Vec2 position = transform()->position();
  float rotation = 0.f;
  if (isMulti) {
    // Side shots copy the place and angle of the main projectile; without one they start at the
    // hero's position, unrotated.
    if (const ProjectileController* main = Weapon.Get()) {
      position = main->transform()->position();
      rotation = main->transform()->rotation();
    }
  } else if (const GameObject* hand = WeaponT.Get()) {
    position = hand->transform()->position();
    rotation = hand->transform()->rotation();
  }
  GameObject* go = GameObject::Instantiate(*WeaponPrefab, position, rotation, transform());
  ProjectileController* projectile = go != nullptr ? go->GetComponent<ProjectileController>() : nullptr;
  if (projectile == nullptr) return nullptr;
  // Side shots are neither remembered in Weapon nor given the effect, so they keep the None that
  // Create sets.
  if (!isMulti) {
    Weapon = projectile;
    projectile->GenerateSKillEffect(EffectType);
  }
  return projectile;
}
