// What a soldier does after its set-up: moving, running in, striking, blowing up, the
// ninja's blink, the flower's rise, and the animation events and completions that move
// the behaviour on. Aiming and firing are in EnemyControllerFire.cpp.
#include <algorithm>
#include <string>

#include "battle/BattleEffects.h"
#include "battle/HitText.h"
#include "battle/PlayerController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/HeroTargets.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "data/Constants.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Event.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/core/Color.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "state/SceneSeam.h"

namespace {
constexpr double kBlinkHideSeconds = 0.5;    // real time after the blink starts
constexpr double kBlinkEffectSeconds = 1.0;  // real time
constexpr double kFlowerRiseSeconds = 5.0;   // scaled time in the bud
const Color kArmourTextColour{40.f / 255.f, 208.f / 255.f, 1.f, 1.f};

void Sound(const char* name) { SoundController::Instance()->PlaySound(name); }

// Seconds between attacks; a soldier without a fire rate never attacks again.
double Interval(float perSecond) { return perSecond > 0.f ? 1.0 / static_cast<double>(perSecond) : 1e9; }
}  // namespace

bool EnemyController::ShieldedLance() const {
  const ::SkinController* skin = SkinController.Get();
  return Kind() == EnemyType::lance && skin != nullptr && skin->shieldType != ::SkinController::SkinType::None;
}

void EnemyController::Play(const char* animation, bool loop) {
  ::SkeletonAnimation* sa = SkeletonAnimation.Get();
  if (sa != nullptr && sa->valid()) sa->state()->SetAnimation(0, animation, loop);
}

// The old routine is stopped before the new one takes its handle; otherwise both would run and the
// older one could no longer be stopped through it.
void EnemyController::Restart(RoutineHandle& handle, Routine routine) {
  if (handle) StopRoutine(handle);
  handle = StartRoutine(std::move(routine));
}

void EnemyController::RestartRunning() { Restart(CRunningToPlayer, IRunningToPlayer()); }
void EnemyController::RestartSchedule() { Restart(CScheduleShootingPlayer, IScheduleShootingPlayer()); }

// A flower still in the bud begins its full five seconds again, since a freeze stops the rise with
// the other routines. Melee kinds run first even when they already stand by the hero: Move finds
// the target reached and goes straight on to the attack.
void EnemyController::ReAttack() {
  if (dead) return;  // a corpse stays down
  if (isMelee) {
    isRunning = true;
    RestartRunning();
  } else if (Kind() == EnemyType::flower && !isFlowerIncome) {
    Restart(CFlowerStartAttack, IFlowerStartAttack());
  } else {
    RestartSchedule();
  }
}

void EnemyController::Update() {
  if (!isRunning || dead) return;
  const ::SkeletonAnimation* sa = SkeletonAnimation.Get();
  if (sa != nullptr && !(sa->timeScale > 0.f)) return;  // frozen: it stands still
  Move();
}

// Moves the root by speedmove times the frame's time: at speed 2 and 0.02 s a step is 0.04 units.
// The shielded lance and the runners go left until their stopping x; the crossbow patrols along y,
// the bow along x. A branch that arrives returns before SetPosition, so the soldier keeps the
// position it had.
void EnemyController::Move() {
  Transform* root = Root()->transform();
  Vec2 at = root->position();
  const float step = speedmove * Time::deltaTime();
  const EnemyType kind = Kind();
  if (ShieldedLance()) {
    if (at.x <= lancePosStop.x) {
      isRunning = false;
      if (::SkeletonAnimation* sa = SkeletonAnimation.Get(); sa != nullptr && sa->valid()) {
        sa->state()->ClearTracks();
        sa->SetToSetupPose();
      }
      lanceStop = true;
      ShootPlayer(accuracy);
      return;
    }
    at.x -= step;
  } else if (kind == EnemyType::cross) {
    if (DirectionUp && at.y >= MoveMaxY) DirectionUp = false;
    else if (at.y <= MoveMinY) DirectionUp = true;
    at.y += DirectionUp ? step : -step;
  } else if (kind == EnemyType::bow) {
    // For the bow DirectionUp means rightward. With bounds 4 and 6 it walks right until x is 6 or
    // more, turns, and walks left until x is 4 or less, so it can pass a bound by one step.
    if (DirectionUp && at.x >= MoveMaxX) DirectionUp = false;
    else if (at.x <= MoveMinX) DirectionUp = true;
    at.x += DirectionUp ? step : -step;
  } else {
    float target = HeroTargets::EnemyAttackPos().x;
    if (kind == EnemyType::minion) {
      const PlayerController* hero = HeroTargets::Hero();
      target = (hero != nullptr ? hero->transform()->position().x : HeroTargets::RootPosition().x) + 1.f;
    } else if (kind == EnemyType::bomb) {
      target = HeroTargets::EnemyBombAttackPos().x;
    }
    if (!(target < at.x)) {
      isRunning = false;
      StartMeleeAttacking();
      return;
    }
    at.x -= step;
  }
  root->SetPosition(at);
}

