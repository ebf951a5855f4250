/*
 * Builds the hero's battle stats from his gear and keeps his gauges, chances and look in step with
 * them. StartGame computes everything from the equipped items; StartGameContinue then lays a saved
 * battle over the result, so it has to run second. The gauge and chance setters store the number
 * first and then pass it to the gear display when there is one. A part name of "none" means
 * nothing is worn there, and the look is composed from those names, so a changed name shows only
 * after GenerateSkinInGame. Animation listeners bring him back to idle after an attack or a hurt.
 */
#include "battle/PlayerController.h"

#include <cmath>
#include <memory>

#include "battle/BattleDisplay.h"
#include "battle/CharacterRagdoll.h"
#include "battle/GameplayController.h"
#include "battle/HeroGearDisplay.h"
#include "battle/ProjectileController.h"
#include "battle/Shooter.h"
#include "battle/SkinController.h"
#include "battle/enemies/EnemyProjectileController.h"
#include "data/Constants.h"
#include "platform/anim/BoundingBoxFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonUtilityBone.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "state/DataManager.h"
#include "state/SceneSeam.h"

namespace {
// Null means nothing is equipped in that category; StartGame then treats the slot as "none".
const ItemInventory* Equipped(DataManager* store, Category category) {
  return store->GetEquippedItem(static_cast<int>(category));
}

// The hero's bars and chance icons as the driver reaches them.
HeroGearDisplay* View() {
  // Null without a battle or without its gear display; the setters then still keep their value and
  // skip the drawing.
  GameplayController* battle = GameplayController::Existing();
  return battle != nullptr ? battle->heroGear.Get() : nullptr;
}
}  // namespace

void PlayerController::VisitRefs(RefVisitor& v) {
  v(SkeletonGraphic);
  v(WeaponT);
  v(MultishotEffect);
  v(HeadTransform);
  v(ShieldT);
  v(HatT);
  v(colliders);
  v(Weapon);
  v(Ragdoll);
  v(SkinController);
  v(rootSkeleton);
  v(UpperBot);
  v(UpperTop);
  v(LowerBot);
  v(LowerTop);
  v(ShieldSkeletonUtilityBone);
  v(Headblood);
  v(headSprite);
  v(HeadCollider);
  v(HeadFollower);
  v(HeadShotHolder);
  v(TxtHeadshot);
  v(TxtHeadshotShadow);
  v(EnemyAttackPos);
  v(EnemyBombAttackPos);
  v(EnemyAttackHPPos);
  v(MeleeBloodGO);
  v(AimEffect);
  v(GachaEffect);
  v(ManaSkillEffect);
  v(ManaSkillIdleEffect);
  v(shield);
  v(attacker);
  v(freezeBlast_);
  v(listening_);
}

// ---------------------------------------------------------------- gauges and chances

void PlayerController::SetGauge(int& gauge, int value, int maximum, int which) {
  // The value is stored as given, without clamping: 20 armour hit for 50 becomes -30, so callers
  // test a gauge with "> 0" or "< 1", not against zero. The bar gets the fraction of the maximum,
  // 30 of 120 giving 0.25, and a maximum of 0 gives an empty bar instead of a division by zero.
  gauge = value;
  if (HeroGearDisplay* view = View())
    view->SetGaugeFill(static_cast<HeroGearDisplay::Gauge>(which),
                       maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.f);
}

void PlayerController::shieldDef(int value) {
  SetGauge(_shieldDef, value, maxshieldDef, static_cast<int>(HeroGearDisplay::Gauge::Shield));
}
void PlayerController::armorDef(int value) {
  SetGauge(_armorDef, value, maxarmorDef, static_cast<int>(HeroGearDisplay::Gauge::Armor));
}
void PlayerController::helmetDef(int value) {
  SetGauge(_helmetDef, value, maxhelmetDef, static_cast<int>(HeroGearDisplay::Gauge::Helmet));
}

