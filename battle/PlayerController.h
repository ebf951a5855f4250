#pragma once
// The hero at the left of the battlefield: his battle stats (hit points, damage, fire rate,
// the six shot-effect chances, the run bonuses), the three gauges of his gear, the hits he
// takes by body part, his look composed from the equipped items, the shot he makes when the
// player releases the aim, the headshot combo and rage, his freeze, death, revive and the
// restore of a saved battle.
#include <optional>
#include <string>
#include <vector>

#include "data/enums/GachaItemType.h"
#include "data/enums/ManaSkillType.h"
#include "data/enums/ProjectileEffectType.h"
#include "equipment/ItemInventory.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Vec2.h"
#include "state/IngameData.h"
#include "tools/Pairs.h"

class BoundingBoxFollower;
class Collider2D;
class EnemyProjectileController;
class ProjectileController;
class SkeletonAnimation;
class CharacterRagdoll;
class SkinController;
class SkeletonUtilityBone;
class ShapeRenderer;
class Template;
class Text;
class TrackEntry;
class Transform;
struct Event;

class PlayerController : public Singleton<PlayerController> {
 public:
  static constexpr float kUnarmedFirerate = 1.6f;
  static constexpr double kFreezeSeconds = 1.0;    // real time
  static constexpr double kRageSeconds = 8.0;      // real time
  static constexpr double kBannerSeconds = 1.0;    // real time
  static constexpr double kReviveSeconds = 5.0;    // scaled
  static constexpr double kGachaEffectSeconds = 1.0;  // scaled
  static constexpr float kNoFirerateCooldown = 0.625f;
  static constexpr double kDoubleShotDelay = 0.2;  // real time
  static constexpr float kMultiShotTurn = 2.f;     // degrees either side
  static constexpr float kReviveBlastRange = 40.f; // squared distance
  static constexpr int kRageCombo = 5;

  const Template* WeaponPrefab = nullptr;
  Ref<SkeletonAnimation> SkeletonGraphic;
  Ref<GameObject> WeaponT;          // the weapon in his hand; hidden while a shot flies
  Ref<GameObject> MultishotEffect;  // rage mode; shown while it is on
  Ref<Transform> HeadTransform, ShieldT, HatT;
  std::vector<Ref<Collider2D>> colliders;  // every hit collider, for enemies to aim at
  Ref<ProjectileController> Weapon;        // the last main projectile shot
  int hp = 500;
  int maxhp = 0;
  float decreasedmg = 0.f;
  float increaseGold = 0.f;
  float increaseMaterial = 0.f;
  float firerate = 0.f;
  Ref<CharacterRagdoll> Ragdoll;
  Ref<GameObject> rootSkeleton;  // what enemy projectiles stuck in him hang under
  Ref<Transform> UpperBot, UpperTop, LowerBot, LowerTop;
  Ref<::SkinController> SkinController;
  int Damage = 100;
  int maxshieldDef = 0;
  int maxarmorDef = 0;
  int maxhelmetDef = 0;
  float crit = 0.f;
  Ref<SkeletonUtilityBone> ShieldSkeletonUtilityBone;
  Ref<GameObject> Headblood;
  Ref<ShapeRenderer> headSprite;  // the loose head shown after a lethal headshot
  Ref<Collider2D> HeadCollider;
  Ref<BoundingBoxFollower> HeadFollower;
  Ref<GameObject> HeadShotHolder;
  Ref<Text> TxtHeadshot, TxtHeadshotShadow;
  Ref<Transform> EnemyAttackPos, EnemyBombAttackPos;
  Ref<Transform> EnemyAttackHPPos;
  Ref<Transform> MeleeBloodGO;
  std::optional<ItemInventory> CurrentWeapon, CurrentHelmet, CurrentArmor, CurrentShield;
  std::string CurrentWeaponStr = "none", CurrentHelmetStr = "none", CurrentArmorStr = "none",
              CurrentShieldStr = "none";
  Ref<GameObject> AimEffect;    // a full charge
  Ref<GameObject> GachaEffect;  // a run bonus being applied
  // Chances won in this run by bonuses, per effect.
  float ChanceFreezeSkill = 0.f, ChanceFireSkill = 0.f, ChanceLightningSkill = 0.f, ChanceBounceSkill = 0.f,
        ChanceDoubleSkill = 0.f, ChanceMultiSkill = 0.f;
  Ref<GameObject> ManaSkillEffect;
  Ref<GameObject> ManaSkillIdleEffect;
  Ref<Transform> shield;  // the shield's hit box ("PlayerShield")
  bool isReviveComplete = false;
  DelayedCallHandle FreezeTw;
  ProjectileEffectType EffectType = ProjectileEffectType::None;
  ProjectileEffectType GachaEffectType = ProjectileEffectType::None;
  ProjectileEffectType ManaSkillEffectType = ProjectileEffectType::None;
  float BaseDamageEquipped = 0.f;
  float BaseFirerateEquipped = 0.f;
  bool dead = false;
  Ref<EnemyProjectileController> attacker;  // one hurt per enemy projectile
  DelayedCallHandle TCountdownClearHeadShot;  // the pending end of rage mode

  // ---- gauges and chances (their setters refresh the battle display) ----
  int shieldDef() const { return _shieldDef; }
  void shieldDef(int value);
  int armorDef() const { return _armorDef; }
  void armorDef(int value);
  int helmetDef() const { return _helmetDef; }
  void helmetDef(int value);

