// A soldier's shots: the aim at one of the hero's colliders (or beside him), the turn of
// the aim bone, the attack animation, and the projectile made from its template.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameplayController.h"
#include "battle/enemies/EnemyController.h"

#include "battle/Angle.h"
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
constexpr int kHeadShare = 20;     // percent of aimed shots that go for the head
constexpr int kHeadRedraws = 10;

// One of the hero's colliders by an index drawn below the list's last entry (a list of one
// gives that one). An entry destroyed since is passed over for a living one of the same range.
Collider2D* DrawHeroCollider(const std::vector<Ref<Collider2D>>& list) {
  if (list.empty()) return nullptr;
  const int upper = std::max(static_cast<int>(list.size()) - 1, 1);
  if (Collider2D* c = list[static_cast<size_t>(Random::Range(0, upper))].Get()) return c;
  std::vector<Collider2D*> living;
  for (int i = 0; i < upper; ++i)
    if (Collider2D* c = list[static_cast<size_t>(i)].Get()) living.push_back(c);
  if (living.empty()) {
    for (const Ref<Collider2D>& r : list)
      if (Collider2D* c = r.Get()) living.push_back(c);
  }
  if (living.empty()) return nullptr;
  return living[static_cast<size_t>(Random::Range(0, static_cast<int>(living.size())))];
}

bool IsHead(const Collider2D* c) { return c != nullptr && c->gameObject()->name == "Head"; }
}  // namespace

void EnemyController::ShootPlayer(float chance) {
  if (HeroTargets::HeroDead()) return;
  const Vec2 v = CalculateChanceAndPosToShoot(chance);
  Restart(CFireProjectile, IFireProjectile(v, chance));
}

