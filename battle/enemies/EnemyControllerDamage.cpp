// A soldier hit by the hero: hits on the hit points, the shield and the helmet, headshots,
// the three element effects, the bars, the death with its gold, quests and drops, and the
// corpse put away once it has left the screen.
#include <algorithm>
#include <cmath>

#include "battle/BattleDisplay.h"
#include "battle/BattleRewards.h"
#include "battle/CharacterRagdoll.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/FylingCoinGem.h"
#include "battle/GameplayController.h"
#include "battle/HitText.h"
#include "battle/PlayerController.h"
#include "battle/ProjectileController.h"
#include "battle/SkinController.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/EnemyRewards.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "data/Constants.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "state/SceneSeam.h"
#include "tools/SmartPool.h"

namespace {
constexpr Color kYellow{1.f, 229.f / 255.f, 0.f, 1.f};
constexpr Color kRed{241.f / 255.f, 0.f, 0.f, 1.f};
constexpr Color kAbsorbed{40.f / 255.f, 208.f / 255.f, 1.f, 1.f};
constexpr double kBarSeconds = 2.0;
constexpr double kChainDelay = 0.5;
constexpr float kChainRange = 40.f;  // squared distance
constexpr double kCorpseSeconds = 3.0;
constexpr double kMinionBlastSeconds = 1.2;
constexpr double kSkillFlightDelay = 1.0;
constexpr int kQueuedSkills = 3;

BattleRewards* Rewards() { return EnemyRewards::Screens(); }
BattleDisplay* Display() { return EnemyRewards::Display(); }

void Sound(const char* name) { SoundController::Instance()->PlaySound(name); }
void Quest(const char* id, int qty = 1) { DataManager::Instance()->CheckQuestAndIncrease(id, qty); }

bool IsBowKind(EnemyType kind) { return kind == EnemyType::bow || kind == EnemyType::cross || kind == EnemyType::bomb; }

// The element's duration and factor; a table without the row has the built-in ones.
SkillMultiplier Element(ProjectileEffectType effect) {
  // For fire and freeze, time is the number of ticks, a second apart, and for a freeze also the
  // seconds until the thaw; dmg multiplies the damage passed in. Lightning uses dmg alone.
  const SkillsMultiplier& all = GamePlayResource::Instance()->SkillsMultiplier;
  switch (effect) {
    case ProjectileEffectType::Freeze: return all.freeze ? *all.freeze : SkillMultiplier{5, 2.f};
    case ProjectileEffectType::Fire: return all.fire ? *all.fire : SkillMultiplier{3, 3.f};
    default: return all.lightning ? *all.lightning : SkillMultiplier{0, 2.f};
  }
}

// Gives an effect from the pool back when its owner is done with it.
void Return(Ref<GameObject>& effect) {
  // Clearing the Ref along with the despawn makes a second call do nothing, so Dead, Thaw and the
  // tick routines can all return the same effect without giving the pooled object back twice.
  if (GameObject* go = effect.Get()) SmartPool::Instance()->Despawn(go);
  effect = nullptr;
}
}  // namespace

// ---------------------------------------------------------------- helpers

Vec2 EnemyController::TextPoint() const {
  const Transform* at = HPTextShow.Get();
  return at != nullptr ? at->position() : transform()->position();
}

void EnemyController::ShowText(int amount, Color colour, float scale, bool shifted) {
  Vec2 at = TextPoint();
  if (shifted) at += Vec2(Random::Range(-0.5f, 0.5f), Random::Range(-0.25f, 0.25f));
  GamePlayResource::Instance()->SpawnHpText(HitText(amount), colour, {scale, scale}, at);
}

// Composes the skin from the names as they stand now, so a caller that removes a piece sets its
// name to "none" first. HeadShot passes gotHat as false once the head is gone.
void EnemyController::RebuildSkin(const std::string& weapon, bool gotHat) {
  ::SkinController* skin = SkinController.Get();
  if (skin == nullptr) return;
  skin->GenerateSkin(HelmetName, std::to_string(SkinNumber(skin->amorType)), weapon, ShieldName, gotHat,
                     IsBowKind(Kind()));
}

bool EnemyController::WearsHelmet() const {
  const ::SkinController* skin = SkinController.Get();
  return skin != nullptr && skin->hatType != ::SkinController::SkinType::None;
}

GameObject* EnemyController::FromPool(const Template* effect, Transform* under, Vec2 localAt) {
  if (effect == nullptr) return nullptr;
  GameObject* go = SmartPool::Instance()->Spawn(*effect, transform()->position(), 0.f);
  if (go == nullptr) return nullptr;
  if (under != nullptr) {
    go->transform()->SetParent(under, true);
    const Vec2 local = go->transform()->localPosition();
    go->transform()->SetLocalPosition({local.x + localAt.x, localAt.y});
  }
  return go;
}

