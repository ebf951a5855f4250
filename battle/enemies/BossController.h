#pragma once
// The boss ("b1"): an ice king behind a crystal shield with two weak points. The spawner
// makes it under a slot, sets it up, hides it for 2 s and then shows it. While the shield
// stands it stops the hero's shots (the projectile reads isProtectedByShield) and only the
// weak points count: each hit wears the shield's defence (its bar on the battle display);
// at half the first weak point hit breaks off, at zero the shield falls and the boss calls
// soldiers every 2 to 4 s while at most 4 live. From then on body hits cost it the hero's
// damage off its hit points (the stage bar). Throughout the fight it teleports between free
// far slots every 5 to 7 s and throws an ice shot that freezes the hero every
// 1/BaseFireRate s. While the hero is dead it freezes until the spawner resumes it. Its
// death pays a flat gold and the marked drops, and the body is removed 5 s later. Every
// delayed call of its own, and any ice shot still flying, goes with it.
#include <string>
#include <utility>
#include <vector>

#include "battle/enemies/EnemyData.h"
#include "data/records/BossData.h"
#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Vec2.h"

class CharacterRagdoll;
class Collider2D;
class GameObject;
class ParticleSystem;
class ProjectileBossController;
class SkeletonAnimation;
class SpawnPoint;
class Template;
class TrackEntry;
class Transform;
struct Event;

class BossController : public Component {
 public:
  static constexpr double kEntrySeconds = 1.0;  // real time from its reveal to the first teleport
  static constexpr float kTeleportMin = 5.f, kTeleportMax = 7.f;
  static constexpr float kSpawnMin = 2.f, kSpawnMax = 4.f;
  static constexpr int kMostSoldiersForMinions = 4;
  static constexpr double kRemoveSeconds = 5.0;  // from its death

  ::BossData BossData;
  Ref<SkeletonAnimation> BossAnim, ShieldAnim;
  Ref<CharacterRagdoll> Ragdoll;
  Ref<Transform> WeaponT;  // where the ice shot is made and thrown from
  const Template* shot = nullptr;
  Ref<SpawnPoint> SP;  // the slot the spawner made it in
  int HP = 0;
  int Def = 0;
  float force = 100.f;  // the ice shot's speed
  bool isAttack = false;
  bool isProtectedByShield = true;  // until the shield's "off" has ended
  Ref<ParticleSystem> TeleportEffect;
  DelayedCallHandle TShoot, TTeleport, TSpawn;
  ::EnemyData EnemyData;
  Ref<GameObject> Weakpoint1, Weakpoint2;  // colliders "target1" and "target2"
  float Speed = 0.f;
  bool lost1shield = false;
  Ref<SpawnPoint> CurrentSpawnPoint;
  bool isTeleporting = false;
  std::string shieldLostName;  // the weak point already lost
  bool dead = false;
  Ref<ProjectileBossController> currentWeapon;  // the last ice shot made
  bool IsUpDown = false;
  bool DirectionUp = false;
  Ref<Transform> BodyTr;

  // The record of `id` (logged and left empty when the boss table lacks it).
  void SetupData(const std::string& id);
  // A hero projectile in a body part: the hero's damage off the hit points.
  void Damage(const std::string& colname, Vec2 vel);
  // A hero projectile on a weak point ("target1" or "target2").
  void DamageToShield(const std::string& name);
  // The three timers and every other delayed call of its own stop.
  void StopAll();
  void Teleport();
  void Spawn();
  // After a revive (with Teleport and Spawn): both skeletons move again.
  void ResumeAnimations();
  // Its ice shots still flying.
  std::vector<ProjectileBossController*> ShotsInFlight() const;

  void VisitRefs(RefVisitor& v) override;
  void OnCloned(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnDestroy() override;

 private:
  void Enter();
  void RaiseShield();
  void DoTeleport();
  void Arrive();
  void Shoot();
  void ShootingPlayer(float chance);
  void MakeShot();
  void Dead(bool isheadShot);
  void GenerateShield(bool shield1, bool shield2);
  void SetAnim(SkeletonAnimation* skeleton, const char* animation, bool loop, bool clear);
  void SetTimeScale(float scale);
  void OnBossComplete(TrackEntry& entry);
  void OnShieldComplete(TrackEntry& entry);
  void OnBossEvent(TrackEntry& entry, const Event& e);
  void Unhook();
  // The body's hit boxes: out of reach while the shield stands, so no shot gets past it.
  void SetBodyHittable(bool hittable);

  bool entered_ = false;      // activated once
  bool shieldRaised_ = false;  // the entry's end has been handled
  bool shotDeferred_ = false;  // a shot that came during a teleport waits for its end
  std::vector<std::pair<Ref<SkeletonAnimation>, int>> listeners_;  // each skeleton's hooks
  std::vector<Ref<ProjectileBossController>> shots_;
};
