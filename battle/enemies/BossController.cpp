// The boss: its entry, its two skeletons' animations, the weak points and the shield, the
// body hits, its death; the timers (teleport, shot, minions) are in BossControllerTimers.cpp.
#include "battle/enemies/BossController.h"

#include <algorithm>

#include "battle/BattleDisplay.h"
#include "battle/CharacterRagdoll.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/SkinController.h"
#include "battle/enemies/EnemyRewards.h"
#include "battle/enemies/ProjectileBossController.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Event.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sys/Log.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"

namespace {
void Sound(const char* name) { SoundController::Instance()->PlaySound(name); }

// False for a missing or invalid skeleton and for an empty track, so callers need no test of their
// own.
bool Playing(SkeletonAnimation* skeleton, const char* animation) {
  if (skeleton == nullptr || !skeleton->valid()) return false;
  const TrackEntry* entry = skeleton->state()->GetCurrent(0);
  return entry != nullptr && entry->animationName() == animation;
}
}  // namespace

void BossController::VisitRefs(RefVisitor& v) {
  v(BossAnim), v(ShieldAnim), v(Ragdoll), v(WeaponT), v(SP), v(TeleportEffect), v(Weakpoint1), v(Weakpoint2);
  v(CurrentSpawnPoint), v(currentWeapon), v(BodyTr);
}

// A copy starts with no timers, listeners or shots of its own. Handles taken over from the source
// would let the copy's death cancel the source's calls, and entered_ has to be false for the
// copy's own entry to run.
void BossController::OnCloned(const CloneMap& /*map*/) {
  TShoot = TTeleport = TSpawn = {};
  listeners_.clear();
  shots_.clear();
  entered_ = shieldRaised_ = shotDeferred_ = false;
}

// An unknown id leaves BossData as it was. HP and Def are taken from the record only in Enter, so
// this has to run before the boss is revealed.
void BossController::SetupData(const std::string& id) {
  if (const ::BossData* record = GamePlayResource::Instance()->BossData.FindBase(id)) {
    BossData = *record;
  } else {
    Log::Error(Log::Line("Boss ", id, " is not in the boss table; it keeps empty stats"));
  }
  Speed = BossData.BaseSpeedMove;
}

// ---------------------------------------------------------------- entry

void BossController::OnEnable() {
  // The spawner makes it hidden; the entry waits for its reveal.
  if (!entered_ && gameObject()->activeInHierarchy() && SP) Enter();
}

// Runs once, at the first reveal with a slot set. Weak points and body stay out of reach during
// the entry: the weak points come on in the delayed call below, the body only when the shield's
// "off" animation ends.
void BossController::Enter() {
  entered_ = true;
  if (GameObject* w = Weakpoint1.Get()) w->SetActive(false);
  if (GameObject* w = Weakpoint2.Get()) w->SetActive(false);
  HP = BossData.BaseHP;
  Def = BossData.BaseDef;
  SetBodyHittable(false);
  // The slot it was made in is its own until its first teleport frees it.
  if (!CurrentSpawnPoint) CurrentSpawnPoint = SP;
  // The listeners hold a Ref and not a bare pointer, so one that fires after the boss is gone
  // finds null and does nothing.
  const Ref<BossController> me(this);
  if (SkeletonAnimation* boss = BossAnim.Get(); boss != nullptr && boss->valid()) {
    boss->skeleton()->scaleX = -1.f;
    // A lower boss gets a higher order: y 1.5 gives -150, y -2 gives 200. The shield takes the
    // boss's order plus one, so this has to be set before the shield's block.
    boss->sortingOrder = -static_cast<int>(transform()->position().y * 100.f);
    listeners_.emplace_back(boss, boss->state()->AddCompleteListener([me](TrackEntry& entry) {
      if (BossController* self = me.Get()) self->OnBossComplete(entry);
    }));
    listeners_.emplace_back(boss, boss->state()->AddEventListener([me](TrackEntry& entry, const Event& e) {
      if (BossController* self = me.Get()) self->OnBossEvent(entry, e);
    }));
  } else {
    Log::Error("The boss has no skeleton; it cannot be seen");
  }
  if (SkeletonAnimation* shield = ShieldAnim.Get(); shield != nullptr && shield->valid()) {
    shield->skeleton()->scaleX = -1.f;
    if (SkeletonAnimation* boss = BossAnim.Get()) shield->sortingOrder = boss->sortingOrder + 1;
    listeners_.emplace_back(shield, shield->state()->AddCompleteListener([me](TrackEntry& entry) {
      if (BossController* self = me.Get()) self->OnShieldComplete(entry);
    }));
  }
  SetAnim(BossAnim.Get(), "income_to_idle", false, true);
  DelayedCalls::After(this, kEntrySeconds, [this] {
    // The teleport below replaces the entry animation before its end can be heard.
    RaiseShield();
    if (GameObject* w = Weakpoint1.Get()) w->SetActive(true);
    if (GameObject* w = Weakpoint2.Get()) w->SetActive(true);
    Teleport();
    Shoot();
  });
}