Transform* EnemyController::GroundAnchor() const {
  const Rigidbody2D* ground = groundRigid.Get();
  return ground != nullptr ? ground->transform() : transform();
}

// ---------------------------------------------------------------- hits

void EnemyController::ShowHurt() {
  const EnemyType kind = Kind();
  if (kind == EnemyType::minion) return;  // it keeps running and plays nothing
  isRunning = false;
  if (isMelee && CRunningToPlayer) StopRoutine(CRunningToPlayer);
  // CFlowerStartAttack is not among them, so a hit in the bud does not delay the flower's rise.
  for (RoutineHandle* handle : {&CMeleeAttack, &CScheduleShootingPlayer, &CFireProjectile})
    if (*handle) {
      StopRoutine(*handle);
      *handle = {};
    }
  CRunningToPlayer = {};
  Play(kind == EnemyType::flower && !isFlowerIncome ? "income_hurt" : "hurt", false);
}

void EnemyController::DealDamage(int dmg, ProjectileController* projectile, const std::string& colName, Vec2 velocity) {
  attacker = projectile;
  if (dead) return;
  ShowHurt();
  // The text's colour and size follow how many whole times the hero's own damage fits in the hit.
  // With hero damage 40, a hit of 39 gives 0 and white, 40 to 79 gives 1 and yellow, 80 or more
  // gives red. The floor of 1 keeps the divisor from being zero.
  const int heroDamage = std::max(1, PlayerController::Instance()->Damage);
  const int ratio = dmg / heroDamage;
  hp -= dmg;
  const EnemyType kind = Kind();
  // These two die by their explosion, here without the strike on the hero. Bombing runs the death
  // through CheckHPDead itself, so the rest of this method is left out.
  if ((kind == EnemyType::bomb || kind == EnemyType::minion) && hp <= 0) {
    Bombing(false);
    return;
  }
  if (ratio >= 2) {
    ShowText(dmg, kRed, 1.5f, false);
  } else if (ratio == 1) {
    ShowText(dmg, kYellow, 1.2f, false);
  } else {
    ShowText(dmg, Color::White(), 1.f, false);
  }
  CheckHPDead(colName, {velocity.x, velocity.y + 10.f}, false, true);
}

// Throws the piece off as debris, then takes it out of the skin. The sprite is fetched under the
// old name, and the name becomes "none" before RebuildSkin, which would otherwise compose the
// piece again. With no sprite or anchor there is no debris, but the piece still goes.
void EnemyController::BreakPiece(bool isShield, Vec2 velocity) {
  ::SkinController* skin = SkinController.Get();
  const std::string name = isShield ? ShieldName : HelmetName;
  const Transform* at = (isShield ? ShieldT : HatT).Get();
  GamePlayResource* resource = GamePlayResource::Instance();
  std::shared_ptr<Sprite> sprite = resource->EquipmentSpriteLoader ? resource->EquipmentSpriteLoader->GetSprite(name) : nullptr;
  if (sprite != nullptr && at != nullptr) {
    if (Rigidbody2D* debris = resource->SpawnCloneable(std::move(sprite), at->position(), at->rotation(), at->lossyScale(),
                                                       isShield ? 500.f : 1500.f))
      debris->AddForce(isShield ? Vec2(velocity.x, velocity.y + 20.f) * 10.f : velocity * 10.f);
  }
  if (isShield) {
    if (skin != nullptr) skin->shieldType = ::SkinController::SkinType::None;
    ShieldName = "none";
  } else {
    if (skin != nullptr) skin->hatType = ::SkinController::SkinType::None;
    HelmetName = "none";
  }
  RebuildSkin(WeaponName, true);
  if (!isShield) return;
  if (Transform* box = shield.Get()) {
    box->gameObject()->tag = "Untagged";
    Object::Destroy(box->gameObject());
  }
  shield = nullptr;
  if (Kind() == EnemyType::lance) {
    // Without its shield the lance stops throwing and charges.
    if (CScheduleShootingPlayer) StopRoutine(CScheduleShootingPlayer);
    CScheduleShootingPlayer = {};
    // shieldType is None by now, so ShieldedLance is false and Move takes the branch that runs to
    // the hero instead of the one that halts at lancePosStop.
    isRunning = true;
    RestartRunning();
  }
}