void PlayerController::SetChance(float& chance, float value, ProjectileEffectType effect, const char* quest) {
  chance = value;
  if (HeroGearDisplay* view = View())
    view->SetSkillChance(effect, value > 0.f, std::to_string(Constants::ToInt(value * 100.f)) + "%");
  if (chance >= 0.3f) DataManager::Instance()->CheckQuestAndSet(quest, 30);
}

void PlayerController::ChanceFreeze(float value) {
  SetChance(_ChanceFreeze, value, ProjectileEffectType::Freeze, "PERCENT_FREEZE_30");
}
void PlayerController::ChanceFire(float value) {
  SetChance(_ChanceFire, value, ProjectileEffectType::Fire, "PERCENT_FIRE_30");
}
void PlayerController::ChanceLightning(float value) {
  SetChance(_ChanceLightning, value, ProjectileEffectType::Lightning, "PERCENT_LIGHTNING_30");
}
void PlayerController::ChanceBounce(float value) {
  SetChance(_ChanceBounce, value, ProjectileEffectType::Bounce, "PERCENT_BOUNCE_30");
}
void PlayerController::ChanceDouble(float value) {
  SetChance(_ChanceDouble, value, ProjectileEffectType::Double, "PERCENT_DOUBLE_30");
}
void PlayerController::ChanceMulti(float value) {
  SetChance(_ChanceMulti, value, ProjectileEffectType::Multi, "PERCENT_MULTI_30");
}

// The battle display as the driver reaches it.
void PlayerController::RefreshHPBar() {
  GameplayController* battle = GameplayController::Existing();
  if (BattleDisplay* view = battle != nullptr ? battle->display.Get() : nullptr) view->SetHPProgress();
}

// ---------------------------------------------------------------- first frames

void PlayerController::Start() { StartRoutine(IFirstFrames()); }

// The skeleton is hooked one frame after Start and the colliders are gathered one frame later. A
// missing skeleton or animation state skips the hooks but not the gathering.
Routine PlayerController::IFirstFrames() {
  if (GameObject* effect = GachaEffect.Get()) effect->SetActive(false);
  if (GameObject* blood = Headblood.Get()) blood->SetActive(false);
  co_await NextFrame();
  if (SkeletonAnimation* skeleton = SkeletonGraphic.Get(); skeleton != nullptr && skeleton->state() != nullptr) {
    listening_ = skeleton;
    listeners_[0] = skeleton->state()->AddCompleteListener([this](TrackEntry& entry) { OnAnimationComplete(entry); });
    listeners_[1] = skeleton->state()->AddEventListener("breakwp", [this](TrackEntry&, const Event&) { BreakWeapon(); });
    // The weapon in his hand shows only while WeaponT does (a shot in flight hides it).
    weaponHook_ = skeleton->AddUpdateLocal([this](SkeletonComponent& s) {
      // This runs at every local update rather than once, because an animation can put the weapon
      // back in its slot.
      GameObject* weapon = WeaponT.Get();
      if (weapon != nullptr && !weapon->activeSelf())
        if (Slot* slot = s.skeleton()->FindSlot("weapon")) s.skeleton()->ClearSlotAttachment(*slot);
    });
  }
  co_await NextFrame();
  GatherColliders();
}

// Rebuilds the list from scratch, so it can be run again whenever a hit box is added, as
// CreateShieldBox does. The tag test is a prefix match: "PlayerShield" passes as well as other
// tags that begin with "Player". Each pair is then visited once, four colliders making six calls.
// Without a head follower, HeadCollider keeps its former value.
void PlayerController::GatherColliders() {
  if (BoundingBoxFollower* follower = HeadFollower.Get()) HeadCollider = follower->collider();
  colliders.clear();
  if (GameObject* root = rootSkeleton.Get())
    for (Collider2D* c : root->GetComponentsInChildren<Collider2D>())
      if (c->tag().rfind("Player", 0) == 0) colliders.push_back(c);
  // His own hit boxes never report each other.
  for (size_t i = 0; i < colliders.size(); ++i)
    for (size_t j = i + 1; j < colliders.size(); ++j) Physics2D::IgnoreCollision(colliders[i].Get(), colliders[j].Get());
}