void BossController::RaiseShield() {
  // Both the delayed call in Enter and the end of "income_to_idle" come here; whichever is first
  // raises the shield, and the other must not restart "on" or bring back a broken target.
  if (shieldRaised_) return;
  shieldRaised_ = true;
  GenerateShield(true, true);
  SetAnim(ShieldAnim.Get(), "on", false, true);
  IsUpDown = true;
}

void BossController::GenerateShield(bool shield1, bool shield2) {
  // Each target is always named, as "on" or "none". After target1 breaks, the list is
  // target1/none, target2/on.
  const std::vector<std::string> parts = {std::string("target1/") + (shield1 ? "on" : "none"),
                                          std::string("target2/") + (shield2 ? "on" : "none")};
  if (!SkinController::Compose(ShieldAnim.Get(), parts)) Log::Error("The boss's shield has no skeleton");
}

void BossController::SetAnim(SkeletonAnimation* skeleton, const char* animation, bool loop, bool clear) {
  if (skeleton == nullptr || !skeleton->valid()) return;
  // With `clear` the new animation starts from the set-up pose with nothing left to blend from;
  // without it the current animation is replaced in place.
  if (clear) {
    skeleton->SetToSetupPose();
    skeleton->state()->ClearTracks();
  }
  skeleton->state()->SetAnimation(0, animation, loop);
}

void BossController::SetTimeScale(float scale) {
  // Both skeletons take the same scale, so the shield keeps in step with the boss.
  if (SkeletonAnimation* boss = BossAnim.Get()) boss->timeScale = scale;
  if (SkeletonAnimation* shield = ShieldAnim.Get()) shield->timeScale = scale;
}

void BossController::ResumeAnimations() { SetTimeScale(1.f); }

// ---------------------------------------------------------------- animations

void BossController::OnBossComplete(TrackEntry& entry) {
  if (dead) return;
  const std::string& name = entry.animationName();
  SkeletonAnimation* boss = BossAnim.Get();
  if (name == "income_to_idle") {
    if (!isTeleporting) SetAnim(boss, "skill1", false, false);
    RaiseShield();
  } else if (name == "atk") {
    SetAnim(boss, "idle", true, false);
  } else if (name == "skill1") {
    SetAnim(boss, "idle", true, false);
    // "skill1" also plays after the entry, so its end counts as an arrival only while a teleport
    // is under way.
    if (isTeleporting) Arrive();
  } else if (name == "hurt") {
    SetAnim(boss, "idle", true, false);
    IsUpDown = true;
  }
}

void BossController::OnShieldComplete(TrackEntry& entry) {
  const std::string& name = entry.animationName();
  if (name == "shake" || name == "on") {
    SetAnim(ShieldAnim.Get(), "idle", true, false);
  } else if (name == "off") {
    // The body opens to hits only when "off" has played to its end, not at the hit that broke the
    // shield.
    isProtectedByShield = false;
    SetBodyHittable(true);
  }
}