void EnemyController::DamageToShield(Vec2 veloc, int damage) {
  // The text shows what the shield absorbed, not the whole hit. With 30 points left and 50 damage
  // it shows 30, the count falls to -20, the shield breaks and DealDamage takes the 20 left over.
  // Exactly 30 damage breaks it and costs no hit points.
  ShowText(std::min(damage, shieldBlockCount), kAbsorbed, 1.f, true);
  shieldBlockCount -= damage;
  HPDefCheck();
  if (shieldBlockCount > 0) return;
  // Without its collider a shield never breaks.
  if (shield) BreakPiece(true, veloc);
  if (shieldBlockCount < 0) DealDamage(-shieldBlockCount, nullptr, "head", veloc);
}

void EnemyController::DamageToHelmet(Vec2 velocity, int damage) {
  ShowText(std::min(damage, hatBlockCount), kAbsorbed, 1.f, true);
  hatBlockCount -= damage;
  HPDefCheck();
  if (hatBlockCount > 0) return;
  if (WearsHelmet()) BreakPiece(false, velocity);
  if (hatBlockCount < 0) DealDamage(-hatBlockCount, nullptr, "head", velocity);
}

void EnemyController::HeadShot(ProjectileController* projectile, Vec2 velocity, Transform* /*transformHead*/) {
  // One projectile counts once: if it was the last to hurt this soldier, it cannot take the head
  // as well. A null projectile is let through.
  if (projectile != nullptr && attacker.Get() == projectile) return;
  attacker = projectile;
  if (projectile != nullptr) projectile->didHeadshot = true;
  if (dead) return;
  PlayerController* hero = PlayerController::Instance();
  const int heroDamage = hero->Damage;
  // The helmet saves the head while the hero's damage is below its points plus the hit points.
  // With 30 and 100, a plain shot of 120 goes to DamageToHelmet, where 30 are absorbed and 90 hit
  // points lost; 130 takes the head off. A bare head comes off whatever the hit points.
  if (WearsHelmet() && hatBlockCount > 0 && heroDamage < hatBlockCount + hp) {
    const ProjectileEffectType effect = projectile != nullptr ? projectile->EffectType : ProjectileEffectType::None;
    if (effect == ProjectileEffectType::Freeze || effect == ProjectileEffectType::Fire ||
        effect == ProjectileEffectType::Lightning) {
      SkillDamage(effect, "Helmet", heroDamage);
    } else {
      DamageToHelmet(velocity, heroDamage);
    }
    return;
  }
  ::SkinController* skin = SkinController.Get();
  if (WearsHelmet()) {
    // The blow takes the helmet with it.
    GamePlayResource* resource = GamePlayResource::Instance();
    const Transform* at = HatT.Get();
    std::shared_ptr<Sprite> sprite =
        resource->EquipmentSpriteLoader ? resource->EquipmentSpriteLoader->GetSprite(HelmetName) : nullptr;
    if (sprite != nullptr && at != nullptr)
      if (Rigidbody2D* debris = resource->SpawnCloneable(std::move(sprite), at->position(), at->rotation(),
                                                         at->lossyScale(), 1500.f))
        debris->AddForce(velocity * 10.f);
    if (skin != nullptr) skin->hatType = ::SkinController::SkinType::None;
    HelmetName = "none";
    RebuildSkin(WeaponName, true);
  }
  // The head comes off and rides on the weapon.
  if (BoneFollower* follower = HeadFollower.Get()) {
    follower->SetEnabled(false);  // it must not pull the head back before it goes
    Object::Destroy(follower);
  }
  HeadFollower = nullptr;
  if (Transform* head = headTransform.Get(); head != nullptr && projectile != nullptr) {
    // The head keeps its world place when parented, is then put at the upper right corner of the
    // projectile's bounds, and has its local y zeroed, which leaves it on the projectile's own x
    // axis.
    head->SetParent(projectile->transform(), true);
    if (const PolygonCollider2D* collider = projectile->col2d.Get()) {
      const Bounds box = collider->bounds();
      head->SetPosition(box.center + box.extents);
    }
    head->SetLocalPosition({head->localPosition().x, 0.f});
    head->SetLocalZ(0.f);
  }
  if (skin != nullptr) {
    // Set before Dead, which reads headType to choose the headshot sound over a death cry.
    skin->headType = ::SkinController::SkinType::None;
    skin->weaponType = ::SkinController::SkinType::None;
  }
  RebuildSkin(IsChapter2 ? "null" : "none", false);
  if (SpriteRenderer* loose = headSprite.Get()) {
    loose->SetEnabled(true);
    loose->gameObject()->SetActive(true);
  }
  // Dead comes before the push because, for kinds other than the flower, it applies the ragdoll
  // whose body is asked for next. This path does not lower hp; the dead flag alone ends the
  // soldier.
  Dead(true, true);
  if (CharacterRagdoll* ragdoll = Ragdoll.Get())
    if (Rigidbody2D* body = ragdoll->GetRigidByName(Kind() == EnemyType::flower ? "hip" : "head"))
      body->AddForce(velocity * GameplayController::Instance()->forceToHead);
  deadByHeadShot = true;
  const int bloodType = DataManager::Instance()->SettingData.BloodType;
  GamePlayResource* resource = GamePlayResource::Instance();
  const Template* blood = bloodType == 0 ? resource->HeadBloodPrefab : bloodType == 1 ? resource->HeadBlood2Prefab : nullptr;
  if (GameObject* anchor = Headblood.Get(); blood != nullptr && anchor != nullptr) {
    Transform* neck = anchor->transform()->parent() != nullptr ? anchor->transform()->parent() : anchor->transform();
    if (GameObject* effect = SmartPool::Instance()->Spawn(*blood, neck->position(), neck->rotation()))
      effect->transform()->SetParent(neck, true);
  }
  GameplayController* battle = GameplayController::Instance();
  battle->HeadshotCount(battle->HeadshotCount() + 1);
  hero->ShowHeadShot(battle->HeadshotCount());
  Quest("HEADSHOT_20");
  Quest("HEADSHOT_50");
  Quest("HEADSHOT_100");
}

