/*
 * Runs a fight as a chain of hand-overs. SetupData starts a routine that places the figure, takes
 * its stats, dresses it and lands it, then calls Attack. Attack schedules ShootPlayer, which
 * starts IFireProjectile; that turns the aim bone, begins the throw and calls Attack again, while
 * the shot itself leaves through Release at the animation's event. shotPending_ and
 * pendingVelocity_ carry the aimed shot from the routine to the event, and IsUpDown gates the
 * patrol in Update. StopAll and DoDead both cut this chain, but after StopAll it can be picked up
 * again with ResumeAll.
 */
#include "battle/enemies/MinibossController.h"

#include <algorithm>

#include "battle/Angle.h"
#include "battle/CharacterRagdoll.h"
#include "battle/GameplayController.h"
#include "battle/HitText.h"
#include "battle/PlayerController.h"
#include "battle/SkinController.h"
#include "battle/enemies/AimBone.h"
#include "battle/enemies/EnemyProjectileController.h"
#include "battle/enemies/EnemyRewards.h"
#include "battle/enemies/HeroTargets.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "data/Constants.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/Event.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"

namespace {
// The corners of the miniboss area: upper left and lower right.
struct Area {
  // top has the smaller x and the larger y, bot the larger x and the smaller y, so a range runs
  // from top.x to bot.x but from bot.y to top.y.
  Vec2 top, bot;
};

// Returns false and leaves `area` as it was when either marker is gone. Patrol calls this anew for
// each step, so a marker that moves shifts the limits at once.
bool ReadArea(Area& area) {
  const GameplayController* battle = GameplayController::Instance();
  const GameObject* top = battle->PosMiniBossTop.Get();
  const GameObject* bot = battle->PosMiniBossBot.Get();
  if (top == nullptr || bot == nullptr) return false;
  area = {top->transform()->position(), bot->transform()->position()};
  return true;
}
}  // namespace

// shots_ is not visited; OnCloned empties it, so a copy starts with no shots of its source.
void MinibossController::VisitRefs(RefVisitor& v) {
  v(Skeleton), v(Ragdoll), v(weaponTransform), v(HPTextShow), v(HPShow), v(PrgHP), v(HeadSr), v(groundRigid);
  v(HeadFollower), v(BodyTr), v(ShieldTr);
}

// Drops the run-time state that belongs to the source: its bone, listener ids, call and routine
// handles and shots. Start then finds the copy's own bone and registers its own listeners.
void MinibossController::OnCloned(const CloneMap& /*map*/) {
  bone = nullptr;
  completeListener_ = eventListener_ = 0;
  TAttack = THPDefCheck = {};
  CFireProjectile = {};
  shots_.clear();
}

// ---------------------------------------------------------------- set-up

void MinibossController::Start() {
  ::SkeletonAnimation* sa = Skeleton.Get();
  if (sa == nullptr || !sa->valid()) {
    Log::Error(Log::Line("Miniboss \"", ID, "\" has no skeleton; it cannot act"));
    return;
  }
  // The listeners hold a Ref instead of `this`, so an event that arrives after the component is
  // gone finds null and does nothing.
  const Ref<MinibossController> me(this);
  completeListener_ = sa->state()->AddCompleteListener([me](TrackEntry& entry) {
    if (MinibossController* self = me.Get()) self->OnBossCompleteAnim(entry);
  });
  eventListener_ = sa->state()->AddEventListener([me](TrackEntry& entry, const Event& e) {
    if (MinibossController* self = me.Get()) self->OnAnimationEvent(entry, e);
  });
  bone = sa->skeleton()->FindBone(IsArcher ? "hip2" : "hip");
}

// Returns before the set-up is finished: the stats come after a frame's wait and the first Attack
// after the landing.
void MinibossController::SetupData(int level) { StartRoutine(ISetupData(level)); }

Routine MinibossController::ISetupData(int level) {
  Area area;
  if (ReadArea(area)) {
    transform()->SetPosition({Random::Range(area.top.x, area.bot.x), Random::Range(area.bot.y, area.top.y)});
  } else {
    Log::Error(Log::Line("Miniboss \"", ID, "\": the scene has no miniboss area; it stays where it was made"));
  }
  co_await NextFrame();
  // Holds Update's patrol back until the landing wait below is over.
  IsUpDown = false;
  TakeStats(level);
  if (::SkeletonAnimation* sa = Skeleton.Get(); sa != nullptr && sa->valid()) sa->skeleton()->scaleX = -1.f;
  // Taken after TakeStats has applied the level, so a full bar stands for the scaled hit points
  // and not for the base ones.
  maxhp = HP;
  GenerateSkin();
  co_await NextFrame();
  // Played once; OnBossCompleteAnim changes it to the idle loop. The wait below runs by its own
  // clock and does not depend on the animation's end.
  SetAnim("income_to_idle", false, true);
  co_await WaitSeconds(kLandingSeconds);
  IsUpDown = true;
  Attack();
}

