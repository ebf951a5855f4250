/*
 * Ends the shot in one of three ways: it leaves the play bounds, touches the hero or touches his
 * weapon, and in each case its object is destroyed. Start reads the bounds that Update checks; the
 * contact flags make each kind of contact count once, even if several colliders report it.
 */
#include "battle/enemies/ProjectileBossController.h"

#include "battle/BattleEffects.h"
#include "battle/PlayerController.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"

void ProjectileBossController::Start() {
  if (!col2d) col2d = GetComponent<CircleCollider2D>();
  if (!rg2d) rg2d = GetComponent<Rigidbody2D>();
  bounds_ = PlayBounds::Read();
  boundsKnown_ = true;
}

void ProjectileBossController::Update() {
  // Until Start has read the bounds there is nothing to compare with, and the shot is left alone.
  if (boundsKnown_ && bounds_.Outside(transform()->position())) Object::Destroy(gameObject());
}

void ProjectileBossController::OnTriggerEnter2D(Collider2D* other) {
  // The nearest point of the other collider's bounds, used below to place the weapon impact.
  colPoint = other->bounds().ClosestPoint(transform()->position());
  const std::string& tag = other->tag();
  if (tag == "Player") {
    if (attacked) return;
    attacked = true;
    // A shot still flying when the boss is gone freezes without damage.
    const BossController* boss = SpawnPointController::Instance()->CurrentBoss.Get();
    PlayerController::Instance()->Freeze("Enemy", boss != nullptr ? boss->BossData.BaseDamage : 0);
    Object::Destroy(gameObject());
  } else if (tag == "PlayerWeapon") {
    if (colPlayerWp) return;
    colPlayerWp = true;
    BattleEffects::Something(GamePlayResource::Instance()->Boss1ShieldBImpact, colPoint, other->transform()->rotation(),
                             kImpactSeconds);
    SoundController::Instance()->PlaySound("onWeakpoint");
    Object::Destroy(gameObject());
  }
}