// Plays "hurt" without going through ShowHurt, so a run or a pending routine is not stopped, and
// attacker stays as it was.
void EnemyController::DealDamageAfterRevive(int dmg) {
  if (dead) return;
  ShowText(dmg, Color::White(), 1.f, false);
  Play("hurt", false);
  hp -= dmg;
  CheckHPDead("hip", {5.f, 9.f}, false, true);
}

// ---------------------------------------------------------------- elements

void EnemyController::SettlePendingTicks() {
  // A new element hit deals at once what the earlier one still owed. After the first of three fire
  // ticks of 30, firecount is 2 and 60 is dealt here. The freeze's ticks stop but its thaw does
  // not, so a frozen soldier stays frozen until FreezeTw runs.
  if (firecount + freezecount <= 0) return;
  const int amount = freezecount * freezedmg + firecount * firedmg;
  // What is settled is dealt once: its ticks stop and its counters are spent.
  firecount = freezecount = 0;
  if (CFreeze) StopRoutine(CFreeze);
  CFreeze = {};
  Return(fireEffect_);
  ShowText(amount, Color::White(), 1.f, false);
  hp -= amount;
  CheckHPDead("chest", {10.f, 0.f}, false, false);
}

void EnemyController::SkillDamage(ProjectileEffectType effectType, const std::string& part, int damage) {
  // The fire's routine is stopped before the settling; left running, it would go on dealing ticks
  // that were already paid.
  if (CSkillDamage) StopRoutine(CSkillDamage);
  CSkillDamage = {};
  SettlePendingTicks();
  if (dead) return;
  switch (effectType) {
    case ProjectileEffectType::Lightning: {
      // With a factor of 2 and 50 damage the strike deals 100 and the chained bolts 50. The chain
      // is hosted by the spawner and follows 0.5 s later, even when the first strike killed this
      // soldier, as long as its object still exists.
      const float factor = Element(ProjectileEffectType::Lightning).dmg;
      OnBolt(Constants::ToInt(factor * static_cast<float>(damage)), "Enemy", true);
      const int chained = Constants::ToInt(factor * static_cast<float>(damage) * 0.5f);
      const Ref<EnemyController> self(this);
      DelayedCalls::After(SpawnPointController::Instance(), kChainDelay, [self, chained] {
        EnemyController* from = self.Get();
        if (from == nullptr) return;
        // OnBolt is called directly and not SkillDamage, so a chained bolt starts no chain of its
        // own and settles no pending ticks.
        for (EnemyController* other : SpawnPointController::Instance()->GetNearestEnemies(from, kChainRange))
          if (!other->dead) other->OnBolt(chained, "Enemy", true);
      });
      break;
    }
    case ProjectileEffectType::Freeze:
      Freeze(part, damage);
      break;
    case ProjectileEffectType::Fire:
      CSkillDamage = StartRoutine(IFireTicks(damage));
      break;
    default:
      break;
  }
}

// The first tick is dealt at once and the rest a second apart. With time 3, dmg 3 and a damage of
// 10, that is 30 at 0, 1 and 2 s, 90 in all. Death ends it early.
Routine EnemyController::IFireTicks(int damage) {
  const SkillMultiplier fire = Element(ProjectileEffectType::Fire);
  firecount = fire.time;
  Sound("skillFire_impact");
  firedmg = Constants::ToInt(fire.dmg * static_cast<float>(damage));
  Return(fireEffect_);
  fireEffect_ = FromPool(GamePlayResource::Instance()->FireHit, GroundAnchor(), {0.f, 0.4f});
  for (int tick = 0; tick < fire.time && !dead; ++tick) {
    if (tick > 0) co_await WaitSeconds(1.0);
    if (dead) break;
    // Counted down before the damage is dealt, so firecount holds the ticks still owed when
    // another element comes to settle them.
    firecount -= 1;
    ShowText(firedmg, Color::White(), 1.f, false);
    hp -= firedmg;
    CheckHPDead("chest", {10.f, 0.f}, false, false);
  }
  Return(fireEffect_);
  CSkillDamage = {};
}