// The walking is done by Update and Move; this routine starts the animation, raises isRunning and
// lasts while it stays raised. Stopping the routine alone would not halt the soldier, so ShowHurt
// and Freeze clear isRunning as well.
Routine EnemyController::IRunningToPlayer() {
  const EnemyType kind = Kind();
  if (kind != EnemyType::minion) Play(kind == EnemyType::bomb ? "run" : "shield_run", true);
  isRunning = true;
  while (isRunning) co_await NextFrame();
}

void EnemyController::StartMeleeAttacking() {
  const EnemyType kind = Kind();
  if (kind == EnemyType::bomb || kind == EnemyType::minion) {
    KaBoom();
    return;
  }
  Restart(CMeleeAttack, IMeleeAttack());
}

// The strike itself comes at "onatk"; a dead hero ends the loop with this cycle.
Routine EnemyController::IMeleeAttack() {
  for (;;) {
    const bool heroDead = HeroTargets::HeroDead();
    if (heroDead) {
      StopAllRoutines();
      Play("idle", true);
    }
    if (!dead) Play("atk", false);
    if (heroDead) co_return;
    // At a firerate of 2 the next swing starts 0.5 s after the last; OnCompleteAnim fills the gap
    // with "idle".
    co_await WaitSeconds(Interval(firerate));
  }
}

void EnemyController::KaBoom() {
  if (HeroTargets::HeroDead()) {
    StopAllRoutines();
    Play("idle", true);
  }
  if (Kind() == EnemyType::minion) {
    Bombing(true);
  } else {
    Play("atk", false);  // the explosion follows when it ends
  }
}

// The strike goes to the first layer that still has points: shield, then armour, then hit points.
// With 10 armour and a strike of 25, the text shows 10 and GetHurt is not called.
void EnemyController::MeleeAttack() {
  if (dead) return;
  PlayerController* hero = HeroTargets::Hero();
  if (hero == nullptr) return;
  const int strike = Constants::ToInt(damage);
  const auto spark = [] {
    if (BattleEffects* effects = SceneSeam<BattleEffects>().Get())
      effects->SpawnSpark(HeroTargets::ShieldSparkPos(), HeroTargets::ShieldSparkRotation());
  };
  if (hero->shieldDef() > 0) {
    hero->DamageToShield({-10.f, 25.f}, strike);
    spark();
  } else if (hero->armorDef() > 0) {
    // The armour takes the whole strike.
    spark();
    const Vec2 at = HeroTargets::EnemyAttackHPPos() + Vec2{Random::Range(-0.5f, 0.5f), Random::Range(-0.25f, 0.25f)};
    const int shown = Constants::ToInt(std::min(damage, static_cast<float>(hero->armorDef())));
    GamePlayResource::Instance()->SpawnHpText(HitText(shown), kArmourTextColour, {1.f, 1.f}, at);
    hero->armorDef(hero->armorDef() - strike);
  } else {
    hero->GetHurt(strike, nullptr, true, false);
  }
}

// Used both when the blast is to hurt the hero (isattack true) and when the soldier was shot down
// before that (false). The flag lets it blow up once, whichever comes first.
void EnemyController::Bombing(bool isattack) {
  if (isBoombing) return;
  isBoombing = true;
  // The strike and the text come before hp is zeroed and the death is run: MeleeAttack does
  // nothing for a dead soldier, and the text needs the hit points as they were.
  if (isattack) MeleeAttack();
  Sound("explosion");
  const Transform* textAt = HPTextShow.Get();
  GamePlayResource::Instance()->SpawnHpText(HitText(hp), Color::White(), {1.f, 1.f},
                                            textAt != nullptr ? textAt->position() : transform()->position());
  hp = 0;
  CheckHPDead("hip", {5.f, 9.f}, true, true);
}

// Leads to one shot; the end of the attack animation schedules the next. A lance has its rate
// halved, which doubles the wait: at 0.5 shots a second it waits 4 s, other kinds 2 s.
Routine EnemyController::IScheduleShootingPlayer() {
  co_await WaitSeconds(Kind() == EnemyType::lance ? Interval(firerate * 0.5f) : Interval(firerate));
  ShootPlayer(accuracy);
}

Routine EnemyController::IFlowerStartAttack() {
  co_await WaitSeconds(kFlowerRiseSeconds);
  // From here on ShowHurt plays "hurt" in place of "income_hurt", and ReAttack goes back to
  // shooting instead of to the bud.
  isFlowerIncome = true;
  Play("income_to_normal", false);
  if (GameObject* head = FlowerHead.Get()) head->tag = "EnemyHead";
  RestartSchedule();
}