// Copies the base values of the row for ID, then multiplies them by the step of the level. Level 1
// is the base itself, so the steps start at level 2.
void MinibossController::TakeStats(int level) {
  if (const ::MiniBossData* row = GamePlayResource::Instance()->DataMiniBoss.FindBase(ID)) {
    MiniBossData = *row;
  } else {
    // The dataset checks keep this from happening; it still needs numbers to fight with.
    Log::Error(Log::Line("Miniboss \"", ID, "\" is not in the miniboss table; it fights with no stats"));
  }
  HP = MiniBossData.BaseHP;
  Damage = MiniBossData.BaseDamage;
  Gold = MiniBossData.BaseGold;
  Speed = MiniBossData.BaseSpeedMove;
  Firerate = MiniBossData.BaseFirerate;
  Accuracy = MiniBossData.BaseAccuracy;
  Log::Debug(Log::Line("Miniboss ", ID, " level ", level));
  // Besides keeping the base values, this return stops level - 2 from going negative before it is
  // cast to an unsigned index.
  if (level < 2) return;
  const auto& steps = MiniBossData.Multipliers;
  const size_t index = static_cast<size_t>(level - 2);
  // Level 2 reads index 0. With four steps, level 5 reads index 3, while level 6 gives index 4 and
  // leaves the base values in place.
  if (!steps || index >= steps->size()) {
    Log::Error(Log::Line("Miniboss \"", ID, "\" has no step for level ", level, "; it keeps its base values"));
    return;
  }
  const MiniBossMultiplier& m = (*steps)[index];
  // HP, Damage and Gold go back to whole numbers through ToInt, while the three rates below keep
  // their fractions. A base of 200 with a factor of 1.5 gives 300.
  HP = Constants::ToInt(m.HP * static_cast<float>(HP));
  Damage = Constants::ToInt(m.Dmg * static_cast<float>(Damage));
  Gold = Constants::ToInt(m.Gold * static_cast<float>(Gold));
  Speed *= m.Sm;
  Firerate *= m.Fr;
  Accuracy *= m.Acc;
}

// The parts follow from HaveHead and Dead, so both must be set before the call. A dead figure
// loses its weapon part because Fall throws a loose sprite of it.
void MinibossController::GenerateSkin() {
  const std::vector<std::string> parts = {"armor/0", HaveHead ? "head/1" : "head/none",
                                          Dead ? "wp/none" : "wp/" + WeaponName};
  if (!SkinController::Compose(Skeleton.Get(), parts))
    Log::Error(Log::Line("Miniboss \"", ID, "\": no skeleton to dress"));
}

// With `clear`, the pose is reset and the tracks are emptied first, which also cuts off an
// animation under way together with the events it had still to send.
void MinibossController::SetAnim(const char* animation, bool loop, bool clear) {
  ::SkeletonAnimation* sa = Skeleton.Get();
  if (sa == nullptr || !sa->valid()) return;
  if (clear) {
    sa->SetToSetupPose();
    sa->state()->ClearTracks();
  }
  sa->state()->SetAnimation(0, animation, loop);
}

void MinibossController::OnBossCompleteAnim(TrackEntry& entry) {
  // Keeps a late completion from starting the idle loop on a corpse.
  if (Dead) return;
  const std::string& name = entry.animationName();
  if (name == "income_to_idle" || name == "hurt") SetAnim("idle", true, true);
}

void MinibossController::OnAnimationEvent(TrackEntry& /*entry*/, const Event& e) {
  // Release checks shotPending_ itself, so an event that comes without an aimed shot throws
  // nothing.
  if (e.name() == "onshoot") Release();
}

// ---------------------------------------------------------------- patrol

void MinibossController::Update() {
  if (IsUpDown && !Dead) Patrol(Speed * Time::deltaTime());
}