void EnemyController::OnBolt(int damage, const std::string& /*part*/, bool showBolt) {
  if (dead) return;
  ShowText(damage, Color::White(), 1.f, false);
  hp -= damage;
  if (showBolt) {
    Sound("skillLighting_impact");
    if (GameObject* bolt = FromPool(GamePlayResource::Instance()->LightningBlast, GroundAnchor(), {}))
      DelayedCalls::After(SmartPool::Instance(), 1.0, [ref = Ref<GameObject>(bolt)] {
        if (GameObject* go = ref.Get()) SmartPool::Instance()->Despawn(go);
      });
  }
  // A lightning kill bursts the ragdoll.
  CheckHPDead("hip", {2.5f, 4.5f}, true, false);
}

void EnemyController::Freeze(const std::string& /*part*/, int damage) {
  // This stops all the soldier's routines, so the freeze's own ticks have to be started after it.
  // The handles are emptied with them, so that a later Restart does not act on routines already
  // stopped.
  StopAllRoutines();
  CRunningToPlayer = CMeleeAttack = CFlowerStartAttack = CScheduleShootingPlayer = CFireProjectile = CSkillDamage = CFreeze = {};
  Return(fireEffect_);
  isRunning = false;
  Sound("skillFreeze_impact");
  Return(freezeEffect_);
  freezeEffect_ = FromPool(GamePlayResource::Instance()->FreezeHit, GroundAnchor(), {});
  if (::SkeletonAnimation* sa = SkeletonAnimation.Get()) sa->timeScale = 0.f;
  // A second freeze drops the first one's thaw and so lasts its full time; the older call would
  // end it early.
  DelayedCalls::Kill(FreezeTw);
  const SkillMultiplier freeze = Element(ProjectileEffectType::Freeze);
  CFreeze = StartRoutine(IFreezeTicks(damage));
  const Ref<EnemyController> self(this);
  FreezeTw = DelayedCalls::After(this, static_cast<double>(freeze.time), [self] {
    EnemyController* soldier = self.Get();
    if (soldier == nullptr) return;
    soldier->FreezeTw = {};
    soldier->Thaw();
  });
}

void EnemyController::Thaw() {
  Return(freezeEffect_);
  // A soldier that died frozen stays down.
  if (dead || isPendingDestroy()) return;
  if (::SkeletonAnimation* sa = SkeletonAnimation.Get()) sa->timeScale = 1.f;
  ReAttack();
}

// With time 5 and dmg 2, a damage of 10 deals 20 at 0, 1, 2, 3 and 4 s, and the thaw set up in
// Freeze comes at 5 s.
Routine EnemyController::IFreezeTicks(int damage) {
  const SkillMultiplier freeze = Element(ProjectileEffectType::Freeze);
  freezedmg = Constants::ToInt(freeze.dmg * static_cast<float>(damage));
  freezecount = freeze.time;
  for (int tick = 0; tick < freeze.time; ++tick) {
    if (dead) continue;  // skipped without waiting
    if (tick > 0) co_await WaitSeconds(1.0);
    if (dead) continue;
    freezecount -= 1;
    ShowText(freezedmg, Color::White(), 1.f, false);
    hp -= freezedmg;
    CheckHPDead("chest", {10.f, 0.f}, false, false);
  }
  CFreeze = {};
}

// ---------------------------------------------------------------- bars

void EnemyController::HPDefCheck() {
  GameObject* bars = HPDefShow.Get();
  if (hp <= 0) {
    if (bars != nullptr) bars->SetActive(false);
    return;
  }
  if (bars != nullptr && !dead) bars->SetActive(true);
  if (Transform* bar = PrgHp.Get()) {
    // With 50 of 200 hit points the bar is scaled to 0.25. Both fills are held between 0 and 1,
    // and a missing maximum avoids the division: the hit-point bar then shows full and the defence
    // bar empty.
    const float fill = maxhp > 0.f ? std::clamp(static_cast<float>(hp) / maxhp, 0.f, 1.f) : 1.f;
    bar->SetLocalScale({fill, bar->localScale().y});
  }
  if (Transform* bar = PrgDef.Get()) {
    const float blocks = static_cast<float>(hatBlockCount + armorBlockCount + shieldBlockCount);
    const float fill = maxdef > 0.f ? std::clamp(blocks / maxdef, 0.f, 1.f) : 0.f;
    bar->SetLocalScale({fill, bar->localScale().y});
  }
  // A new hit pushes the hiding back: hits at 0 and 1.5 s keep the bars up until 3.5 s. The
  // earlier call, if kept, would hide them at 2 s.
  DelayedCalls::Kill(THPDefCheck);
  const Ref<GameObject> shown(bars);
  THPDefCheck = DelayedCalls::After(this, kBarSeconds, [shown] {
    if (GameObject* go = shown.Get()) go->SetActive(false);
  });
}

