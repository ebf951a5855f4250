/*
 * Builds a soldier's projectile, steers its rotation in flight and settles what happens when it
 * touches something. Create dresses a template instance with a sprite and a matching trigger
 * collider, and Start reads the play bounds that FixedUpdate tests. OnTriggerEnter2D first records
 * the contact point and the incoming velocity, then branches on the tag of the collider it met.
 * Those two values must be taken first, because the branches may reverse the velocity or destroy
 * the body.
 */
#include "battle/enemies/EnemyProjectileController.h"

#include "battle/Angle.h"
#include "battle/BattleEffects.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "data/Constants.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Log.h"
#include "services/GamePlayResource.h"
#include "tools/SmartPool.h"

// Returns null if the template lacks the controller, after destroying the useless instance. A
// missing sprite is only logged, and the shot still gets a collider.
EnemyProjectileController* EnemyProjectileController::Create(const Template& source, Vec2 at, float damage,
                                                             const std::string& look) {
  GameObject* go = GameObject::Instantiate(source, at, 0.f);
  auto* shot = go != nullptr ? go->GetComponent<EnemyProjectileController>() : nullptr;
  if (shot == nullptr) {
    Log::Error(Log::Line("Projectile template ", source.name(), " has no EnemyProjectileController"));
    if (go != nullptr) Object::Destroy(go);
    return nullptr;
  }
  // Set before the early return below, so a shot that keeps its template's look carries its damage
  // too.
  shot->damage = damage;
  if (look.empty()) return shot;
  const SpriteLoader* sprites = GamePlayResource::Instance()->EquipmentSpriteLoader.get();
  std::shared_ptr<Sprite> sprite = sprites != nullptr ? sprites->GetSprite(look) : nullptr;
  if (sprite == nullptr) Log::Warning(Log::Line("No shot sprite \"", look, "\"; the shot flies unseen"));
  if (auto* renderer = go->GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
  // The collider is the sprite's own rectangle around its pivot.
  Vec2 size{0.3f, 0.1f}, pivot{0.5f, 0.5f};
  if (sprite != nullptr) size = sprite->worldSize(), pivot = sprite->pivot();
  // Lower left corner relative to the pivot. The fallback size 0.3 by 0.1 with a centred pivot
  // gives (-0.15, -0.05), and the opposite corner is (0.15, 0.05).
  const Vec2 low{-pivot.x * size.x, -pivot.y * size.y};
  auto* collider = go->AddComponent<PolygonCollider2D>();
  // The corners run round the outline in order; swapping two would make the edges cross.
  collider->SetPoints({low, {low.x + size.x, low.y}, {low.x + size.x, low.y + size.y}, {low.x, low.y + size.y}});
  collider->SetTrigger(true);
  shot->col2d = collider;
  return shot;
}

// Fills only empty references, so the collider stored by Create is kept.
void EnemyProjectileController::FindParts() {
  if (!rg2d) rg2d = GetComponent<Rigidbody2D>();
  if (!col2d) col2d = GetComponent<PolygonCollider2D>();
}

void EnemyProjectileController::Start() {
  FindParts();
  isShoot = false;
  bounds_ = PlayBounds::Read();
  // Until this is set, FixedUpdate skips the bounds test, since bounds_ has not been read yet.
  boundsKnown_ = true;
}

void EnemyProjectileController::OnSpawn() {
  colPlayerWp = false;
  for (Transform* child : transform()->children()) Object::Destroy(child->gameObject());
}

void EnemyProjectileController::FixedUpdate() {
  if (Rigidbody2D* body = rg2d.Get()) {
    if (isNinjaBullet) {
      // Scaled by the fixed step, so the spin rate does not depend on the physics rate.
      transform()->SetRotation(transform()->rotation() + kNinjaSpin * Time::fixedDeltaTime);
    } else {
      // The shot follows its velocity, tipping over as gravity bends the path and swinging round
      // after TurnBack. Once the body is gone, the rotation is left alone.
      transform()->SetRotation(Angle::CalculateAngle(body->velocity()) + 90.f);
    }
  }
  if (boundsKnown_ && bounds_.Outside(transform()->position())) Object::Destroy(gameObject());
}

Routine EnemyProjectileController::IDestroyLater() {
  co_await WaitSeconds(kGroundSeconds);
  Object::Destroy(gameObject());
}

// Only the direction survives: (6, -8) becomes (-0.6, 0.8), so a deflected shot leaves at speed 1
// however fast it came.
void EnemyProjectileController::TurnBack() {
  if (Rigidbody2D* body = rg2d.Get()) body->SetVelocity(-body->velocity().Normalized());
}

void EnemyProjectileController::RemoveCollider() {
  if (PolygonCollider2D* collider = col2d.Get()) Object::Destroy(collider);
}

void EnemyProjectileController::HurtHero(Collider2D* /*other*/, bool leg) {
  // The leg factor is applied before the conversion to a whole number, so fractions of the damage
  // still count in the product.
  const int dmg = leg ? Constants::ToInt(damage * kLegFactor) : Constants::ToInt(damage);
  PlayerController::Instance()->GetHurt(dmg, this, false, false);
}

void EnemyProjectileController::OnTriggerEnter2D(Collider2D* other) {
  const Vec2 position = transform()->position();
  colPoint = other->bounds().ClosestPoint(position);
  Rigidbody2D* body = rg2d.Get();
  if (body != nullptr) tempVel = body->velocity();
  const std::string& tag = other->tag();
  if (tag == "Ground") StartRoutine(IDestroyLater());
  if (noMoreCollision) return;
  // Ninja and cross shots fly as kinematic bodies; from their first contact on, gravity acts on
  // them.
  if (body != nullptr) body->SetBodyType(RigidbodyType2D::Dynamic);

  PlayerController* hero = PlayerController::Instance();
  const float rotation = transform()->rotation();
  if (tag == "Player" || tag == "PlayerLeg") {
    const bool leg = tag == "PlayerLeg";
    if (isMageBullet) {
      if (const Template* blast = GamePlayResource::Instance()->MageBlast) {
        GameObject* effect = SmartPool::Instance()->Spawn(*blast, colPoint, rotation);
        // The delayed call is tied to the pool, not to this shot, which is destroyed below. The
        // Ref is checked again because the effect may be gone by then.
        DelayedCalls::After(SmartPool::Instance(), kMageBlastSeconds, [ref = Ref<GameObject>(effect)] {
          if (GameObject* go = ref.Get()) SmartPool::Instance()->Despawn(go);
        });
      }
      if (hero->armorDef() <= 0) {
        BattleEffects::Blood(colPoint, rotation);
      } else {
        BattleEffects::Spark(colPoint, rotation);
      }
      HurtHero(other, leg);
      Object::Destroy(gameObject());
      return;
    }
    // Removed on the first body or leg hit, so the same shot does not go on to hurt him through
    // another collider.
    RemoveCollider();
    if (hero->armorDef() <= 0) {
      // Past the armour it sticks in him and moves with the part it hit.
      if (body != nullptr) Object::Destroy(body);
      BattleEffects::Blood(colPoint, rotation);
      transform()->SetParent(other->transform(), true);
      // Pushes the shot deeper along its incoming direction: with shiftProjectile at 0.4 it moves
      // 0.1 units. It uses tempVel because the body is already given up.
      transform()->SetPosition(transform()->position() +
                               tempVel.Normalized() * (GamePlayResource::Instance()->shiftProjectile * 0.25f));
    } else {
      BattleEffects::Spark(colPoint, rotation);
      TurnBack();
    }
    // Armour decides whether the shot sticks or bounces, but GetHurt is called in both cases.
    HurtHero(other, leg);
  } else if (tag == "PlayerHead") {
    if (hero->WearsHelmet()) {
      BattleEffects::Spark(colPoint, rotation);
      TurnBack();
      RemoveCollider();
    }
    // Called with or without a helmet. tempVel still holds the incoming velocity even when
    // TurnBack has reversed the body's.
    hero->HeadShot(this, tempVel, other->transform(), other);
  } else if (tag == "Ground") {
    StartRoutine(IDestroyLater());
  } else if (tag == "PlayerWeapon") {
    // A parry counts once per shot, even if a second weapon contact arrives; OnSpawn clears the
    // flag.
    if (colPlayerWp) return;
    colPlayerWp = true;
    TurnBack();
    RemoveCollider();
    BattleEffects::Spark(colPoint, rotation);
    isShoot = true;
    GameplayController* battle = GameplayController::Instance();
    battle->StarResistantCount(battle->StarResistantCount() + 1);
  } else if (tag == "PlayerShield") {
    RemoveCollider();
    BattleEffects::Spark(colPoint, rotation);
    TurnBack();
    // The shot is turned back in any case, but the shield takes the damage only while it has
    // defence left.
    if (hero->shieldDef() > 0) hero->DamageToShield(tempVel, Constants::ToInt(damage));
  }
}
