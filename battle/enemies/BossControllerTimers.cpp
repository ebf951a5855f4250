// The boss's three timers (teleport, shot, minion call), each a delayed call of real time
// owned by the boss, so none outlives it; the teleport's move, the ice shot, the patrol.
#include <algorithm>

#include "battle/enemies/BossController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/HeroTargets.h"
#include "battle/enemies/ProjectileBossController.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "battle/GameplayController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "services/SoundController.h"

namespace {
// Emptying the handle as well as killing the call leaves the member in the same state the timer
// callbacks give it when they fire, so a second Kill finds nothing to stop.
void Kill(DelayedCallHandle& handle) {
  DelayedCalls::Kill(handle);
  handle = {};
}
}  // namespace

// The three named timers go through Kill so that their handles end up empty; KillByOwner then
// takes the delayed calls that have no handle here, and StopAllRoutines the coroutines.
void BossController::StopAll() {
  Kill(TShoot);
  Kill(TTeleport);
  Kill(TSpawn);
  DelayedCalls::KillByOwner(this);
  StopAllRoutines();
}

// Each pass makes one move and books the next pass, so a single call starts an endless chain. The
// next pass is booked whether or not DoTeleport found a slot, so a full field only costs the boss
// one move.
void BossController::Teleport() {
  if (HeroTargets::HeroDead()) {
    Kill(TTeleport);
    Kill(TSpawn);
    SetTimeScale(0.f);
  }
  if (!dead) DoTeleport();
  Kill(TTeleport);
  TTeleport = DelayedCalls::After(this, Random::Range(kTeleportMin, kTeleportMax), [this] {
    // The handle names the call that is running now. It is emptied first so that the Kill inside
    // Teleport does not act on a call that has already fired.
    TTeleport = {};
    Teleport();
  });
}

void BossController::DoTeleport() {
  if (HeroTargets::HeroDead()) return;
  SpawnPoint* next = SpawnPointController::Instance()->GetRandomSpawnPoint(SpawnPointController::SpawnPointType::Far);
  if (next == nullptr) {
    // Every far slot is taken: it stays where it is this time.
    Log::Warning("Boss teleport: no free far slot; it stays");
    return;
  }
  // The new slot is claimed before the old one is cleared, and both come after the null check, so
  // the boss holds a slot at every moment, even when no move is possible.
  next->haveEnemy = true;
  if (SpawnPoint* old = CurrentSpawnPoint.Get()) old->Clear();
  CurrentSpawnPoint = next;
  SoundController::Instance()->PlaySound("teleport");
  SetAnim(BossAnim.Get(), "skill1", false, false);
  // The boss has not moved yet: CurrentSpawnPoint already names the target, but the transform
  // stays under the old slot until Arrive. Shoot reads this flag in between.
  isTeleporting = true;
}

// "skill1" has ended: the boss stands at its new slot.
void BossController::Arrive() {
  isTeleporting = false;
  if (SpawnPoint* slot = CurrentSpawnPoint.Get()) {
    // Reparenting without keeping the world position, then zeroing the local one, puts the root
    // exactly on the slot.
    transform()->SetParent(slot->transform(), false);
    transform()->SetLocalPosition({0.f, 0.f});
    if (SkeletonAnimation* boss = BossAnim.Get()) {
      // A lower position gives a higher order: y = 1.25 gives -125 and y = -2 gives 200. The
      // shield takes the next number up, so the two stay together in the sorting.
      boss->sortingOrder = -static_cast<int>(transform()->position().y * 100.f);
      if (SkeletonAnimation* shield = ShieldAnim.Get()) shield->sortingOrder = boss->sortingOrder + 1;
    }
  }
  if (ParticleSystem* fx = TeleportEffect.Get()) fx->Play();
  // The flag holds one shot at most, so however many came due during the teleport, a single attack
  // follows here.
  if (shotDeferred_) {
    shotDeferred_ = false;
    SetAnim(BossAnim.Get(), "atk", false, true);
  }
}

void BossController::Shoot() {
  if (HeroTargets::HeroDead()) {
    Kill(TShoot);
    Kill(TTeleport);
    SetTimeScale(0.f);
    Kill(TSpawn);
  }
  Kill(TShoot);
  // Written as a negated comparison so that NaN is refused along with zero and negative rates. It
  // also guards the division below; a rate of 0.25 gives a shot every 4 s.
  if (!(BossData.BaseFireRate > 0.f)) {
    Log::Warning(Log::Line("Boss ", BossData.ID, ": fire rate ", BossData.BaseFireRate, "; it never shoots"));
    return;
  }
  TShoot = DelayedCalls::After(this, 1.0 / BossData.BaseFireRate, [this] {
    TShoot = {};
    // These flags skip only the throw. The chain goes on below, so attacks start at the next tick
    // once isAttack is set.
    if (isAttack && !dead) {
      // A shot during a teleport waits for the boss to arrive rather than cut the teleport short.
      if (isTeleporting) shotDeferred_ = true;
      else SetAnim(BossAnim.Get(), "atk", false, true);
    }
    Shoot();
  });
}