// ---------------------------------------------------------------- death

void EnemyController::CheckHPDead(const std::string& colName, Vec2 velocity, bool explose, bool playsound) {
  HPDefCheck();
  if (hp > 0 || dead) return;
  if (::SkinController* skin = SkinController.Get()) {
    // The weapon leaves the skin because Dead drops it as a separate body, for kinds other than
    // the bomb.
    skin->weaponType = ::SkinController::SkinType::None;
    if (Kind() != EnemyType::flower) RebuildSkin(IsChapter2 ? "null" : "none", skin->headType != ::SkinController::SkinType::None);
  }
  // Dead comes first: it applies the ragdoll that the branches below pull apart or push. The test
  // above has already turned corpses away, so this reaction happens once.
  Dead(false, playsound);
  const Template* explosion = GamePlayResource::Instance()->ExplosionPrefab;
  Transform* weapon = WeaponT.Get();
  const Vec2 weaponAt = weapon != nullptr ? weapon->position() : transform()->position();
  const EnemyType kind = Kind();
  CharacterRagdoll* ragdoll = Ragdoll.Get();
  if (kind == EnemyType::minion) {
    if (explosion != nullptr)
      if (GameObject* blast = SmartPool::Instance()->Spawn(*explosion, weaponAt, 0.f))
        DelayedCalls::After(SmartPool::Instance(), kMinionBlastSeconds, [ref = Ref<GameObject>(blast)] {
          if (GameObject* go = ref.Get()) SmartPool::Instance()->Despawn(go);
        });
    // The minion leaves no ragdoll behind. Its object goes now, so the blast's return to the pool
    // is hosted by the pool and not by the soldier.
    Object::Destroy(gameObject());
  } else if (explose) {
    if (kind == EnemyType::bomb) {
      Play("idle", true);
      if (explosion != nullptr)
        if (GameObject* blast = SmartPool::Instance()->Spawn(*explosion, weaponAt, 0.f); blast != nullptr && weapon != nullptr)
          blast->transform()->SetParent(weapon, true);
    }
    if (ragdoll != nullptr) {
      ragdoll->DestroyAllJoint();
      ragdoll->Explose(velocity);
    }
  } else if (ragdoll != nullptr) {
    const float force = GameplayController::Instance()->forceToBody;
    // With forceToBody at 300, the part that was hit gets the velocity times 100, while the head
    // gets (900, 900), up and to the right whatever the shot's direction.
    if (Rigidbody2D* body = ragdoll->GetRigidByName(colName)) body->AddForce(velocity * (force / 3.f));
    if (Rigidbody2D* head = ragdoll->GetRigidByName("head")) head->AddForce(Vec2(1.f, 1.f) * (force * 3.f));
  }
}