// Finished animations are told apart by name, and names without a branch, such as "idle", do
// nothing.
void PlayerController::OnAnimationComplete(TrackEntry& entry) {
  const std::string& name = entry.animationName();
  if (name == "atk") {
    // With WeaponT active again, the update hook stops emptying the weapon slot and the weapon is
    // back in his hand.
    if (GameObject* weapon = WeaponT.Get()) weapon->SetActive(true);
    PlayIdle();
  } else if (name == "revive") {
    ReviveComplete();
  } else if (name == "hurt") {
    // Releases the same flag that Freeze sets to block his shooting.
    Shooter::Instance()->isShooting = false;
    PlayIdle();
  } else if (name == "income_to_idle_UI") {
    if (SkeletonAnimation* skeleton = SkeletonGraphic.Get()) skeleton->state()->SetAnimation(0, "idle_UI", true);
  }
}

void PlayerController::PlayIdle() {
  if (SkeletonAnimation* skeleton = SkeletonGraphic.Get(); skeleton != nullptr && skeleton->state() != nullptr)
    skeleton->state()->SetAnimation(0, "idle", true);
}

// ---------------------------------------------------------------- battle start

void PlayerController::StartGame(bool resetSkill) {
  // The order of the steps matters: chances are reset, the weapon adds its own, the other gear
  // multiplies the weapon's attack, the helmet's crit is spread over the finished chances, and the
  // skin is built last from the settled names.
  DataManager* store = DataManager::Instance();
  // All that gear supplies is cleared first, so a piece no longer worn leaves no defence or crit
  // behind.
  maxshieldDef = maxarmorDef = maxhelmetDef = 0;
  shieldDef(0);
  armorDef(0);
  helmetDef(0);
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
    // Only the chances won in the run are put back, and the weapon adds its share again below.
    // With 0.2 won and 0.1 from the weapon, 0.3 drops to 0.2 here and returns to 0.3, instead of
    // counting the weapon twice.
    ChanceFreeze(ChanceFreezeSkill);
    ChanceFire(ChanceFireSkill);
    ChanceLightning(ChanceLightningSkill);
    ChanceBounce(ChanceBounceSkill);
    ChanceDouble(ChanceDoubleSkill);
    ChanceMulti(ChanceMultiSkill);
  }
  Damage = Constants::BASE_DAMAGE;
  dead = false;
  // Both paths start at full health; with resetSkill false, a maxhp raised during the run is kept
  // and refilled.
  hp = maxhp;

  const ItemInventory* weapon = Equipped(store, Category::Weapon);
  // The battle holds its own copy of the item, not the pointer into the store.
  CurrentWeapon = weapon != nullptr ? std::optional<ItemInventory>(*weapon) : std::nullopt;
  if (weapon != nullptr) {
    CurrentWeaponStr = weapon->ID;
    Damage += Constants::ToInt(weapon->Attack());
    // Replaces the base rate set above. With resetSkill false the rate is not reloaded from the
    // weapon, so changes made to it during the run survive.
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
    // An item's attack is a fraction of the weapon's: 0.25 with a weapon of 200 adds 50. Each item
    // is turned into a whole number by itself before it is added.
    if (weapon != nullptr) Damage += Constants::ToInt(item.Attack() * weapon->Attack());
  };
  // Copies the equipped item and returns it, or null for an empty slot. Only the empty case sets
  // the name here; for a worn item the matching Reset method fills it in.
  const auto wear = [&](Category category, std::optional<ItemInventory>& current, std::string& name) {
    const ItemInventory* item = Equipped(store, category);
    current = item != nullptr ? std::optional<ItemInventory>(*item) : std::nullopt;
    if (item == nullptr) name = "none";
    return item;
  };
  if (const ItemInventory* armor = wear(Category::Armor, CurrentArmor, CurrentArmorStr)) {
    gearBonus(*armor);
    ResetArmor();
  }
  if (const ItemInventory* shieldItem = wear(Category::Shield, CurrentShield, CurrentShieldStr)) {
    gearBonus(*shieldItem);
    ResetShield();
    // Must follow ResetShield, since the box is looked up by the shield name set there.
    CreateShieldBox();
  } else if (Transform* box = shield.Get()) {
    // Without a shield nothing may stop shots in front of him.
    Object::Destroy(box->gameObject());
    shield = nullptr;
  }
  if (const ItemInventory* helmet = wear(Category::Helmet, CurrentHelmet, CurrentHelmetStr)) {
    gearBonus(*helmet);
    ResetHelmet();
  }
  // Crit comes from the helmet and strengthens only effects he already has: with crit 0.05, a fire
  // chance of 0.2 becomes 0.25 while a freeze chance of 0 stays 0. It therefore has to wait until
  // the weapon and the helmet are both read.
  if (crit > 0.f) {
    if (ChanceFreeze() > 0.f) ChanceFreeze(ChanceFreeze() + crit);
    if (ChanceFire() > 0.f) ChanceFire(ChanceFire() + crit);
    if (ChanceLightning() > 0.f) ChanceLightning(ChanceLightning() + crit);
    if (ChanceBounce() > 0.f) ChanceBounce(ChanceBounce() + crit);
    if (ChanceDouble() > 0.f) ChanceDouble(ChanceDouble() + crit);
    if (ChanceMulti() > 0.f) ChanceMulti(ChanceMulti() + crit);
  }
  GenerateSkinInGame(true);
  // Taken after ResetArmor, so a rate bonus from the armour is part of this base value.
  if (resetSkill) BaseFirerateEquipped = firerate;
  BaseDamageEquipped = static_cast<float>(store->GetBaseDamageAfterEquipped());
  RefreshHPBar();
}