void BossController::OnBossEvent(TrackEntry& /*entry*/, const Event& e) {
  if (dead) return;
  if (e.name() == "onfx") {
    if (ParticleSystem* fx = TeleportEffect.Get(); fx != nullptr && isTeleporting) fx->Play();
  } else if (e.name() == "onatk") {
    MakeShot();
  }
}

// ---------------------------------------------------------------- hits

void BossController::DamageToShield(const std::string& name) {
  if (dead) return;
  Sound("onWeakpoint");
  Def -= PlayerController::Instance()->Damage;
  BattleDisplay* display = EnemyRewards::Display();
  const float base = static_cast<float>(BossData.BaseDef);
  // Def can fall below zero, so the bar is floored at empty, and a base of 0 shows empty instead
  // of dividing by zero.
  if (display != nullptr) display->SetShieldBossFill(base > 0.f ? std::max(static_cast<float>(Def) / base, 0.f) : 0.f);
  // The shield falls in two stages. With BaseDef 100 and damage 30, Def goes 70, 40 (first break,
  // at 50 or less), 10, -20 (shield down). A single hit of 150 still takes only the first stage,
  // because of the return below; the shield then needs one more hit.
  if (Def <= static_cast<int>(static_cast<float>(BossData.BaseDef) * 0.5f) && !lost1shield) {
    // The first break takes only the weak point that was hit.
    shieldLostName = name;
    lost1shield = true;
    // The target that was hit goes and the other stays: "target1" gives (false, true).
    GenerateShield(name == "target2", name == "target1");
    Sound("brokeWeakpoint");
    if (GameObject* w = (name == "target1" ? Weakpoint1 : Weakpoint2).Get()) w->SetActive(false);
    return;
  }
  if (Def <= 0 && lost1shield) {
    SetAnim(ShieldAnim.Get(), "off", false, true);
    if (GameObject* w = Weakpoint1.Get()) w->SetActive(false);
    if (GameObject* w = Weakpoint2.Get()) w->SetActive(false);
    Sound("brokeWeakpoint");
    if (display != nullptr) display->HideShieldBoss();
    Spawn();
    return;
  }
  // Each hit that leaves the shield standing shakes it.
  SkeletonAnimation* shield = ShieldAnim.Get();
  // Only "idle" and "shake" may be cut off; a hit during "on" lets the rise play out.
  if (Playing(shield, "idle") || Playing(shield, "shake")) SetAnim(shield, "shake", false, false);
}

// Nothing here tests the shield. What keeps shots off the body while it stands is that
// SetBodyHittable has its hit boxes inactive.
void BossController::Damage(const std::string& colname, Vec2 vel) {
  if (dead) return;
  IsUpDown = false;
  HP -= PlayerController::Instance()->Damage;
  Sound("bossDamage");
  const float base = static_cast<float>(BossData.BaseHP);
  if (BattleDisplay* display = EnemyRewards::Display())
    display->SetStageFill(base > 0.f ? std::clamp(static_cast<float>(HP) / base, 0.f, 1.f) : 0.f);
  // A teleport under way is not cut short: it would leave the boss where its slot is not.
  if (!isTeleporting) SetAnim(BossAnim.Get(), "hurt", false, false);
  if (HP > 0) return;
  // Dead applies the ragdoll, so the push on the part that was hit has to come after it. A name
  // the ragdoll does not hold gives no push.
  Dead(false);
  if (CharacterRagdoll* ragdoll = Ragdoll.Get())
    if (Rigidbody2D* part = ragdoll->GetRigidByName(colname))
      part->AddForce(vel * (GameplayController::Instance()->forceToBody / 3.f));
}