void EnemyController::Dead(bool isheadShot, bool playsound) {
  if (dead) return;
  if (GameObject* bars = HPDefShow.Get()) bars->SetActive(false);
  // Raised before any reward is paid, so a call that comes back here cannot pay twice. Update, the
  // element ticks and the animation handlers read it too and do nothing more for a corpse.
  dead = true;
  // A soldier that dies frozen is never thawed back to life.
  DelayedCalls::Kill(FreezeTw);
  FreezeTw = {};
  Return(freezeEffect_);
  Return(fireEffect_);

  GameplayController* battle = GameplayController::Instance();
  PlayerController* hero = PlayerController::Instance();
  float m = 2.f;
  std::string label = "x2";
  // A headshot pays double whatever the number of hits. Otherwise gold of 10 pays 20 with HitCount
  // at 0 or 1, 10 at 2, and 5 from 3 on.
  if (!isheadShot && HitCount == 2) {
    m = 1.f;
    label.clear();
  } else if (!isheadShot && HitCount >= 3) {
    m = 0.5f;
    label = "x0.5";
  }
  const int g = Constants::ToInt(m * static_cast<float>(gold));
  battle->StarGoldCount(battle->StarGoldCount() + g);

  const ::SkinController* skin = SkinController.Get();
  const bool hasHead = skin == nullptr || skin->headType != ::SkinController::SkinType::None;
  const EnemyType kind = Kind();
  if (hasHead) {
    if (playsound) {
      const int cry = listnumberdead[static_cast<size_t>(Random::Range(0, static_cast<int>(std::size(listnumberdead))))];
      SoundController::Instance()->PlaySound("cn1" + std::to_string(cry));
      if (kind == EnemyType::bomb) Sound("explosion");
    }
  } else {
    Sound("headshot");
  }
  CheckDailyQuest();
  // With g at 20 and increaseGold at 0.5 this adds 30; StarGoldCount above got the 20 without the
  // hero's bonus.
  battle->currentIngameGold += g + Constants::ToInt(hero->increaseGold * static_cast<float>(g));
  DropRewards(m, label);

  if (kind != EnemyType::flower) {
    // The tracks are cleared and the pose reset first, so the ragdoll is applied to the setup pose
    // and not to the middle of a swing.
    if (::SkeletonAnimation* sa = SkeletonAnimation.Get(); sa != nullptr && sa->valid()) {
      sa->state()->ClearTracks();
      sa->SetToSetupPose();
    }
    // Its parts are made on the corpses' layer: moved there after they join the simulation,
    // each would be filtered and looked up in the broad phase a second time.
    if (CharacterRagdoll* ragdoll = Ragdoll.Get(); ragdoll != nullptr && !ragdoll->isActive) {
      ragdoll->colliderLayer = EnemyTemplates::kCorpseLayer;
      ragdoll->Apply();
    }
    // Off the living soldiers' layer; onto one where corpses do not pile up on each other.
    if (GameObject* root = Root()) {
      root->layer = EnemyTemplates::kCorpseLayer;
      for (Transform* t : root->GetComponentsInChildren<Transform>(true))
        t->gameObject()->layer = EnemyTemplates::kCorpseLayer;
    }
  }
  if (kind != EnemyType::bomb) {
    GamePlayResource* resource = GamePlayResource::Instance();
    const Transform* at = WeaponT.Get();
    std::shared_ptr<Sprite> sprite =
        resource->EquipmentSpriteLoader ? resource->EquipmentSpriteLoader->GetSprite(WeaponName) : nullptr;
    if (sprite != nullptr && at != nullptr)
      resource->SpawnCloneable(std::move(sprite), at->position(), at->rotation(), at->localScale(), 100.f);
  }

  SpawnPointController* spawner = SpawnPointController::Instance();
  // During the boss fight the stage bar is the boss's hit points.
  if (!spawner->CurrentBoss) EnemyRewards::CountKill();
  if (Rigidbody2D* ground = groundRigid.Get()) ground->SetBodyType(RigidbodyType2D::Dynamic);
  isGone = true;
  // Found through the parents, which for a ninja is the slot where Teleport last put the root.
  if (SpawnPoint* slot = GetComponentInParent<SpawnPoint>(true)) slot->Clear();
  auto& live = spawner->CurrentEnemy;
  // The soldier leaves the live list and its kill is counted before SpawnMob is called, so the
  // spawner works with numbers that no longer include it. Its slot has been freed by then as well.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  spawner->MobKilledInWave += 1;
  spawner->SpawnMob(true, true);
}

// A kill raises the melee or the ranged quests and then those of its own kind. A kind with no list
// here, such as the mage, ends with the first pair.
void EnemyController::CheckDailyQuest() {
  if (isMelee) {
    Quest("KILL_MELEE_50");
    Quest("KILL_MELEE_100");
  } else {
    Quest("KILL_RANGED_50");
    Quest("KILL_RANGED_100");
  }
  static const std::vector<const char*> none;
  static const std::vector<const char*> spear{"KILL_SPEAR_CP1_30", "KILL_SPEAR_CP2_30", "KILL_SPEAR_CP3_20",
                                              "KILL_SPEAR_CP4_20", "KILL_SPEAR_CP5_20"};
  static const std::vector<const char*> cross{"KILL_XBOW_CP3_30", "KILL_XBOW_CP4_20", "KILL_XBOW_CP5_20"};
  static const std::vector<const char*> bow{"KILL_BOW_CP1_20", "KILL_BOW_CP2_30", "KILL_BOW_CP3_30", "KILL_BOW_CP4_30",
                                            "KILL_BOW_CP5_30"};
  static const std::vector<const char*> sword{"KILL_SWORD_CP1_30", "KILL_SWORD_CP2_30", "KILL_SWORD_CP3_30"};
  static const std::vector<const char*> bomb{"KILL_BOMB_CP4_30", "KILL_BOMB_CP5_30"};
  static const std::vector<const char*> lance{"KILL_LANCE_CP2_30", "KILL_LANCE_CP3_30", "KILL_LANCE_CP4_30",
                                              "KILL_LANCE_CP5_30"};
  const std::vector<const char*>* ids = &none;
  switch (Kind()) {
    case EnemyType::spear: ids = &spear; break;
    case EnemyType::cross: ids = &cross; break;
    case EnemyType::bow: ids = &bow; break;
    case EnemyType::sword: ids = &sword; break;
    case EnemyType::bomb: ids = &bomb; break;
    case EnemyType::lance: ids = &lance; break;
    default: break;
  }
  for (const char* id : *ids) Quest(id);
}

