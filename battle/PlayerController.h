#pragma once
// The hero, as far as the battle driver needs him: hit points, damage, fire rate, the shot
// chances and the run bonuses, the three gauges of his gear, the effect fields, the
// battle-start stats and the restore of a saved battle, and the death's hand-off. His look,
// hits, rage, aiming and revive come with the hero himself.
#include <optional>
#include <string>

#include "data/enums/ProjectileEffectType.h"
#include "equipment/ItemInventory.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/core/Vec2.h"
#include "state/IngameData.h"

class Collider2D;
class EnemyProjectileController;
class Transform;

class PlayerController : public Singleton<PlayerController> {
 public:
  static constexpr float kUnarmedFirerate = 1.6f;

  Ref<GameObject> MultishotEffect;  // rage mode; shown while it is on
  int hp = 500;
  int maxhp = 0;
  float decreasedmg = 0.f;
  float increaseGold = 0.f;
  float increaseMaterial = 0.f;
  float firerate = 0.f;
  int Damage = 100;
  int maxshieldDef = 0;
  int maxarmorDef = 0;
  int maxhelmetDef = 0;
  float crit = 0.f;
  std::optional<ItemInventory> CurrentWeapon, CurrentHelmet, CurrentArmor, CurrentShield;
  std::string CurrentWeaponStr = "none", CurrentHelmetStr = "none", CurrentArmorStr = "none",
              CurrentShieldStr = "none";
  // Chances won in this run by bonuses, per effect.
  float ChanceFreezeSkill = 0.f, ChanceLightningSkill = 0.f, ChanceFireSkill = 0.f, ChanceBounceSkill = 0.f,
        ChanceDoubleSkill = 0.f, ChanceMultiSkill = 0.f;
  Ref<GameObject> ManaSkillEffect;
  Ref<GameObject> ManaSkillIdleEffect;
  ProjectileEffectType GachaEffectType = ProjectileEffectType::None;
  ProjectileEffectType ManaSkillEffectType = ProjectileEffectType::None;
  float BaseDamageEquipped = 0.f;
  float BaseFirerateEquipped = 0.f;
  bool dead = false;
  DelayedCallHandle TCountdownClearHeadShot;  // the pending end of rage mode

  int shieldDef() const { return _shieldDef; }
  void shieldDef(int value) { _shieldDef = value; }
  int armorDef() const { return _armorDef; }
  void armorDef(int value) { _armorDef = value; }
  int helmetDef() const { return _helmetDef; }
  void helmetDef(int value) { _helmetDef = value; }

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

  // Battle-start stats from the equipped gear; resetSkill also clears the run's chances,
  // hit points and fire rate (a revive keeps them).
  void StartGame(bool resetSkill);
  // A saved battle's gauges, hit points, chances and bonuses, after StartGame(true).
  void StartGameContinue(const IngameData& data);
  void ResetArmor();
  void ResetShield();
  void ResetHelmet();
  // Enemy projectiles stuck in the hero go; they come with the enemies' shots.
  void RemoveAllEnemyProjectile() {}
  // Death: at most once, never after the stage is cleared; hands over to Shooter.
  void Dead();
  // Called by the revive offer: stats come back and he fights on.
  void Revive();

  // The hits the hero takes. For now each only lowers the hit points (and dies at 0); the
  // gauges, texts, blood, sticking shots and the thaw come with the hero himself.
  void DealDamage(int dmg, const std::string& colName, Vec2 velocity);
  void GetHurt(int dmg, EnemyProjectileController* projectile, bool isMelee, bool headshot);
  void HeadShot(EnemyProjectileController* projectile, Vec2 velocity, Transform* transformHead, Collider2D* collision);
  void DamageToShield(Vec2 velocity, int damage);
  void Freeze(const std::string& part, int dmg);

 private:
  void SetChance(float& chance, float value, const char* quest);

  int _shieldDef = 0;
  int _armorDef = 0;
  int _helmetDef = 0;
  float _ChanceFreeze = 0.f, _ChanceFire = 0.f, _ChanceLightning = 0.f, _ChanceBounce = 0.f, _ChanceDouble = 0.f,
        _ChanceMulti = 0.f;
};