void BossController::Dead(bool isheadShot) {
  if (dead) return;
  // The timers go first so that a dead boss starts no further shot, teleport or minions. `dead` is
  // set before the rewards, so a second call returns at the top and pays nothing twice.
  DelayedCalls::Kill(TShoot);
  DelayedCalls::Kill(TTeleport);
  DelayedCalls::Kill(TSpawn);
  TShoot = TTeleport = TSpawn = {};
  dead = true;
  IsUpDown = false;
  Sound("bossDie");
  GameplayController* battle = GameplayController::Instance();
  battle->currentIngameGold += BossData.BaseGold;
  battle->StarGoldCount(battle->StarGoldCount() + BossData.BaseGold);
  // Read before the ragdoll takes over the parts, so the drops appear where the boss was hit;
  // without BodyTr the root's position serves.
  const Transform* body = BodyTr.Get();
  const Vec2 at = body != nullptr ? body->position() : transform()->position();
  EnemyRewards::Coin(at, isheadShot, "", EnemyRewards::Rules::Boss);
  EnemyRewards::EquipmentAndPiece(EnemyData, at, EnemyRewards::Rules::Boss);
  EnemyRewards::CountKill();
  if (SkeletonAnimation* boss = BossAnim.Get(); boss != nullptr && boss->valid()) {
    // With its tracks cleared, the animation no longer poses the bones that the ragdoll is about
    // to take.
    boss->state()->ClearTracks();
    boss->SetToSetupPose();
  }
  if (CharacterRagdoll* ragdoll = Ragdoll.Get()) {
    if (!ragdoll->isActive) ragdoll->Apply();
    ragdoll->EditTag("Untagged");
  }
  // Its hit boxes ride on its bones too: later shots pass through the body.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true)) {
    const std::string& tag = c->gameObject()->tag;
    if (tag == "Boss" || tag == "BossLeg" || tag == "BossHead") c->gameObject()->tag = "Untagged";
  }
  SpawnPointController* spawner = SpawnPointController::Instance();
  // The boss gives up its registration and its slot before SpawnMob, so that call meets neither.
  // The comparison keeps it from clearing a different boss that has taken its place.
  if (spawner->CurrentBoss == this) spawner->CurrentBoss = nullptr;
  if (SpawnPoint* slot = CurrentSpawnPoint.Get()) slot->Clear();
  spawner->SpawnMob(true, false);
  // The root is held by Ref because the boss can be destroyed before the delay ends, for example
  // by touching the ground.
  const Ref<GameObject> root(gameObject());
  DelayedCalls::After(this, kRemoveSeconds, [root] {
    if (GameObject* go = root.Get()) Object::Destroy(go);
  });
}

// Touching the ground removes the boss at once. This path does not go through Dead, so it pays no
// coins and counts no kill.
void BossController::OnTriggerEnter2D(Collider2D* other) {
  if (other->tag() != "Ground") return;
  if (SpawnPoint* slot = SP.Get()) slot->Clear();
  Object::Destroy(gameObject());
}

void BossController::OnDestroy() {
  // Removed by a retry, a reload or its own end: its ice shots still flying go too.
  for (ProjectileBossController* s : ShotsInFlight()) Object::Destroy(s->gameObject());
  Unhook();
}

void BossController::SetBodyHittable(bool hittable) {
  SkeletonAnimation* boss = BossAnim.Get();
  if (boss == nullptr) return;
  // Inactive objects have to be included: Enter switches the hit boxes off, and a search of active
  // ones only would never find them to switch on again.
  for (Collider2D* c : boss->gameObject()->GetComponentsInChildren<Collider2D>(true)) {
    const std::string& tag = c->gameObject()->tag;
    if (tag == "Boss" || tag == "BossLeg" || tag == "BossHead") c->gameObject()->SetActive(hittable);
  }
}

void BossController::Unhook() {
  // A skeleton may already be gone or invalid when the boss is destroyed, so each is tested before
  // its listener is removed.
  for (auto& [skeleton, id] : listeners_)
    if (SkeletonAnimation* owner = skeleton.Get(); owner != nullptr && owner->valid()) owner->state()->RemoveListener(id);
  listeners_.clear();
}