// Moves the body by `step` and turns it round once it is at or past a limit, so it can overshoot
// by up to one step before it comes back. With bot.x at 5 and a step of 0.1, a body at 5.0 going
// right turns and moves to 4.9.
void MinibossController::Patrol(float step) {
  Area area;
  Transform* body = BodyTr.Get();
  if (body == nullptr || !ReadArea(area)) return;
  Vec2 at = body->position();
  if (ID == "mb1") {
    // Left and right along the area, at the height it was placed.
    if (DirectionUp && at.x >= area.bot.x) DirectionUp = false;
    else if (at.x <= area.top.x) DirectionUp = true;
    at.x += DirectionUp ? step : -step;
    // The height comes from the component's own transform, which keeps the body level whatever its
    // last y was.
    at.y = transform()->position().y;
    body->SetPosition(at);
    return;
  }
  if (DirectionUp && at.y >= area.top.y) DirectionUp = false;
  else if (at.y <= area.bot.y) DirectionUp = true;
  at.y += DirectionUp ? step : -step;
  body->SetPosition(at);
  if (Transform* shield = ShieldTr.Get()) {
    Vec2 s = shield->position();
    if (ShieldDirectionUp && s.y >= area.top.y) ShieldDirectionUp = false;
    else if (s.y <= area.bot.y) ShieldDirectionUp = true;
    // The shield has its own direction flag and a smaller step, so it drifts out of time with the
    // body: a body step of 0.04 moves it by 0.03.
    s.y += (ShieldDirectionUp ? step : -step) * kShieldSpeedShare;
    shield->SetPosition(s);
  }
}

// ---------------------------------------------------------------- shots

void MinibossController::Attack() {
  // The pending shot makes way for the next one either way; a dead hero also ends the patrol.
  if (HeroTargets::HeroDead()) IsUpDown = false;
  DelayedCalls::Kill(TAttack);
  TAttack = {};
  // Written as a negation so that a NaN is refused along with zero and negative rates, before the
  // division below.
  if (!(Firerate > 0.f)) {
    Log::Warning(Log::Line("Miniboss \"", ID, "\": fire rate ", Firerate, "; it never shoots"));
    return;
  }
  // A fire rate of 0.5 gives a wait of 2 s. The handle is emptied before the shot because the call
  // has already run, and the accuracy fraction becomes a percentage: 0.6 is passed on as 60.
  TAttack = DelayedCalls::After(this, 1.0 / Firerate, [this] {
    TAttack = {};
    ShootPlayer(Accuracy * 100.f);
  });
}

void MinibossController::ShootPlayer(float chance) {
  // Ends the firing chain, because the next Attack comes from the routine that is not started
  // here. ResumeAll sets it going again.
  if (HeroTargets::HeroDead()) return;
  const Transform* weapon = weaponTransform.Get();
  const Vec2 from = weapon != nullptr ? weapon->position() : transform()->position();
  // The velocity is fixed here, before the aim turn and the wind-up, so the shot does not follow a
  // hero who moves meanwhile. At speed 13 a target 6.5 units away is reached in 0.5 s.
  const Vec2 v = HeroTargets::LaunchVelocity(from, HeroTargets::AimPoint(chance), kShotSpeed, Physics2D::gravity().y);
  // With no track left, no animation drives the bones while the routine turns the aim bone.
  if (::SkeletonAnimation* sa = Skeleton.Get(); sa != nullptr && sa->valid()) sa->state()->ClearTracks();
  isShooting = false;
  if (CFireProjectile) StopRoutine(CFireProjectile);
  // A throw still winding up has just lost its track and with it its event, so its pending shot is
  // dropped too.
  shotPending_ = false;
  CFireProjectile = StartRoutine(IFireProjectile(v));
}

Routine MinibossController::IFireProjectile(Vec2 velocity) {
  isShooting = true;
  // The throw waits for the turn to end; at 150 degrees a second, 75 degrees take 0.5 s.
  co_await AimBone::Turn(bone, AimBone::Angle(velocity), kAimTurnSpeed);
  // Nothing below suspends the routine again, so there is nothing left to stop and the handle can
  // go.
  CFireProjectile = {};
  if (Dead) co_return;
  // The throw shows its wind-up; the shot leaves at its "onshoot".
  pendingVelocity_ = velocity;
  // Set before the animation starts, because Release ignores the event without it and GetDamage
  // reads it to leave the swing alone.
  shotPending_ = true;
  SetAnim("atk", false, true);
  // The next wait counts from the start of this throw and the next aim turn is added to it, so
  // throws lie further apart than 1 / Firerate.
  Attack();
  SoundController::Instance()->PlaySound(IsArcher ? "arrow" : "cn2");
}

