#include "battle/PlayerController.h"

#include <algorithm>

#include "battle/BattleDisplay.h"
#include "battle/GameplayController.h"
#include "battle/Shooter.h"
#include "battle/enemies/SpawnPointController.h"
#include "data/Constants.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "state/SceneSeam.h"

namespace {
const ItemInventory* Equipped(DataManager* store, Category category) {
  return store->GetEquippedItem(static_cast<int>(category));
}

// The battle display as the driver reaches it.
void RefreshHPBar() {
  GameplayController* battle = GameplayController::Existing();
  if (BattleDisplay* view = battle != nullptr ? battle->display.Get() : nullptr) view->SetHPProgress();
}
}  // namespace

void PlayerController::SetChance(float& chance, float value, const char* quest) {
  chance = value;
  if (chance >= 0.3f) DataManager::Instance()->CheckQuestAndSet(quest, 30);
}

void PlayerController::ChanceFreeze(float value) { SetChance(_ChanceFreeze, value, "PERCENT_FREEZE_30"); }
void PlayerController::ChanceFire(float value) { SetChance(_ChanceFire, value, "PERCENT_FIRE_30"); }
void PlayerController::ChanceLightning(float value) { SetChance(_ChanceLightning, value, "PERCENT_LIGHTNING_30"); }
void PlayerController::ChanceBounce(float value) { SetChance(_ChanceBounce, value, "PERCENT_BOUNCE_30"); }
void PlayerController::ChanceDouble(float value) { SetChance(_ChanceDouble, value, "PERCENT_DOUBLE_30"); }
void PlayerController::ChanceMulti(float value) { SetChance(_ChanceMulti, value, "PERCENT_MULTI_30"); }

void PlayerController::StartGame(bool resetSkill) {
  DataManager* store = DataManager::Instance();
  shieldDef(0);
  armorDef(0);
  helmetDef(0);
  maxshieldDef = maxarmorDef = maxhelmetDef = 0;
  crit = 0.f;
  if (resetSkill) {
    ChanceFreeze(0.f);
    ChanceFire(0.f);
    ChanceLightning(0.f);
    ChanceBounce(0.f);
    ChanceDouble(0.f);
    ChanceMulti(0.f);
    ChanceFreezeSkill = ChanceLightningSkill = ChanceFireSkill = ChanceBounceSkill = ChanceDoubleSkill =
        ChanceMultiSkill = 0.f;
    hp = maxhp = Constants::BASE_HP;
    firerate = Constants::BASE_FIRERATE;
  } else {
    ChanceFreeze(ChanceFreezeSkill);
    ChanceFire(ChanceFireSkill);
    ChanceLightning(ChanceLightningSkill);
    ChanceBounce(ChanceBounceSkill);
    ChanceDouble(ChanceDoubleSkill);
    ChanceMulti(ChanceMultiSkill);
  }
  Damage = Constants::BASE_DAMAGE;
  dead = false;
  hp = maxhp;

  const ItemInventory* weapon = Equipped(store, Category::Weapon);
  CurrentWeapon = weapon != nullptr ? std::optional<ItemInventory>(*weapon) : std::nullopt;
  if (weapon != nullptr) {
    CurrentWeaponStr = weapon->ID;
    Damage += Constants::ToInt(weapon->Attack());
    if (resetSkill) firerate = weapon->Firerate();
    const float chance = weapon->SkillChance();
    switch (weapon->SkillType) {
      case SkillType::lightning: ChanceLightning(ChanceLightning() + chance); break;
      case SkillType::fire: ChanceFire(ChanceFire() + chance); break;
      case SkillType::freeze: ChanceFreeze(ChanceFreeze() + chance); break;
      case SkillType::bounce: ChanceBounce(ChanceBounce() + chance); break;
      case SkillType::double_: ChanceDouble(ChanceDouble() + chance); break;
      case SkillType::multi: ChanceMulti(ChanceMulti() + chance); break;
      case SkillType::firerate:
      case SkillType::None: break;
    }
  } else {
    CurrentWeaponStr = "none";
    if (resetSkill) firerate = kUnarmedFirerate;
  }
  // Gear attack counts only with a weapon to multiply it.
  const auto gearBonus = [&](const ItemInventory& item) {
    if (weapon != nullptr) Damage += Constants::ToInt(item.Attack() * weapon->Attack());
  };
  const auto wear = [&](Category category, std::optional<ItemInventory>& current, std::string& name,
                        void (PlayerController::*refill)()) {
    const ItemInventory* item = Equipped(store, category);
    current = item != nullptr ? std::optional<ItemInventory>(*item) : std::nullopt;
    if (item == nullptr) {
      name = "none";
      return;
    }
    gearBonus(*item);
    (this->*refill)();
  };
  wear(Category::Armor, CurrentArmor, CurrentArmorStr, &PlayerController::ResetArmor);
  wear(Category::Shield, CurrentShield, CurrentShieldStr, &PlayerController::ResetShield);
  wear(Category::Helmet, CurrentHelmet, CurrentHelmetStr, &PlayerController::ResetHelmet);
  if (crit > 0.f) {
    if (ChanceFreeze() > 0.f) ChanceFreeze(ChanceFreeze() + crit);
    if (ChanceFire() > 0.f) ChanceFire(ChanceFire() + crit);
    if (ChanceLightning() > 0.f) ChanceLightning(ChanceLightning() + crit);
    if (ChanceBounce() > 0.f) ChanceBounce(ChanceBounce() + crit);
    if (ChanceDouble() > 0.f) ChanceDouble(ChanceDouble() + crit);
    if (ChanceMulti() > 0.f) ChanceMulti(ChanceMulti() + crit);
  }
  if (resetSkill) BaseFirerateEquipped = firerate;
  BaseDamageEquipped = static_cast<float>(store->GetBaseDamageAfterEquipped());
  RefreshHPBar();
}

