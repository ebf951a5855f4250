#pragma once
// A miniboss ("mb1", "mb2", "mb3"): one large enemy with its own figure. The spawner makes
// it under a slot, keeps it hidden for 2 s and then calls SetupData with the entry's level:
// it takes a random place in the miniboss area, its stats from the miniboss table (not the
// entry's id, its own), lands, and from then on patrols (the spearman left and right, the
// others up and down, their floating shield bobbing on its own) and shoots at the hero at
// its fire rate. Head hits count in full, body hits half; its bar shows the hit points left.
// Its death pays its gold and the marked drops and drops it as a ragdoll, its platform
// falling away. Every delayed call of its own dies with it.
#include <string>
#include <vector>

#include "battle/enemies/EnemyData.h"
#include "data/records/MiniBossData.h"
#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/RoutineHandle.h"
#include "platform/core/Vec2.h"

class Bone;
class BoneFollower;
class CharacterRagdoll;
class EnemyProjectileController;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
class SpriteRenderer;
class Template;
class TrackEntry;
class Transform;
struct Event;

class MinibossController : public Component {
 public:
  static constexpr float kShotSpeed = 13.f;       // every miniboss, with the full gravity
  static constexpr float kAimTurnSpeed = 150.f;   // degrees a second
  static constexpr double kLandingSeconds = 1.0;  // scaled, "income_to_idle" before it acts
  static constexpr double kBarSeconds = 2.0;      // real time after the last hit
  static constexpr float kShieldSpeedShare = 0.75f;
  static constexpr float kWeaponDebrisSpeed = 100.f;

  ::MiniBossData MiniBossData;
  Ref<SkeletonAnimation> Skeleton;
  Ref<CharacterRagdoll> Ragdoll;
  // Template values.
  std::string ID;          // "mb1", "mb2" or "mb3": the table row it takes
  std::string WeaponName;  // its weapon part and (but for the archer) its shot's sprite
  bool IsArcher = false;   // shoots arrows, aims with "hip2"
  float WeaponScale = 1;   // the weapon's drawn size, for the one that flies off at death
  const Template* projectile = nullptr;
  Ref<Transform> weaponTransform;
  Ref<Transform> HPTextShow;
  Ref<GameObject> HPShow;
  Ref<Transform> PrgHP;
  Ref<SpriteRenderer> HeadSr;  // the head a lethal head hit carries off on the shot
  Ref<Rigidbody2D> groundRigid;  // its floating platform
  Ref<BoneFollower> HeadFollower;
  Ref<Transform> BodyTr;    // what patrols
  Ref<Transform> ShieldTr;  // its floating shield, when it has one

  int HP = 0;
  int Damage = 0;
  int Gold = 0;
  float Speed = 0.f;
  float Firerate = 0.f;
  float Accuracy = 0.f;  // a fraction, 0 to 1
  bool HaveHead = true;
  bool Dead = false;
  ::EnemyData EnemyData;
  Bone* bone = nullptr;  // the aim bone
  int maxhp = 0;
  DelayedCallHandle TAttack, THPDefCheck;
  bool isShooting = false;
  RoutineHandle CFireProjectile;
  bool IsUpDown = false;
  bool DirectionUp = false;       // the body: up (or, for "mb1", right)
  bool ShieldDirectionUp = true;  // the shield starts upward

  void SetupData(int level);
  // The hero died: the pending shot is cancelled and the patrol stops.
  void StopAll();
  // After a revive: shots and the patrol again.
  void ResumeAll();
  // A hero projectile's hit: full damage on the head, half (truncated) elsewhere.
  void GetDamage(int damage, bool head, const std::string& colName, Vec2 velocity);
  void DoDead(const std::string& colName, Vec2 velocity, bool isheadShot);
  // The next shot, 1/Firerate s of real time from now.
  void Attack();
  void ShootPlayer(float chance);
  // The shots it threw that are still flying.
  std::vector<EnemyProjectileController*> ShotsInFlight() const;

  void VisitRefs(RefVisitor& v) override;
  void OnCloned(const CloneMap& map) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine ISetupData(int level);
  Routine IFireProjectile(Vec2 velocity);
  void TakeStats(int level);
  void GenerateSkin();
  void SetAnim(const char* animation, bool loop, bool clear);
  void OnBossCompleteAnim(TrackEntry& entry);
  void OnAnimationEvent(TrackEntry& entry, const Event& e);
  void Release();
  void Patrol(float step);
  void ShowBar();
  void Fall(const std::string& colName, Vec2 velocity);

  int completeListener_ = 0;
  int eventListener_ = 0;
  bool shotPending_ = false;  // the aimed shot waits for the throw's "onshoot"
  Vec2 pendingVelocity_;
  std::vector<Ref<EnemyProjectileController>> shots_;
};
