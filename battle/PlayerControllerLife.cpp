// The hero's death, his revive with its blast, and his head (lost to a lethal headshot and
// made again by a revive).
#include "battle/CharacterRagdoll.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/Shooter.h"
#include "battle/SkinController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/EnemyProjectileController.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/anim/BoundingBoxFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"
#include "services/SoundController.h"
#include "state/DataManager.h"

namespace {
// Speed of a stuck projectile as BreakWeapon throws it off, whatever speed it arrived with.
constexpr float kThrowOffSpeed = 10.f;
const Color kInk = Color::FromBytes(0x2f, 0x36, 0x40);
}  // namespace

// Hangs the head under the skeleton root, or under the hero himself when there is none. It
// overwrites the head references without removing an old head, so IRevive calls it only when
// HeadFollower is empty.
void PlayerController::MakeHead() {
  GameObject* root = rootSkeleton.Get();
  if (root == nullptr) root = gameObject();
  GameObject* head = GameObject::Create("head", root->transform());
  head->tag = "PlayerHead";
  // Woken once it knows its slot (a revive makes it outside the scene's creation).
  head->SetActive(false);
  auto* follower = head->AddComponent<BoundingBoxFollower>();
  follower->skeleton = SkeletonGraphic.Get();
  follower->slotName = "box_head";
  // The loose head that flies off with a lethal shot, drawn like the skeleton's own.
  GameObject* loose = GameObject::Create("headSprite", head->transform());
  auto* shape = loose->AddComponent<ShapeRenderer>();
  shape->AddCircle({0.f, 0.f}, 0.4f, kInk);
  shape->sortingOrder = 5;
  loose->SetActive(false);
  head->SetActive(true);
  HeadTransform = head->transform();
  HeadFollower = follower;
  headSprite = shape;
  HeadCollider = nullptr;  // the follower makes its collider when it wakes
}

void PlayerController::Dead() {
  // Existing() may give null; then only the dead flag can stop the death.
  const GameplayController* battle = GameplayController::Existing();
  if (dead || (battle != nullptr && battle->hasClearLevel)) return;
  hp = 0;
  dead = true;
  SoundController::Instance()->PlaySound("cn17");
  // The isActive test keeps a ragdoll that is already running from being applied twice.
  if (CharacterRagdoll* ragdoll = Ragdoll.Get(); ragdoll != nullptr && !ragdoll->isActive) ragdoll->Apply();
  Shooter::Instance()->ShowRetryPanel();
}

void PlayerController::Revive() {
  // Cleared before the routine starts, or ReviveComplete would return at once on a second revive.
  isReviveComplete = false;
  StartRoutine(IRevive());
}

Routine PlayerController::IRevive() {
  co_await NextFrame();
  DataManager::Instance()->CheckQuestAndIncrease("DO_REVIVE_2", 1);
  if (CharacterRagdoll* ragdoll = Ragdoll.Get()) ragdoll->Remove();
  // A lethal headshot took the head away with the shot: he gets a new one to be hit in.
  if (!HeadFollower) MakeHead();
  if (ShapeRenderer* loose = headSprite.Get()) loose->gameObject()->SetActive(false);
  StartGame(false);
  GenerateSkinInGame(true);
  dead = false;
  // Raised for the revive and lowered again in ReviveComplete, the same flag that ICooldown clears
  // after a shot.
  Shooter::Instance()->isShooting = true;
  co_await WaitSeconds(0.1);
  if (SkeletonAnimation* skeleton = SkeletonGraphic.Get(); skeleton != nullptr && skeleton->state() != nullptr) {
    // Tracks go first, then the pose is reset, so nothing of the old animation mixes into
    // "revive".
    skeleton->state()->ClearTracks();
    skeleton->SetToSetupPose();
    skeleton->state()->SetAnimation(0, "revive", false);
  }
  SoundController::Instance()->PlaySound("recover");
  Shooter::Instance()->HideDots();
  // Runs after the head has been replaced and the waits have passed, so a new head is already in
  // place.
  GatherColliders();
  co_await WaitSeconds(kReviveSeconds);
  ReviveComplete();
}

void PlayerController::ReviveComplete() {
  // Lets the closing steps run once per revive, however often this is called.
  if (isReviveComplete) return;
  isReviveComplete = true;
  PlayIdle();
  RefreshHPBar();
  SpawnPointController::Instance()->ReAttack();
  Shooter::Instance()->isShooting = false;
}

// Throws off the projectiles stuck in the hero, then damages the enemies within kReviveBlastRange.
void PlayerController::BreakWeapon() {
  GameObject* root = rootSkeleton.Get();
  if (root != nullptr) {
    for (EnemyProjectileController* stuck : root->GetComponentsInChildren<EnemyProjectileController>(true)) {
      // Detached with its world position kept; as a child it would go on moving with the hero.
      stuck->transform()->SetParent(nullptr, true);
      auto* body = stuck->rg2d.Get();
      // A body waiting to be destroyed can still be returned by Get(), and would vanish soon
      // after, so a new one takes its place.
      if (body == nullptr || body->isPendingDestroy()) body = stuck->gameObject()->AddComponent<Rigidbody2D>();
      body->SetBodyType(RigidbodyType2D::Dynamic);
      // Sends it back the way it came: a tempVel of (3, 4) becomes (-6, -8).
      body->SetVelocity(-stuck->tempVel.Normalized() * kThrowOffSpeed);
      stuck->rg2d = body;
      auto* box = stuck->gameObject()->AddComponent<BoxCollider2D>();
      box->SetSize({0.3f, 0.1f});
      box->SetTrigger(true);
      stuck->noMoreCollision = true;
    }
  }
  for (EnemyController* enemy : SpawnPointController::Instance()->GetNearestEnemiesFromPlayer(kReviveBlastRange))
    enemy->DealDamageAfterRevive(Damage);
}

// Unlike BreakWeapon, this deletes the stuck projectiles outright and touches no enemy.
void PlayerController::RemoveAllEnemyProjectile() {
  GameObject* root = rootSkeleton.Get();
  if (root == nullptr) return;
  for (EnemyProjectileController* stuck : root->GetComponentsInChildren<EnemyProjectileController>(true))
    Object::Destroy(stuck->gameObject());
}