// ---------------------------------------------------------------- drops

void EnemyController::DropRewards(float m, const std::string& label) {
  const Vec2 at = transform()->position();
  EnemyRewards::Coin(at, m != 1.f, label, EnemyRewards::Rules::Soldier);
  EnemyRewards::EquipmentAndPiece(EnemyData, at, EnemyRewards::Rules::Soldier);
  if (EnemyData.dropSkill) DropSkill(EnemyData.skillType, at);
}

// Fewer than three queued skills and a slot not shown give the new one a place in the battle;
// otherwise it goes to the stock. The store is changed here at once; the flying icon is for show,
// and for a slot its landing fills the display.
void EnemyController::DropSkill(ManaSkillType skill, Vec2 at) {
  DataManager* store = DataManager::Instance();
  BattleRewards* rewards = Rewards();
  int slot = -1;
  if (static_cast<int>(store->UsedSkill.size()) < kQueuedSkills) {
    for (int i = 0; i < GameplayController::kSkillSlots; ++i) {
      // The lowest slot not shown is taken. Without the reward screens that is slot 0, and no icon
      // flies.
      if (rewards == nullptr || !rewards->IsIngameSkillShown(i)) {
        slot = i;
        break;
      }
    }
  }
  std::function<void()> arrival;
  Transform* des = PlayerController::Instance()->transform();
  if (slot >= 0) {
    // Queued now and not on landing, so a skill still in the air counts toward the limit of three.
    store->UsedSkill.push_back(static_cast<int>(skill));
    if (rewards != nullptr) des = rewards->IngameSkillSlot(slot);
    arrival = [slot, skill] {
      if (BattleDisplay* display = Display()) display->SetupIngameSkillInventory(slot, skill, true, true, true);
      DataManager* data = DataManager::Instance();
      if (!data->TutManaSkillDone) {
        if (BattleRewards* screens = Rewards()) screens->ShowTutManaSkill();
        data->TutManaSkillDone = true;
      }
    };
  } else {
    // No slot to take it (three queued, or every slot shown): it goes to the player's stock.
    const size_t index = static_cast<size_t>(skill);
    // The list grows to reach the skill's number: for index 4 a list of 3 becomes 5 long, the new
    // entries at 0, before the count is raised.
    if (store->Skills.size() <= index) store->Skills.resize(index + 1, 0);
    store->Skills[index] += 1;
  }
  FylingCoinGem* icon = rewards != nullptr ? rewards->SpawnFlyingCoinGem(false, 0.04f, at, CoinGemType::Skill, des, arrival,
                                                                        false, 1, nullptr, Category::Helmet, skill, "")
                                           : nullptr;
  // Without an icon there is no landing, so the slot is filled right away. In the stock case
  // arrival is empty and has to be tested, since calling an empty std::function throws.
  if (icon == nullptr) {
    if (arrival) arrival();
    return;
  }
  DelayedCalls::After(SpawnPointController::Instance(), kSkillFlightDelay, [ref = Ref<FylingCoinGem>(icon)] {
    if (FylingCoinGem* flying = ref.Get()) flying->DoCoinEffect();
  });
}

// ---------------------------------------------------------------- the corpse

void EnemyController::LateUpdate() {
  if (!dead || destroyed) return;
  const CharacterRagdoll* ragdoll = Ragdoll.Get();
  const Rigidbody2D* root = ragdoll != nullptr ? ragdoll->RootRigidbody() : nullptr;
  if (root == nullptr) return;
  const Vec2 p = root->position();
  // The edges count as on screen. For x as for y, the Top value is the upper bound and the Bot
  // value the lower one.
  if (p.y <= yTop && p.y >= yBot && p.x <= xTop && p.x >= xBot) return;
  // Raised before the call is scheduled, so the following frames do not schedule the removal
  // again.
  destroyed = true;
  const Ref<GameObject> body(Root());
  // Hosted by the spawner and holding a Ref, the call does not depend on this component and does
  // nothing if the root has gone in the meantime.
  DelayedCalls::After(SpawnPointController::Instance(), kCorpseSeconds, [body] {
    if (GameObject* go = body.Get()) Object::Destroy(go);
  });
}