void PlayerController::ResetArmor() {
  if (!CurrentArmor) return;
  CurrentArmorStr = CurrentArmor->ID;
  // The maximum comes before the setter, which divides by it to fill the bar; in the other order
  // the bar would be drawn against the old maximum. The shield and the helmet follow the same
  // order.
  maxarmorDef = CurrentArmor->Defense();
  armorDef(maxarmorDef);
  // Whatever the armour's skill type is, unless None, its chance counts as a share of the fire
  // rate: 1.6 with 0.25 becomes 2.0.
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
  // Only stored here; StartGame adds it to the chances once all gear is read.
  crit = CurrentHelmet->Critical();
}

void PlayerController::CreateShieldBox() {
  // The old box goes first and the reference is emptied, so leaving early below, for want of a
  // bone or a box, means no shield box instead of a stale one.
  if (Transform* old = shield.Get()) Object::Destroy(old->gameObject());
  shield = nullptr;
  SkeletonUtilityBone* bone = ShieldSkeletonUtilityBone.Get();
  if (bone == nullptr) return;
  PolygonCollider2D* box =
      bone->AddBoundingBox("shield/" + CurrentShieldStr, "shield_box_ragdoll", "shield_box_ragdoll");
  if (box == nullptr) return;
  // As a trigger the box reports what touches it without pushing it away.
  box->SetTrigger(true);
  // The tag has to be set before GatherColliders below, which picks colliders by it; otherwise the
  // new box would be left out of the list.
  box->gameObject()->tag = "PlayerShield";
  box->gameObject()->name = "Shield";
  shield = box->transform();
  GatherColliders();
}