void MinibossController::Release() {
  if (!shotPending_ || Dead) return;
  // Cleared before the checks below, so one aimed shot gives at most one projectile even if the
  // event repeats.
  shotPending_ = false;
  if (projectile == nullptr) {
    Log::Error(Log::Line("Miniboss \"", ID, "\" has no projectile template; nothing is thrown"));
    return;
  }
  const Transform* weapon = weaponTransform.Get();
  // The shot starts where the weapon is at this moment, which can differ from the point its
  // velocity was worked out from.
  const Vec2 at = weapon != nullptr ? weapon->position() : transform()->position();
  EnemyProjectileController* shot = EnemyProjectileController::Create(
      *projectile, at, static_cast<float>(Damage), IsArcher ? std::string("mbbow_bullet1") : WeaponName);
  if (shot == nullptr) return;
  // The drawing stands 90 degrees off the angle of flight: an angle of 180 gives a rotation of
  // 270.
  shot->transform()->SetRotation(Angle::CalculateAngle(pendingVelocity_) + 90.f);
  if (Rigidbody2D* body = shot->rg2d.Get()) body->SetVelocity(pendingVelocity_);
  // Shots that are gone are dropped at each release, which keeps the list from growing through a
  // long fight.
  shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [](const auto& r) { return !r; }), shots_.end());
  shots_.emplace_back(shot);
}

// Skips destroyed shots without removing them from shots_. The pointers hold for immediate use and
// should not be stored.
std::vector<EnemyProjectileController*> MinibossController::ShotsInFlight() const {
  std::vector<EnemyProjectileController*> flying;
  for (const Ref<EnemyProjectileController>& ref : shots_)
    if (EnemyProjectileController* shot = ref.Get()) flying.push_back(shot);
  return flying;
}

// Shots already flying go on. A throw animation may also play to its end, but with shotPending_
// cleared its event releases nothing.
void MinibossController::StopAll() {
  DelayedCalls::Kill(TAttack);
  TAttack = {};
  shotPending_ = false;
  IsUpDown = false;
  if (CFireProjectile) StopRoutine(CFireProjectile);
  CFireProjectile = {};
  isShooting = false;
}

void MinibossController::ResumeAll() {
  if (Dead) return;
  Attack();
  // Set after Attack, which clears the flag while the hero counts as dead.
  IsUpDown = true;
}

// ---------------------------------------------------------------- hits and death

void MinibossController::GetDamage(int damage, bool head, const std::string& colName, Vec2 velocity) {
  // A corpse takes no more hits.
  if (Dead) return;
  // A hit does not break off a throw already swinging: its shot still leaves.
  if (!shotPending_) SetAnim("hurt", false, true);
  // A body hit of 15 takes 7, and one of 1 takes nothing.
  const int amount = head ? damage : damage / 2;
  const Transform* at = HPTextShow.Get();
  GamePlayResource::Instance()->SpawnHpText(HitText(amount), Color::White(), {1.f, 1.f},
                                            at != nullptr ? at->position() : transform()->position());
  HP -= amount;
  // DoDead comes before ShowBar, which hides the bar at zero or below. HP may end negative.
  if (HP <= 0) DoDead(colName, velocity, head);
  ShowBar();
}

void MinibossController::ShowBar() {
  GameObject* bar = HPShow.Get();
  if (bar == nullptr) return;
  if (HP <= 0) {
    bar->SetActive(false);
    return;
  }
  if (!Dead) bar->SetActive(true);
  if (Transform* fill = PrgHP.Get()) {
    // 300 of 400 hit points give 0.75. The clamp keeps a negative HP or a zero maxhp from
    // producing an odd scale.
    const float left = maxhp > 0 ? std::clamp(static_cast<float>(HP) / static_cast<float>(maxhp), 0.f, 1.f) : 0.f;
    fill->SetLocalScale({left, fill->localScale().y});
  }
  // A new hit cancels the earlier hide, so the bar stays up through a run of hits.
  DelayedCalls::Kill(THPDefCheck);
  const Ref<GameObject> shown(bar);
  THPDefCheck = DelayedCalls::After(this, kBarSeconds, [this, shown] {
    THPDefCheck = {};
    if (GameObject* go = shown.Get()) go->SetActive(false);
  });
}