Vec2 EnemyController::CalculateChanceAndPosToShoot(float chance) {
  const Transform* weapon = WeaponT.Get();
  const Vec2 from = weapon != nullptr ? weapon->position() : transform()->position();
  Vec2 target;
  if (chance >= static_cast<float>(Random::Range(0, 100))) {
    const std::vector<Ref<Collider2D>> list = HeroTargets::colliders();
    Collider2D* c = DrawHeroCollider(list);
    bool forHead = false;
    if (Random::Range(0, 100) < kHeadShare) {
      forHead = true;
      if (Collider2D* head = HeroTargets::HeadCollider()) c = head;
    } else {
      for (int i = 0; i < kHeadRedraws && IsHead(c); ++i) c = DrawHeroCollider(list);
    }
    if (c != nullptr) target = c->transform()->position();
    else target = forHead ? HeroTargets::HeadPoint() : HeroTargets::BodyPoint();
  } else {
    const HeroTargets::Zone zone = Random::value() > 0.5f ? HeroTargets::Upper() : HeroTargets::Lower();
    target = {zone.top.x, Random::Range(zone.bot.y, zone.top.y)};
  }
  const EnemyType kind = Kind();
  const float dist = Vec2::Distance(from, target);
  const float enemyForce = GameplayController::Instance()->enemyForce;
  const float s = kind == EnemyType::mage ? kMageShotSpeed : Random::Range(enemyForce - 7.f, enemyForce + 3.f);
  const float g = kind == EnemyType::ninja || kind == EnemyType::cross ? 0.f : Physics2D::gravity().y;
  const float t = dist / s;
  if (!(t > 1e-4f)) return {-s, 0.f};  // standing on the target: straight at the hero
  return {(target.x - from.x) / t, (target.y - from.y - 0.5f * g * t * t) / t};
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

Routine EnemyController::IFireProjectile(Vec2 velocity, float chance) {
  const EnemyType kind = Kind();
  ::SkeletonAnimation* sa = SkeletonAnimation.Get();
  if (kind != EnemyType::mage && sa != nullptr && sa->valid()) {
    sa->state()->ClearTracks();
    if (bone != nullptr) {
      float a = std::atan2(velocity.y, velocity.x) * -57.29578f + 270.f;
      if (a > 360.f) a -= 360.f;
      if (kind == EnemyType::flower) a -= 360.f;
      if (bone->rotation < a) {
        while (bone->rotation < a) {
          bone->rotation += speed * Time::deltaTime();
          co_await NextFrame();
        }
      } else {
        while (bone->rotation > a) {
          bone->rotation -= speed * Time::deltaTime();
          co_await NextFrame();
        }
      }
    }
  }
  const char* attack = ShieldedLance() ? "shield_atk" : "atk";
  Play(attack, false);
  SoundController::Instance()->PlaySound(kind == EnemyType::bow || kind == EnemyType::cross ? "arrow" : "cn2");
  if (kind == EnemyType::flower || kind == EnemyType::mage) {
    tempVelocity = velocity;
  } else if (ReleasesOnEvent(attack)) {
    tempVelocity = velocity;
    shotPending_ = true;
  } else {
    ShootProjectile(velocity, chance);
  }
}

void EnemyController::ShootProjectile(Vec2 velocity, float chance) {
  if (dead) return;
  const EnemyType kind = Kind();
  // The mage's orb is aimed again as it leaves; every other shot keeps the aim it was given.
  if (kind == EnemyType::mage) velocity = CalculateChanceAndPosToShoot(chance);
  EnemyProjectileController* shot = InstantiateWeapon();
  if (shot == nullptr) return;
  shot->transform()->SetRotation(Angle::CalculateAngle(velocity) + 90.f);
  if (Rigidbody2D* body = shot->rg2d.Get()) {
    if (kind == EnemyType::ninja || kind == EnemyType::cross) body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity(velocity);
  }
}

EnemyProjectileController* EnemyController::InstantiateWeapon() {
  const EnemyType kind = Kind();
  const bool mage = kind == EnemyType::mage;
  const Template* source = mage ? MageBulletPrefab : BulletPrefab;
  if (source == nullptr) {
    Log::Error(Log::Line("Enemy \"", EnemyData.id, "\" has no projectile template; nothing is thrown"));
    return nullptr;
  }
  const Transform* weapon = WeaponT.Get();
  GameObject* go =
      GameObject::Instantiate(*source, weapon != nullptr ? weapon->position() : transform()->position(), 0.f);
  auto* shot = go != nullptr ? go->GetComponent<EnemyProjectileController>() : nullptr;
  if (shot == nullptr) {
    Log::Error(Log::Line("Projectile template ", source->name(), " has no EnemyProjectileController"));
    if (go != nullptr) Object::Destroy(go);
    return nullptr;
  }
  shot->damage = damage;
  shot->isMageBullet = mage;
  shot->isNinjaBullet = kind == EnemyType::ninja;
  if (mage) return shot;  // the orb keeps its template's look and collider

  std::string look;
  if (kind == EnemyType::flower) {
    look = "flower_bullet";
  } else if (kind == EnemyType::spear || kind == EnemyType::lance || kind == EnemyType::ninja) {
    look = WeaponName;
  } else {
    look = std::string(EnemyTypeName(kind)) + (kind == EnemyType::bow || kind == EnemyType::cross ? "_bullet" : "") + "1";
  }
  const SpriteLoader* sprites = GamePlayResource::Instance()->EquipmentSpriteLoader.get();
  std::shared_ptr<Sprite> sprite = sprites != nullptr ? sprites->GetSprite(look) : nullptr;
  if (sprite == nullptr) Log::Warning(Log::Line("No shot sprite \"", look, "\"; the shot flies unseen"));
  if (auto* renderer = go->GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
  // The collider is the sprite's own rectangle around its pivot.
  Vec2 size{0.3f, 0.1f}, pivot{0.5f, 0.5f};
  if (sprite != nullptr) size = sprite->worldSize(), pivot = sprite->pivot();
  const Vec2 low{-pivot.x * size.x, -pivot.y * size.y};
  auto* collider = go->AddComponent<PolygonCollider2D>();
  collider->SetPoints({low, {low.x + size.x, low.y}, {low.x + size.x, low.y + size.y}, {low.x, low.y + size.y}});
  collider->SetTrigger(true);
  return shot;
}