  float ChanceFreeze() const { return _ChanceFreeze; }
  void ChanceFreeze(float value);
  float ChanceFire() const { return _ChanceFire; }
  void ChanceFire(float value);
  float ChanceLightning() const { return _ChanceLightning; }
  void ChanceLightning(float value);
  float ChanceBounce() const { return _ChanceBounce; }
  void ChanceBounce(float value);
  float ChanceDouble() const { return _ChanceDouble; }
  void ChanceDouble(float value);
  float ChanceMulti() const { return _ChanceMulti; }
  void ChanceMulti(float value);

  void Awake() override { Singleton<PlayerController>::Awake(); }
  void Start() override;
  void VisitRefs(RefVisitor& v) override;

  // ---- battle start ----
  // Battle-start stats from the equipped gear; resetSkill also clears the run's chances,
  // hit points and fire rate (a revive keeps them).
  void StartGame(bool resetSkill);
  // A saved battle's gauges, hit points, chances and bonuses, after StartGame(true).
  void StartGameContinue(const IngameData& data);
  void ResetArmor();
  void ResetShield();
  void ResetHelmet();
  // A new shield hit box from the shield skin's "shield_box_ragdoll".
  void CreateShieldBox();
  // The look from the four part names; gotHead false shows him headless.
  void GenerateSkinInGame(bool gotHead);
  // His look from part names (the menu's HeroDisplay dresses him through the same composer).
  void GenerateSkin(const std::string& hat, const std::string& armor, const std::string& weapon,
                    const std::string& shield, bool gotHat, bool isBow);
  // Whether he shows a helmet now (the skin's hat type): enemy shots glance off it.
  bool WearsHelmet() const;
  // Enemy projectiles stuck in him are destroyed.
  void RemoveAllEnemyProjectile();

  // ---- hits ----
  void DealDamage(int dmg, const std::string& colName, Vec2 velocity);
  void GetHurt(int dmg, EnemyProjectileController* projectile, bool isMelee, bool headshot);
  void HeadShot(EnemyProjectileController* projectile, Vec2 velocity, Transform* transformHead, Collider2D* collision);
  void DamageToShield(Vec2 velocity, int damage);
  // The boss's ice shot: aiming blocked and the skeleton still for 1 s of real time.
  void Freeze(const std::string& part, int dmg);
  // The "HEADSHOT!" banner with the combo, and rage at a combo of five.
  void ShowHeadShot(int multi);
  bool InRage() const;

  // ---- the shot ----
  // The effect by the chances (then the one-shot bonus, rage and the mana skill), the
  // projectiles, the attack animation and the fire-rate cooldown.
  void Shoot(Vec2 velocity);
  ProjectileController* InstantiateWeapon(bool isMulti);
  // Running totals of the six chances against one draw in [0, max(1, total)].
  ProjectileEffectType CalculateSkillChance() const;
  // 1 / firerate, or 0.625 s without a fire rate.
  float CooldownSeconds() const;

  // ---- mana skills and run bonuses (PlayerControllerBonuses.cpp) ----
  // A slot's mana skill switched on: rage ends, the ready look shows, and every shot takes
  // the skill's effect.
  void ManaSkillOn(ManaSkillType type);
  // A slot's mana skill switched off. While another slot still runs one (`stillOn`), his
  // shots keep that one's effect.
  void ManaSkillOff(std::optional<ManaSkillType> stillOn);
  // Wheel-type bonuses applied in list order, each with GachaEffect shown for 1 s.
  void EarnGachaItem(const Pairs<int, GachaItemType>& itemss);

  // ---- death and revive ----
  // Death: at most once, never after the stage is cleared; hands over to Shooter.
  void Dead();
  // Called by the revive offer: the ragdoll goes, stats come back, 5 s later he fights on.
  void Revive();
  void ReviveComplete();
  // The "breakwp" event of the revive: stuck shots thrown off, near soldiers hurt.
  void BreakWeapon();
  // A head hit box with its follower and its loose look (the scene's, and a revive's after
  // a lethal headshot took the old one away).
  void MakeHead();

 private:
  void KeepHeadShotOnScreen(GameObject& holder);
  void SetChance(float& chance, float value, ProjectileEffectType effect, const char* quest);
  void SetGauge(int& gauge, int value, int maximum, int which);
  void SetLook(bool gotHead);
  void FloatingText(int amount, bool absorbed);
  void RefreshHPBar();
  void BreakGear(const std::string& part, Transform* at, Vec2 push);
  void GatherColliders();
  void OnAnimationComplete(TrackEntry& entry);
  void PlayIdle();
  void LaunchMain(Vec2 velocity);
  Routine IFirstFrames();
  Routine ICooldown();
  Routine IFreezeDamage(std::string part, int dmg);
  Routine IRevive();
  Routine IEarnGachaItem(Pairs<int, GachaItemType> itemss);

  int _shieldDef = 0;
  int _armorDef = 0;
  int _helmetDef = 0;
  float _ChanceFreeze = 0.f, _ChanceFire = 0.f, _ChanceLightning = 0.f, _ChanceBounce = 0.f, _ChanceDouble = 0.f,
        _ChanceMulti = 0.f;
  Ref<GameObject> freezeBlast_;
  DelayedCallHandle bannerHide_;
  int listeners_[2] = {0, 0};
  Ref<SkeletonAnimation> listening_;
  int weaponHook_ = 0;
};