// The order matters: the flags come before the skin, and the slot and CurrentMiniBoss are freed
// before SpawnMob, which counts them.
void MinibossController::DoDead(const std::string& colName, Vec2 velocity, bool isheadShot) {
  if (Dead) return;
  if (isheadShot) {
    if (BoneFollower* follower = HeadFollower.Get()) {
      follower->SetEnabled(false);  // it must not pull the head back before it goes
      Object::Destroy(follower);
    }
    HeadFollower = nullptr;
  }
  PlayerController* hero = PlayerController::Instance();
  // Just the bonus is rounded: Gold 100 with increaseGold 0.2 pays 120.
  const int gold = Gold + Constants::ToInt(hero->increaseGold * static_cast<float>(Gold));
  Dead = true;
  HaveHead = !isheadShot;
  IsUpDown = false;
  // Nothing of its shooting outlives it.
  DelayedCalls::Kill(TAttack);
  TAttack = {};
  shotPending_ = false;
  if (CFireProjectile) StopRoutine(CFireProjectile);
  CFireProjectile = {};
  Log::Debug(Log::Line("Miniboss ", ID, " dead: ", gold, " gold"));
  // Run again now that Dead and HaveHead have changed, to take off the weapon and, after a head
  // shot, the head.
  GenerateSkin();

  GameplayController* battle = GameplayController::Instance();
  battle->currentIngameGold += gold;
  battle->StarGoldCount(battle->StarGoldCount() + gold);
  const Transform* body = BodyTr.Get();
  // The body patrols away from the component's own transform, so the drops appear where the figure
  // is seen.
  const Vec2 at = body != nullptr ? body->position() : transform()->position();
  EnemyRewards::Coin(at, isheadShot, "", EnemyRewards::Rules::Miniboss);
  EnemyRewards::EquipmentAndPiece(EnemyData, at, EnemyRewards::Rules::Miniboss);

  Fall(colName, velocity);

  SpawnPointController* spawner = SpawnPointController::Instance();
  // Left set, it would keep IsWaveOver from reporting the end of the wave.
  if (spawner->CurrentMiniBoss == this) spawner->CurrentMiniBoss = nullptr;
  if (Rigidbody2D* platform = groundRigid.Get()) platform->SetBodyType(RigidbodyType2D::Dynamic);
  if (SpawnPoint* slot = GetComponentInParent<SpawnPoint>(true)) slot->Clear();
  spawner->MobKilledInWave += 1;
  EnemyRewards::CountKill();
  // Replaces any scheduled spawn and asks for the next entry without delay if no soldier lives, or
  // completes the wave when this was its last enemy.
  spawner->SpawnMob(true, true);
}

// The ragdoll takes over: pushed at the head, then where the shot struck; the weapon flies off.
void MinibossController::Fall(const std::string& colName, Vec2 velocity) {
  if (::SkeletonAnimation* sa = Skeleton.Get(); sa != nullptr && sa->valid()) {
    sa->state()->ClearTracks();
    // Puts the figure in its setup pose before the ragdoll is applied, not in the middle of a
    // swing.
    sa->SetToSetupPose();
  }
  CharacterRagdoll* ragdoll = Ragdoll.Get();
  if (ragdoll != nullptr && !ragdoll->isActive) ragdoll->Apply();
  // Starts at the object the spawner made under the slot, so parts outside this component's own
  // object change layer too.
  Constants::SetLayerRecursively(SpawnPoint::RootOf(*this), 0);
  const GameplayController* battle = GameplayController::Instance();
  if (ragdoll != nullptr)
    if (Rigidbody2D* head = ragdoll->GetRigidByName("head")) head->AddForce(Vec2(1.f, 0.f) * battle->forceToHead);
  GamePlayResource* resource = GamePlayResource::Instance();
  if (const Transform* weapon = weaponTransform.Get(); weapon != nullptr && resource->EquipmentSpriteLoader)
    if (std::shared_ptr<Sprite> sprite = resource->EquipmentSpriteLoader->GetSprite(WeaponName))
      resource->SpawnCloneable(std::move(sprite), weapon->position(), weapon->rotation(), {WeaponScale, WeaponScale},
                               kWeaponDebrisSpeed);
  if (ragdoll == nullptr) return;
  // The push follows the shot: a velocity of (12, 0) with forceToBody 30 gives (120, 0). The head
  // then gets (90, 90) whatever was struck, on top of this push if colName is "head".
  if (Rigidbody2D* part = ragdoll->GetRigidByName(colName)) part->AddForce(velocity * (battle->forceToBody / 3.f));
  if (Rigidbody2D* head = ragdoll->GetRigidByName("head")) head->AddForce(Vec2(1.f, 1.f) * (battle->forceToBody * 3.f));
}

void MinibossController::OnDestroy() {
  // Removed by a retry or a reload: what it threw goes with it.
  for (EnemyProjectileController* shot : ShotsInFlight()) Object::Destroy(shot->gameObject());
  ::SkeletonAnimation* sa = Skeleton.Get();
  // The listeners live in the skeleton's animation state, so without a valid skeleton there is
  // nothing to remove them from.
  if (sa == nullptr || !sa->valid()) return;
  // An id of 0 means that Start did not register the listener.
  if (completeListener_ != 0) sa->state()->RemoveListener(completeListener_);
  if (eventListener_ != 0) sa->state()->RemoveListener(eventListener_);
}