void BossController::Spawn() {
  // While any defence is left nothing is booked, so the chain has to be started by a call made
  // after Def has reached zero.
  if (Def > 0) return;
  if (HeroTargets::HeroDead()) {
    Kill(TTeleport);
    Kill(TSpawn);
    SetTimeScale(0.f);
  }
  Kill(TSpawn);
  TSpawn = DelayedCalls::After(this, Random::Range(kSpawnMin, kSpawnMax), [this] {
    TSpawn = {};
    SpawnPointController* spawner = SpawnPointController::Instance();
    // Soldiers are counted when the call fires, not when it was booked, and entries whose
    // reference is empty are left out. With 4 alive one more is still called; with 5 none is.
    const auto alive = std::count_if(spawner->CurrentEnemy.begin(), spawner->CurrentEnemy.end(),
                                     [](const Ref<EnemyController>& ec) { return static_cast<bool>(ec); });
    if (alive <= kMostSoldiersForMinions) spawner->SpawnRandomMob();
    Spawn();
  });
}

// "onatk": the shard gathered on the staff becomes a shot in the hand and leaves at once.
void BossController::MakeShot() {
  Transform* hand = WeaponT.Get();
  if (shot == nullptr || hand == nullptr) {
    Log::Error("The boss has no ice shot or no hand to throw it from; nothing is thrown");
    return;
  }
  GameObject* go = GameObject::Instantiate(*shot, hand);
  ProjectileBossController* ice = go != nullptr ? go->GetComponent<ProjectileBossController>() : nullptr;
  if (ice == nullptr) {
    Log::Error(Log::Line("Ice shot template ", shot->name(), " has no ProjectileBossController"));
    if (go != nullptr) Object::Destroy(go);
    return;
  }
  currentWeapon = ice;
  // References to shots that are gone are dropped each time a new one is made, so the list does
  // not grow through a long fight.
  shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [](const auto& r) { return !r; }), shots_.end());
  shots_.emplace_back(ice);
  ShootingPlayer(BossData.BaseAccuracy);
}

void BossController::ShootingPlayer(float chance) {
  ProjectileBossController* ice = currentWeapon.Get();
  const Transform* hand = WeaponT.Get();
  if (ice == nullptr || hand == nullptr) return;
  const Vec2 from = hand->position();
  Vec2 target;
  // The chance decides only where the shot is aimed: with 0.7, a draw of 0.65 aims at one of the
  // hero's colliders, or at his body point if none is drawn, and a draw of 0.8 aims at the miss
  // point.
  if (Random::value() <= chance) {
    const Collider2D* c = HeroTargets::DrawCollider(HeroTargets::colliders());
    target = c != nullptr ? c->transform()->position() : HeroTargets::BodyPoint();
  } else {
    target = HeroTargets::MissPoint();
  }
  const Vec2 velocity = HeroTargets::LaunchVelocity(from, target, force, Physics2D::gravity().y);
  // Out of the boss's hand: it flies on its own, whatever the boss does next.
  Transform* t = ice->transform();
  t->SetParent(nullptr, true);
  t->SetPositionAndRotation(from, hand->rotation());
  if (Rigidbody2D* body = ice->rg2d.Get() ? ice->rg2d.Get() : ice->GetComponent<Rigidbody2D>()) {
    // The template's body is kinematic so that it can sit in the hand. It has to become dynamic
    // here, or gravity would not bend the flight that the launch velocity was worked out for.
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetVelocity(velocity);
  }
  SoundController::Instance()->PlaySound("skillFreeze");
}

std::vector<ProjectileBossController*> BossController::ShotsInFlight() const {
  std::vector<ProjectileBossController*> flying;
  for (const Ref<ProjectileBossController>& ref : shots_)
    if (ProjectileBossController* s = ref.Get()) flying.push_back(s);
  return flying;
}

void BossController::Update() {
  if (!IsUpDown || dead) return;
  Transform* body = BodyTr.Get();
  const GameplayController* battle = GameplayController::Instance();
  const GameObject* top = battle->PosMiniBossTop.Get();
  const GameObject* bot = battle->PosMiniBossBot.Get();
  if (body == nullptr || top == nullptr || bot == nullptr || Speed == 0.f) return;
  const float step = Speed * Time::deltaTime();
  Vec2 at = body->position();
  // The limits are tested before the step, so the body can pass a marker by up to one step and
  // turns on the next frame. With markers at -1 and 2, a rising body found at 2.03 turns down and
  // keeps falling until it is at -1 or below.
  if (DirectionUp && at.y >= top->transform()->position().y) DirectionUp = false;
  else if (at.y <= bot->transform()->position().y) DirectionUp = true;
  at.y += DirectionUp ? step : -step;
  body->SetPosition(at);
}
