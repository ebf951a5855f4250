#pragma once
// One enemy soldier. Its template (`EnemyTemplates`) is a root object (`Parent`, what moves
// and what is destroyed) with a child carrying this component, the skeleton, the skin
// composer, the ragdoll, the hit colliders and the bars. The spawner calls SetupData with
// the wave entry: stats by id and level with the difficulty's scaling, defence pieces by
// level, the composed skin and the shield collider, over four frames. From then on the
// soldier acts by its kind, driven by its animations' events and completions: melee kinds
// run to the hero and strike, the bomb and the minion blow up beside him, the shielded
// lance stops and throws, ranged kinds aim and fire, the bow and crossbow patrol, the
// flower rises first, the ninja blinks to a far slot after each throw.
#include <string>

#include "battle/SkinController.h"
#include "battle/enemies/EnemyData.h"
#include "data/enums/EnemyType.h"
#include "data/enums/ManaSkillType.h"
#include "data/enums/ProjectileEffectType.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/RoutineHandle.h"
#include "platform/core/Vec2.h"

class Bone;
class BoneFollower;
class CharacterRagdoll;
class Collider2D;
class EnemyProjectileController;
class GameObject;
class ItemInventory;
class ProjectileController;
class Rigidbody2D;
class SkeletonAnimation;
class SkeletonUtilityBone;
class SpawnPoint;
class SpriteRenderer;
class Template;
class TrackEntry;
class Transform;
struct Event;

class EnemyController : public Component {
 public:
  // Template references.
  Ref<GameObject> Parent;  // the soldier's root object: what moves and what is destroyed
  Ref<Transform> headTransform;
  Ref<CharacterRagdoll> Ragdoll;
  Ref<::SkeletonAnimation> SkeletonAnimation;
  Ref<BoneFollower> HeadFollower;
  Ref<Collider2D> HeadCollider;
  Ref<Rigidbody2D> groundRigid;
  Ref<SpriteRenderer> headSprite;
  const Template* MageBulletPrefab = nullptr;  // the mage's own shot
  const Template* BulletPrefab = nullptr;      // every other kind's shot
  Ref<GameObject> Headblood;
  Ref<Transform> WeaponT;
  Ref<Transform> ShieldT;
  Ref<Transform> HatT;
  Ref<::SkinController> SkinController;
  Ref<SkeletonUtilityBone> ShieldSkeletonUtilityBone;
  Ref<Transform> HPTextShow;
  Ref<GameObject> HPDefShow;
  Ref<Transform> PrgHp;
  Ref<Transform> PrgDef;
  Ref<GameObject> FlowerHead;
  Ref<GameObject> MageBullet;
  Ref<GameObject> NinjaBlink;

  // Template values.
  std::string WeaponName;
  std::string HelmetName;
  std::string ShieldName;
  bool isMelee = false;  // the template's own for the flower, the mage and the ninja
  bool IsChapter2 = false;
  float speed = 150.f;  // aim-bone turn rate, degrees per second

  // Stats.
  int hp = 100;
  float maxhp = 0.f;
  float accuracy = 0.f;
  float firerate = 0.f;
  float speedmove = 0.f;
  float damage = 0.f;
  int gold = 0;

  // Defence: the points each piece absorbs before it breaks.
  int shieldBlockCount = 0;
  int hatBlockCount = 0;
  int armorBlockCount = 0;
  float maxdef = 0.f;

  // Links.
  ::EnemyData EnemyData;
  Ref<SpawnPoint> CurrentSpawnPoint;
  Ref<Transform> shield;  // the shield collider made at set-up, or none

  // Behaviour state.
  bool isRunning = false;
  bool DirectionUp = false;
  bool lanceStop = false;
  Vec2 lancePosStop;
  float MoveMinX = 0.f;
  float MoveMinY = 0.f;
  float MoveMaxX = 0.f;
  float MoveMaxY = 0.f;
  Bone* bone = nullptr;  // the aim bone "hip"
  Vec2 tempVelocity;
  bool isFlowerIncome = false;
  bool isBoombing = false;
  RoutineHandle CRunningToPlayer;
  RoutineHandle CMeleeAttack;
  RoutineHandle CFlowerStartAttack;
  RoutineHandle CScheduleShootingPlayer;
  RoutineHandle CFireProjectile;

  // Damage state.
  bool dead = false;
  bool destroyed = false;  // its corpse left the screen; the root goes 3 s later
  bool isGone = false;
  bool deadByHeadShot = false;
  int HitCount = 0;  // hits taken, raised by the hero's projectile before it deals each
  Ref<ProjectileController> attacker;  // the hero projectile that last dealt damage
  int firecount = 0;
  int firedmg = 0;
  int freezecount = 0;
  int freezedmg = 0;
  RoutineHandle CFreeze;          // the freeze's ticks
  RoutineHandle CSkillDamage;     // the running element routine (the fire's ticks)
  DelayedCallHandle FreezeTw;     // the pending thaw
  DelayedCallHandle THPDefCheck;  // the bars' pending hide
  static constexpr int listnumberdead[] = {6, 7, 8};  // the death cries "cn16" to "cn18"

  // Screen box, from the play area's edges on the first frame.
  float xTop = 0.f;
  float xBot = 0.f;
  float yTop = 0.f;
  float yBot = 0.f;

