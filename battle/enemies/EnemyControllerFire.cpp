// A soldier's shots: the aim at one of the hero's colliders (or beside him), the turn of
// the aim bone, the attack animation, and the projectile made from its template.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameplayController.h"
#include "battle/enemies/EnemyController.h"

#include "battle/Angle.h"
#include "battle/enemies/AimBone.h"
#include "battle/enemies/EnemyProjectileController.h"
#include "battle/enemies/HeroTargets.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Bone.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"

namespace {
constexpr float kMageShotSpeed = 9.f;
}  // namespace

// The launch velocity is worked out once here and handed to the routine by value, so the hero
// moving while the bone turns does not change it. Nothing starts against a dead hero.
void EnemyController::ShootPlayer(float chance) {
  if (HeroTargets::HeroDead()) return;
  const Vec2 v = CalculateChanceAndPosToShoot(chance);
  Restart(CFireProjectile, IFireProjectile(v, chance));
}

// Gets the launch velocity from start point, target, speed and gravity. The gravity passed in must
// match how ShootProjectile sets up the body, or the shot would miss the point it was solved for.
Vec2 EnemyController::CalculateChanceAndPosToShoot(float chance) {
  const Transform* weapon = WeaponT.Get();
  const Vec2 from = weapon != nullptr ? weapon->position() : transform()->position();
  const Vec2 target = HeroTargets::AimPoint(chance);
  const EnemyType kind = Kind();
  const float enemyForce = GameplayController::Instance()->enemyForce;
  // Shots other than the mage's get a random speed around the battle's enemyForce: a force of 20
  // gives between 13 and 23.
  const float s = kind == EnemyType::mage ? kMageShotSpeed : Random::Range(enemyForce - 7.f, enemyForce + 3.f);
  // Ninja and cross shots fly straight, so they are solved with zero gravity; ShootProjectile
  // makes their bodies kinematic to match.
  const float g = kind == EnemyType::ninja || kind == EnemyType::cross ? 0.f : Physics2D::gravity().y;
  return HeroTargets::LaunchVelocity(from, target, s, g);
}

// Throwers whose attack carries an "onshoot" let go of the shot there, not as the swing starts.
bool EnemyController::ReleasesOnEvent(const char* animation) const {
  ::SkeletonAnimation* sa = SkeletonAnimation.Get();
  const SkeletonData* data = sa != nullptr ? sa->skeletonData() : nullptr;
  const Animation* a = data != nullptr ? data->FindAnimation(animation) : nullptr;
  if (a == nullptr) return false;
  for (const EventKey& key : a->events)
    if (key.data != nullptr && key.data->name == "onshoot") return true;
  return false;
}

// Turns the aim bone first, then starts the attack, and last either releases the shot or only
// stores its velocity. The mage skips the turn.
Routine EnemyController::IFireProjectile(Vec2 velocity, float chance) {
  const EnemyType kind = Kind();
  ::SkeletonAnimation* sa = SkeletonAnimation.Get();
  if (kind != EnemyType::mage && sa != nullptr && sa->valid()) {
    sa->state()->ClearTracks();
    if (bone != nullptr) {
      float a = AimBone::Angle(velocity);
      // The same direction written one full turn lower, so 120 becomes -240 and Turn is given a
      // different end value for the flower.
      if (kind == EnemyType::flower) a -= 360.f;
      co_await AimBone::Turn(bone, a, speed);
    }
  }
  const char* attack = ShieldedLance() ? "shield_atk" : "atk";
  Play(attack, false);
  SoundController::Instance()->PlaySound(kind == EnemyType::bow || kind == EnemyType::cross ? "arrow" : "cn2");
  if (kind == EnemyType::flower || kind == EnemyType::mage) {
    // For these two kinds the routine makes no projectile; it leaves the velocity in tempVelocity.
    tempVelocity = velocity;
  } else if (ReleasesOnEvent(attack)) {
    tempVelocity = velocity;
    shotPending_ = true;
  } else {
    // Without an "onshoot" key in the attack there is no event to wait for, so the shot leaves as
    // the animation starts.
    ShootProjectile(velocity, chance);
  }
}

void EnemyController::ShootProjectile(Vec2 velocity, float chance) {
  // The soldier can die between the start of the attack and the release, for instance during the
  // bone turn, and then nothing is thrown.
  if (dead) return;
  const EnemyType kind = Kind();
  // The mage's orb is aimed again as it leaves; every other shot keeps the aim it was given.
  if (kind == EnemyType::mage) velocity = CalculateChanceAndPosToShoot(chance);
  EnemyProjectileController* shot = InstantiateWeapon();
  if (shot == nullptr) return;
  // The same 90 degree offset as in the projectile's FixedUpdate, so the shot does not jump to
  // another angle on its first physics step.
  shot->transform()->SetRotation(Angle::CalculateAngle(velocity) + 90.f);
  if (Rigidbody2D* body = shot->rg2d.Get()) {
    if (kind == EnemyType::ninja || kind == EnemyType::cross) body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity(velocity);
  }
}

EnemyProjectileController* EnemyController::InstantiateWeapon() {
  const EnemyType kind = Kind();
  const bool mage = kind == EnemyType::mage;
  // Without a template the method logs and returns null, and ShootProjectile then gives up
  // quietly.
  const Template* source = mage ? MageBulletPrefab : BulletPrefab;
  if (source == nullptr) {
    Log::Error(Log::Line("Enemy \"", EnemyData.id, "\" has no projectile template; nothing is thrown"));
    return nullptr;
  }
  const Transform* weapon = WeaponT.Get();
  const Vec2 at = weapon != nullptr ? weapon->position() : transform()->position();
  // Left empty for the mage, which makes Create return before it touches sprite or collider.
  std::string look;
  if (mage) {
    // the orb keeps its template's look and collider
  } else if (kind == EnemyType::flower) {
    look = "flower_bullet";
  } else if (kind == EnemyType::spear || kind == EnemyType::lance || kind == EnemyType::ninja) {
    look = WeaponName;
  } else {
    // Bow and cross names end in "_bullet1", the remaining kinds' in "1".
    look = std::string(EnemyTypeName(kind)) + (kind == EnemyType::bow || kind == EnemyType::cross ? "_bullet" : "") + "1";
  }
  EnemyProjectileController* shot = EnemyProjectileController::Create(*source, at, damage, look);
  if (shot == nullptr) return nullptr;
  shot->isMageBullet = mage;
  shot->isNinjaBullet = kind == EnemyType::ninja;
  return shot;
}