// Starts the blink; the move itself waits for the animation's end, where OnCompleteAnim calls
// Teleport. Tracks and slots are reset first so that nothing of the throw's pose is left over in
// the blink.
void EnemyController::TestNinja() {
  ::SkeletonAnimation* sa = SkeletonAnimation.Get();
  if (sa == nullptr || !sa->valid()) return;
  sa->state()->ClearTracks();
  sa->skeleton()->SetSlotsToSetupPose();
  Play("blink", false);
  const Ref<EnemyController> me(this);
  DelayedCalls::After(this, kBlinkHideSeconds, [me] {
    EnemyController* self = me.Get();
    if (self == nullptr) return;
    // A hit that cut the blink short leaves the ninja where it is, and it must stay there.
    ::SkeletonAnimation* skeleton = self->SkeletonAnimation.Get();
    const TrackEntry* current = skeleton != nullptr ? skeleton->state()->GetCurrent(0) : nullptr;
    if (current == nullptr || current->animationName() != "blink") return;
    if (Rigidbody2D* ground = self->groundRigid.Get()) ground->gameObject()->SetActive(false);
  });
}

void EnemyController::Teleport() {
  SpawnPoint* far = SpawnPointController::Instance()->GetRandomSpawnPoint(SpawnPointController::SpawnPointType::Far);
  // Done before the slot check, so the ninja gets back the ground body that TestNinja switched off
  // even when it has nowhere to go.
  if (Rigidbody2D* ground = groundRigid.Get()) ground->gameObject()->SetActive(true);
  if (far == nullptr) {
    Log::Warning(Log::Line("Ninja \"", EnemyData.id, "\": no free far slot; it stays where it is"));
    return;
  }
  // The new slot is marked as taken before the old one is cleared. Parenting the root under it
  // matters later as well: Dead finds the slot to free by looking up through the parents.
  far->haveEnemy = true;
  far->ec = this;
  if (SpawnPoint* old = CurrentSpawnPoint.Get()) old->Clear();
  CurrentSpawnPoint = far;
  // The whole soldier moves, root and all, so its removal still takes everything.
  Transform* root = Root()->transform();
  root->SetParent(far->transform(), false);
  root->SetLocalPosition({0.f, 0.f});
  SortByDepth();
}

// The events time what happens within a swing. For the mage the charge is shown at "onfx" and
// hidden at "onatk", when the shot leaves with the velocity held in tempVelocity.
void EnemyController::HandleAnimationStateEvent(TrackEntry& /*entry*/, const Event& e) {
  const std::string& name = e.name();
  const EnemyType kind = Kind();
  if (name == "onatk") {
    if (dead) return;
    if (kind == EnemyType::flower || kind == EnemyType::mage) {
      ShootProjectile(tempVelocity, accuracy);
      if (kind == EnemyType::mage) {
        if (GameObject* charge = MageBullet.Get()) charge->SetActive(false);
      }
    } else {
      Sound("slash");
      MeleeAttack();
    }
  } else if (name == "onshoot") {
    // A thrower lets go of the shot it aimed before the swing.
    if (dead || !shotPending_) return;
    // Spent before the shot, so a second "onshoot" in the same swing releases nothing.
    shotPending_ = false;
    ShootProjectile(tempVelocity, accuracy);
  } else if (name == "onfx") {
    if (kind == EnemyType::mage) {
      if (GameObject* charge = MageBullet.Get()) charge->SetActive(true);
    }
  } else if (name == "onblink") {
    if (GameObject* blink = NinjaBlink.Get()) {
      blink->SetActive(true);
      const Ref<GameObject> effect(blink);
      DelayedCalls::After(this, kBlinkEffectSeconds, [effect] {
        if (GameObject* go = effect.Get()) go->SetActive(false);
      });
    }
  }
}

// Carries the behaviour from one animation to the next by the name of the one that ended. A name
// with no branch here, such as "income_hurt", changes nothing.
void EnemyController::OnCompleteAnim(TrackEntry& entry) {
  if (dead) return;  // a corpse does nothing more
  const std::string& name = entry.animationName();
  const EnemyType kind = Kind();
  if (name == "hurt") {
    if (IsRanged()) {
      Play("idle", true);
      if (kind == EnemyType::bow || kind == EnemyType::cross) isRunning = true;
      if (Rigidbody2D* ground = groundRigid.Get()) ground->gameObject()->SetActive(true);  // a blink cut short
      RestartSchedule();
    } else if (ShieldedLance() && !isRunning && lanceStop) {
      Play("idle", true);
      RestartSchedule();
    } else {
      // Covers soldiers hit beside the hero too: the run ends at once in Move, which starts the
      // attack loop again.
      RestartRunning();
    }
  } else if (name == "shield_atk") {
    if (ShieldedLance()) {
      RestartSchedule();
      Play("shield_idle", true);
    }
  } else if (name == "atk") {
    if (IsRanged() || ShieldedLance()) {
      if (kind == EnemyType::ninja) {
        TestNinja();
        // Returns here because the "idle" below would replace the blink that has just begun.
        return;
      }
      RestartSchedule();
    } else if (kind == EnemyType::bomb) {
      Bombing(true);
    }
    if (!dead) Play("idle", true);
  } else if (name == "blink") {
    Teleport();
    Play("income_to_idle", false);
    RestartSchedule();
  } else if (name == "income_to_idle" || name == "income_to_normal") {
    Play("idle", true);
  } else if (name == "income") {
    Play("income_idle", true);
    Restart(CFlowerStartAttack, IFlowerStartAttack());
  }
}