void PlayerController::ResetArmor() {
  if (!CurrentArmor) return;
  CurrentArmorStr = CurrentArmor->ID;
  maxarmorDef = CurrentArmor->Defense();
  armorDef(maxarmorDef);
  if (CurrentArmor->SkillType != SkillType::None) firerate += firerate * CurrentArmor->SkillChance();
}

void PlayerController::ResetShield() {
  if (!CurrentShield) return;
  CurrentShieldStr = CurrentShield->ID;
  maxshieldDef = CurrentShield->Defense();
  shieldDef(maxshieldDef);
}

void PlayerController::ResetHelmet() {
  if (!CurrentHelmet) return;
  CurrentHelmetStr = CurrentHelmet->ID;
  maxhelmetDef = CurrentHelmet->Defense();
  helmetDef(maxhelmetDef);
  crit = CurrentHelmet->Critical();
}

void PlayerController::StartGameContinue(const IngameData& data) {
  armorDef(data.armorDefBeforeStage);
  shieldDef(data.shieldDefBeforeStage);
  if (shieldDef() < 1) CurrentShieldStr = "none";
  helmetDef(data.helmetDefBeforeStage);
  if (helmetDef() < 1) CurrentHelmetStr = "none";
  hp = data.hpBeforeStage;
  RefreshHPBar();
  ChanceFire(ChanceFire() + data.chanceFire);
  ChanceLightning(ChanceLightning() + data.chanceLightning);
  ChanceFreeze(ChanceFreeze() + data.chanceFreeze);
  ChanceBounce(ChanceBounce() + data.chanceBounce);
  ChanceDouble(ChanceDouble() + data.chanceDouble);
  ChanceMulti(ChanceMulti() + data.chanceMulti);
  Damage = data.damage;
  firerate = data.firerate;
  maxhp = data.maxHpBeforeStage;
  increaseGold = data.increaseGoldBeforeStage;
  increaseMaterial = data.increaseGemBeforeStage;
  decreasedmg = data.decreaseDmgBeforeStage;
}

void PlayerController::Dead() {
  const GameplayController* battle = GameplayController::Existing();
  if (dead || (battle != nullptr && battle->hasClearLevel)) return;
  hp = 0;
  dead = true;
  SoundController::Instance()->PlaySound("cn17");
  Shooter::Instance()->ShowRetryPanel();
}

void PlayerController::Revive() {
  // The stand-in gets up at once: no ragdoll to clear, no animation, no blast.
  DataManager::Instance()->CheckQuestAndIncrease("DO_REVIVE_2", 1);
  StartGame(false);
  RefreshHPBar();
  Shooter::Instance()->isShooting = false;
  SpawnPointController::Instance()->ReAttack();
}

void PlayerController::DealDamage(int dmg, const std::string& /*colName*/, Vec2 /*velocity*/) {
  if (dead) return;
  hp -= std::max(0, dmg);
  if (hp <= 0) Dead();
}

void PlayerController::GetHurt(int dmg, EnemyProjectileController* /*projectile*/, bool /*isMelee*/,
                               bool /*headshot*/) {
  DealDamage(dmg, "hip", {-20.f, 0.f});
}

void PlayerController::HeadShot(EnemyProjectileController* /*projectile*/, Vec2 velocity, Transform* /*transformHead*/,
                                Collider2D* /*collision*/) {
  DealDamage(hp, "head", velocity);
}

void PlayerController::DamageToShield(Vec2 /*velocity*/, int damage) { shieldDef(shieldDef() - damage); }

void PlayerController::Freeze(const std::string& /*part*/, int dmg) { DealDamage(dmg, "chest", {-10.f, 0.f}); }