  ::EnemyType Kind() const;
  GameObject* Root() const;

  // Set-up with the wave entry; called by the spawner right after the copy is made. The
  // first step runs inside this call, the rest on the next three frames.
  void SetupData(const ::EnemyData& data);
  // The hero died: the soldier stops running and every routine of its stops.
  void StopAll();
  // Resumes a living soldier (after a revive or a thaw).
  void ReAttack();

  // ---- damage intake, death and drops (EnemyControllerDamage.cpp) ----
  // Interrupts the behaviour and plays "hurt".
  void ShowHurt();
  // A hit on the hit points (body and legs, armour, shield and helmet overflow).
  void DealDamage(int dmg, ProjectileController* projectile, const std::string& colName, Vec2 velocity);
  // A hero projectile on the head: the helmet takes it, or the head comes off with it.
  void HeadShot(ProjectileController* projectile, Vec2 velocity, Transform* transformHead);
  void DamageToShield(Vec2 veloc, int damage);
  void DamageToHelmet(Vec2 velocity, int damage);
  // Freeze, fire or lightning on the hit points, whatever part was hit; pending ticks are
  // settled first.
  void SkillDamage(ProjectileEffectType effectType, const std::string& part, int damage);
  // A lightning strike; a kill by one bursts the ragdoll.
  void OnBolt(int damage, const std::string& part, bool showBolt);
  void Freeze(const std::string& part, int damage);
  // Refreshes and shows the hit-point and defence bars, hidden again 2 s later.
  void HPDefCheck();
  // The hero's revive blast.
  void DealDamageAfterRevive(int dmg);
  // At 0 hit points or below: the weapon drops, the death, the ragdoll's reaction.
  void CheckHPDead(const std::string& colName, Vec2 velocity, bool explose, bool playsound);
  // Once per soldier: gold by the hits taken, quests, drops, the ragdoll, the stage's kill
  // count, the slot freed, the spawner told.
  void Dead(bool isheadShot, bool playsound);
  // Whether the soldier wears a helmet now.
  bool WearsHelmet() const;

  // Behaviour.
  void StartMeleeAttacking();
  void KaBoom();
  void MeleeAttack();
  void Bombing(bool isattack);
  void ShootPlayer(float chance);
  // The launch velocity of a shot at the hero (or beside him, by the chance).
  Vec2 CalculateChanceAndPosToShoot(float chance);
  void ShootProjectile(Vec2 velocity, float chance);
  EnemyProjectileController* InstantiateWeapon();
  void TestNinja();
  void Teleport();
  void OnCompleteAnim(TrackEntry& entry);
  void HandleAnimationStateEvent(TrackEntry& entry, const Event& e);

  void VisitRefs(RefVisitor& v) override {
    v(Parent), v(headTransform), v(Ragdoll), v(SkeletonAnimation), v(HeadFollower), v(HeadCollider);
    v(groundRigid), v(headSprite), v(Headblood), v(WeaponT), v(ShieldT), v(HatT), v(SkinController);
    v(ShieldSkeletonUtilityBone), v(HPTextShow), v(HPDefShow), v(PrgHp), v(PrgDef), v(FlowerHead);
    v(MageBullet), v(NinjaBlink), v(CurrentSpawnPoint), v(shield), v(attacker), v(fireEffect_), v(freezeEffect_);
  }
  void OnCloned(const CloneMap& map) override;

 protected:
  void Start() override;
  void Update() override;
  // The corpse is put away once it has left the screen.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Routine ISetUpData(::EnemyData data);
  Routine IRunningToPlayer();
  Routine IMeleeAttack();
  Routine IScheduleShootingPlayer();
  Routine IFireProjectile(Vec2 velocity, float chance);
  Routine IFlowerStartAttack();

  void SetUpStats();
  void SetUpDefence();
  void MakeShieldCollider();
  void BeginBehaviour();
  void RestartRunning();
  void RestartSchedule();
  void Restart(RoutineHandle& handle, Routine routine);
  void Play(const char* animation, bool loop);
  bool IsRanged() const { return !isMelee; }
  bool ShieldedLance() const;
  // Whether the attack animation carries the "onshoot" that lets the shot go.
  bool ReleasesOnEvent(const char* animation) const;
  void Move();
  // Soldiers lower on the field are drawn in front of those behind them.
  void SortByDepth();

  // Damage intake.
  Vec2 TextPoint() const;
  void ShowText(int amount, Color colour, float scale, bool shifted);
  void RebuildSkin(const std::string& weapon, bool gotHat);
  void BreakPiece(bool isShield, Vec2 velocity);
  GameObject* FromPool(const Template* effect, Transform* under, Vec2 localAt);
  Transform* GroundAnchor() const;
  void SettlePendingTicks();
  void Thaw();
  Routine IFireTicks(int damage);
  Routine IFreezeTicks(int damage);
  void CheckDailyQuest();
  void DropRewards(float m, const std::string& label);
  void DropSkill(ManaSkillType skill, Vec2 at);

  int armorTerm_ = 0;  // the level's armour term: a piece's strength is hp times this
  int completeListener_ = 0;
  int eventListener_ = 0;
  bool shotPending_ = false;  // a thrower's shot waits for its release event
  Ref<GameObject> fireEffect_;    // FireHit while the fire ticks
  Ref<GameObject> freezeEffect_;  // FreezeHit until the thaw
};