void PlayerController::StartGameContinue(const IngameData& data) {
  // These setters draw against the maxima that StartGame has just set from the gear, so only the
  // current values come from the save.
  armorDef(data.armorDefBeforeStage);
  shieldDef(data.shieldDefBeforeStage);
  // A gauge below 1 means the piece was broken before the save. Its name becomes "none" before the
  // skin is built, so he does not appear wearing it. The helmet is treated alike; spent armour
  // stays in his look.
  if (shieldDef() < 1) {
    CurrentShieldStr = "none";
    // A shield broken before the save has no box to catch shots.
    if (Transform* box = shield.Get()) Object::Destroy(box->gameObject());
    shield = nullptr;
  }
  helmetDef(data.helmetDefBeforeStage);
  if (helmetDef() < 1) CurrentHelmetStr = "none";
  GenerateSkinInGame(true);
  hp = data.hpBeforeStage;
  RefreshHPBar();
  // StartGame has already set the gear's share, and the saved run share goes on top: 0.1 from the
  // weapon and 0.2 saved give 0.3.
  ChanceFire(ChanceFire() + data.chanceFire);
  ChanceLightning(ChanceLightning() + data.chanceLightning);
  ChanceFreeze(ChanceFreeze() + data.chanceFreeze);
  ChanceBounce(ChanceBounce() + data.chanceBounce);
  ChanceDouble(ChanceDouble() + data.chanceDouble);
  ChanceMulti(ChanceMulti() + data.chanceMulti);
  // The saved chances are the run's won ones: kept as such, a revive or the next save
  // carries them on instead of losing them.
  ChanceFireSkill = data.chanceFire;
  ChanceLightningSkill = data.chanceLightning;
  ChanceFreezeSkill = data.chanceFreeze;
  ChanceBounceSkill = data.chanceBounce;
  ChanceDoubleSkill = data.chanceDouble;
  ChanceMultiSkill = data.chanceMulti;
  // Damage and fire rate are saved as totals, so they replace the values from StartGame instead of
  // adding to them.
  Damage = data.damage;
  firerate = data.firerate;
  maxhp = data.maxHpBeforeStage;
  increaseGold = data.increaseGoldBeforeStage;
  increaseMaterial = data.increaseGemBeforeStage;
  decreasedmg = data.decreaseDmgBeforeStage;
}

// ---------------------------------------------------------------- look

void PlayerController::GenerateSkinInGame(bool gotHead) {
  // The look's types follow the part names: a broken helmet or shield, a lost head.
  SetLook(gotHead);
  GenerateSkin(CurrentHelmetStr, CurrentArmorStr, CurrentWeaponStr, CurrentShieldStr, gotHead, false);
}

void PlayerController::GenerateSkin(const std::string& hat, const std::string& armor, const std::string& weapon,
                                    const std::string& shieldName, bool gotHat, bool isBow) {
  // The leading "::" is needed because the member SkinController hides the class of the same name
  // inside this class.
  if (::SkinController* skin = SkinController.Get()) skin->GenerateSkin(hat, armor, weapon, shieldName, gotHat, isBow);
}

// Reads the type that SetLook writes, so changing CurrentHelmetStr has no effect here until
// GenerateSkinInGame has run. Without a skin the answer is false.
bool PlayerController::WearsHelmet() const {
  const ::SkinController* skin = SkinController.Get();
  return skin != nullptr && skin->hatType != ::SkinController::SkinType::None;
}

void PlayerController::SetLook(bool gotHead) {
  ::SkinController* skin = SkinController.Get();
  if (skin == nullptr) return;
  using SkinType = ::SkinController::SkinType;
  // Headless also means empty-handed: the weapon type below needs both a head and a weapon name,
  // while hat and shield depend on their names alone.
  skin->headType = gotHead ? SkinType::Skin1 : SkinType::None;
  skin->weaponType = gotHead && CurrentWeaponStr != "none" ? SkinType::Skin1 : SkinType::None;
  skin->hatType = CurrentHelmetStr != "none" ? SkinType::Skin1 : SkinType::None;
  skin->shieldType = CurrentShieldStr != "none" ? SkinType::Skin1 : SkinType::None;
}
