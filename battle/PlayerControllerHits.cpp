// The hits the hero takes, by where they land: the body (armour first), the shield box, the
// head (helmet first), the boss's ice shot; and the headshot banner with rage.
#include <algorithm>

#include "battle/BattleEffects.h"
#include "battle/CharacterRagdoll.h"
#include "battle/GameplayController.h"
#include "battle/HitText.h"
#include "battle/PlayerController.h"
#include "battle/Shooter.h"
#include "battle/SkinController.h"
#include "battle/enemies/EnemyProjectileController.h"
#include "data/Constants.h"
#include "platform/anim/BoundingBoxFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/sys/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "tools/SmartPool.h"

namespace {
// Light blue marks damage taken by gear; hit points lost are shown in white.
constexpr Color kAbsorbed{40.f / 255.f, 208.f / 255.f, 1.f, 1.f};
constexpr float kGearDebrisSpeed = 1500.f;

// No hit lands once the stage is cleared: he could be left dying or headless in a won stage.
bool StageCleared() {
  const GameplayController* battle = GameplayController::Existing();
  return battle != nullptr && battle->hasClearLevel;
}

// Hits soaked up by the armour, shield or helmet count as well as those that cost hit points.
void CountHit() { GameplayController::Instance()->attackCount += 1; }
}  // namespace

// The random offset, up to half a unit sideways and a quarter up or down, keeps the numbers of
// quick hits from covering each other. Without an anchor the text appears at his own position.
void PlayerController::FloatingText(int amount, bool absorbed) {
  const Transform* at = EnemyAttackHPPos.Get();
  const Vec2 base = at != nullptr ? at->position() : transform()->position();
  const Vec2 offset{Random::Range(-0.5f, 0.5f), Random::Range(-0.25f, 0.25f)};
  GamePlayResource::Instance()->SpawnHpText(HitText(amount), absorbed ? kAbsorbed : Color::White(), {1, 1},
                                            base + offset);
}

// Throws the broken piece off as loose debris. With no sprite for the part or no place to start
// from, nothing is thrown, and the caller still removes the piece from his look.
void PlayerController::BreakGear(const std::string& part, Transform* at, Vec2 push) {
  GamePlayResource* resource = GamePlayResource::Instance();
  std::shared_ptr<Sprite> sprite = resource->EquipmentSpriteLoader ? resource->EquipmentSpriteLoader->GetSprite(part) : nullptr;
  if (sprite == nullptr || at == nullptr) return;
  if (Rigidbody2D* debris =
          resource->SpawnCloneable(std::move(sprite), at->position(), at->rotation(), at->lossyScale(), kGearDebrisSpeed))
    debris->AddForce(push);
}

// The reduction comes before the armour, so it spares the armour too. decreasedmg is a fraction:
// at 0.25 a hit of 40 becomes 30, and at 1 or more it becomes 0.
void PlayerController::DealDamage(int dmg, const std::string& colName, Vec2 velocity) {
  if (StageCleared()) return;
  CountHit();
  // A reduction never turns a hit into healing.
  dmg = std::max(0, dmg - Constants::ToInt(decreasedmg * static_cast<float>(dmg)));
  if (armorDef() > 0) {
    // The armour takes the whole hit, whatever is left of it.
    FloatingText(std::min(dmg, armorDef()), true);
    // With 5 armour left, a hit of 30 floats "-5", leaves the gauge at -25 and costs no hit
    // points; the next hit finds no armour.
    armorDef(armorDef() - dmg);
    return;
  }
  SoundController::Instance()->PlaySound("damage");
  FloatingText(dmg, false);
  hp -= dmg;
  RefreshHPBar();
  if (hp <= 0) {
    // The push goes to the body part named by the caller, at a third of the battle's body force;
    // with no ragdoll or no such part he simply gets no push.
    Dead();
    if (CharacterRagdoll* ragdoll = Ragdoll.Get())
      if (Rigidbody2D* body = ragdoll->GetRigidByName(colName))
        body->AddForce(velocity * (GameplayController::Instance()->forceToBody / 3.f));
  }
}

void PlayerController::GetHurt(int dmg, EnemyProjectileController* projectile, bool isMelee, bool headshot) {
  // A melee blow has no projectile to compare, so it skips the check below and each one counts.
  if (isMelee) {
    DealDamage(dmg, "hip", {-20.f, 0.f});
    if (const Transform* at = MeleeBloodGO.Get()) BattleEffects::Blood(at->position(), at->rotation());
    return;
  }
  // One hurt per projectile, whichever part it touches first.
  if (attacker.Get() == nullptr || headshot || attacker.Get() != projectile) {
    // Stored before the damage, so the same projectile touching another part is ignored. HeadShot
    // has already stored its projectile by the time it calls here, which is why its flag has to
    // get past the check.
    attacker = projectile;
    DealDamage(dmg, "hip", {-20.f, 0.f});
  }
}

void PlayerController::DamageToShield(Vec2 velocity, int damage) {
  if (StageCleared()) return;
  // The text shows what the shield really absorbed: 10 left against a hit of 25 floats "-10", and
  // the remaining 15 does not reach his hit points.
  FloatingText(std::min(damage, shieldDef()), true);
  shieldDef(shieldDef() - damage);
  CountHit();
  // The name test makes the break happen once, as the name is "none" afterwards.
  if (shieldDef() > 0 || CurrentShieldStr == "none") return;
  // Must run while CurrentShieldStr still holds the name, since the debris sprite is looked up by
  // it.
  BreakGear(CurrentShieldStr, ShieldT.Get(), velocity * 10.f);
  // The box stays in place but no longer answers to "PlayerShield", nor to the prefix
  // GatherColliders looks for.
  if (Transform* box = shield.Get()) box->gameObject()->tag = "Untagged";
  CurrentShieldStr = "none";
  GenerateSkinInGame(true);
}

void PlayerController::HeadShot(EnemyProjectileController* projectile, Vec2 velocity, Transform* transformHead,
                                Collider2D* collision) {
  // A projectile that has already hurt him, in the head or elsewhere, is turned away here.
  if (projectile == nullptr || attacker.Get() == projectile) return;
  attacker = projectile;
  if (dead || StageCleared()) return;
  CountHit();
  const int damage = Constants::ToInt(projectile->damage);
  // Like the armour, a helmet with anything left takes the whole hit. When it breaks, the debris
  // is thrown before its name is cleared, and the skin is rebuilt to show him bareheaded.
  if (helmetDef() > 0) {
    FloatingText(std::min(damage, helmetDef()), true);
    helmetDef(helmetDef() - damage);
    if (helmetDef() <= 0 && CurrentHelmetStr != "none") {
      BreakGear(CurrentHelmetStr, HatT.Get(), velocity * 10.f);
      CurrentHelmetStr = "none";
      GenerateSkinInGame(true);
    }
    BattleEffects::Spark(projectile->colPoint, projectile->transform()->rotation());
    return;
  }
  // Tested with the plain damage, though a surviving head takes double. At 50 hit points a hit of
  // 50 takes the head off; a hit of 30 goes on below, is doubled to 60 and, without a reduction,
  // kills him through DealDamage with his head still on.
  if (hp - damage <= 0) {
    // The head goes with the shot.
    if (BoundingBoxFollower* follower = HeadFollower.Get()) {
      follower->SetEnabled(false);  // it must not pull the head back before it goes
      Object::Destroy(follower);
    }
    if (Collider2D* head = HeadCollider.Get()) Object::Destroy(head);
    // Both references are emptied so that a later GatherColliders does not read the old follower;
    // MakeHead supplies new ones on a revive.
    HeadFollower = nullptr;
    HeadCollider = nullptr;
    // Hung under the projectile, the head is carried away with it.
    if (transformHead != nullptr) transformHead->SetParent(projectile->transform(), true);
    GenerateSkinInGame(false);
    if (ShapeRenderer* loose = headSprite.Get()) loose->gameObject()->SetActive(true);
    Dead();
    if (CharacterRagdoll* ragdoll = Ragdoll.Get())
      if (Rigidbody2D* body = ragdoll->GetRigidByName("head"))
        body->AddForce(velocity * GameplayController::Instance()->forceToHead);
    // Set to exactly 0 instead of subtracting, so the bar ends empty and not below.
    hp = 0;
    RefreshHPBar();
    GamePlayResource* resource = GamePlayResource::Instance();
    const int bloodType = DataManager::Instance()->SettingData.BloodType;
    // Types other than 0 and 1 leave the template null, and no blood is spawned.
    const Template* blood = bloodType == 0 ? resource->HeadBloodPrefab : bloodType == 1 ? resource->HeadBlood2Prefab : nullptr;
    if (GameObject* anchor = Headblood.Get(); blood != nullptr && anchor != nullptr) {
      GameObject* effect = SmartPool::Instance()->Spawn(*blood, anchor->transform()->position(), anchor->transform()->rotation());
      if (effect != nullptr) effect->transform()->SetParent(anchor->transform(), true);
    }
    return;
  }
  BattleEffects::Blood(projectile->colPoint, projectile->transform()->rotation());
  // The shot sticks in his head: without a body of its own it moves with the head.
  if (Rigidbody2D* body = projectile->rg2d.Get()) Object::Destroy(body);
  if (collision != nullptr) projectile->transform()->SetParent(collision->transform(), true);
  // Sinks the shot a little deeper along its flight, by a quarter of shiftProjectile: 0.4 would
  // give 0.1. Normalising keeps the depth independent of its speed.
  projectile->transform()->SetPosition(projectile->transform()->position() +
                                       velocity.Normalized() * (GamePlayResource::Instance()->shiftProjectile * 0.25f));
  // Double damage, past the armour, to the hit points.
  const int armour = armorDef();
  // DealDamage would let armour absorb the hit, so the gauge is hidden for the length of the call.
  // The field is written directly because the setter would redraw the bar. With 50 armour, a shot
  // of 20 costs 40 hit points before any reduction, and the armour is 50 again afterwards.
  _armorDef = 0;
  GetHurt(2 * damage, projectile, false, true);
  _armorDef = armour;
}

void PlayerController::Freeze(const std::string& part, int dmg) {
  if (StageCleared()) return;
  // Stops his running routines before the flag is set below, so none of them carries on during the
  // freeze.
  StopAllRoutines();
  if (GameObject* effect = AimEffect.Get()) effect->SetActive(false);
  Shooter* shooter = Shooter::Instance();
  shooter->HideDots();
  shooter->isShooting = true;
  // A second freeze during the first replaces its blast here and its timer below, so the full
  // second starts again and the first timer cannot thaw him early.
  if (GameObject* old = freezeBlast_.Get()) SmartPool::Instance()->Despawn(old);
  freezeBlast_ = nullptr;
  if (const Template* blast = GamePlayResource::Instance()->Boss1Blast) {
    GameObject* effect = SmartPool::Instance()->Spawn(*blast, transform()->position(), 0.f);
    if (effect != nullptr) effect->transform()->SetParent(transform(), true);
    freezeBlast_ = effect;
  }
  if (SkeletonAnimation* skeleton = SkeletonGraphic.Get()) skeleton->timeScale = 0.f;
  DelayedCalls::Kill(FreezeTw);
  // Only a part of "Enemy" costs hit points here; other parts just freeze him.
  if (part == "Enemy") DealDamage(dmg, "chest", {-10.f, 0.f});
  // The end undoes each step of the start: blast returned to the pool, shooting released, skeleton
  // moving again.
  FreezeTw = DelayedCalls::After(this, kFreezeSeconds, [this] {
    FreezeTw = {};
    if (GameObject* effect = freezeBlast_.Get()) SmartPool::Instance()->Despawn(effect);
    freezeBlast_ = nullptr;
    Shooter::Instance()->isShooting = false;
    if (SkeletonAnimation* skeleton = SkeletonGraphic.Get()) skeleton->timeScale = 1.f;
  });
}

// Rage has no flag of its own: the active effect object is the state, so showing or hiding it
// elsewhere switches rage too. Without that object he is not in rage.
bool PlayerController::InRage() const {
  const GameObject* rage = MultishotEffect.Get();
  return rage != nullptr && rage->activeSelf();
}

void PlayerController::ShowHeadShot(int multi) {
  GameObject* holder = HeadShotHolder.Get();
  if (holder != nullptr) holder->SetActive(false);
  std::string text = "HEADSHOT!";
  // A single headshot shows no number; a combo of 3 reads "HEADSHOT!x3".
  if (multi >= 2) {
    text += 'x';
    text += std::to_string(multi);
  }
  GameplayController* battle = GameplayController::Instance();
  // A combo reached during rage does not extend it. The count restarts at zero here and again when
  // rage ends, so headshots made in between do not count towards the next one.
  if (multi >= kRageCombo && !InRage()) {
    if (GameObject* rage = MultishotEffect.Get()) rage->SetActive(true);
    battle->HeadshotCount(0);
    battle->StarRageCount(battle->StarRageCount() + 1);
    DataManager::Instance()->CheckQuestAndIncrease("RAGE_5", 1);
    DelayedCalls::Kill(TCountdownClearHeadShot);
    TCountdownClearHeadShot = DelayedCalls::After(this, kRageSeconds, [this] {
      TCountdownClearHeadShot = {};
      GameplayController::Instance()->HeadshotCount(0);
      if (GameObject* rage = MultishotEffect.Get()) rage->SetActive(false);
    });
  }
  battle->StarHeadShotCount(battle->StarHeadShotCount() + 1);
  // The text is set before KeepHeadShotOnScreen measures it.
  if (::Text* label = TxtHeadshot.Get()) label->SetText(text);
  if (::Text* shadow = TxtHeadshotShadow.Get()) shadow->SetText(text);
  if (holder == nullptr) return;
  holder->SetActive(true);
  KeepHeadShotOnScreen(*holder);
  // A new headshot cancels the pending hide, so each banner gets its full second.
  DelayedCalls::Kill(bannerHide_);
  bannerHide_ = DelayedCalls::After(this, kBannerSeconds, [this] {
    bannerHide_ = {};
    if (GameObject* banner = HeadShotHolder.Get()) banner->SetActive(false);
  });
}

// The banner is centred above the hero, a little to his right; should a long combo text run
// off the left edge of a narrow screen, the banner moves right just enough to stay in.
void PlayerController::KeepHeadShotOnScreen(GameObject& holder) {
  auto* rect = holder.GetComponent<RectTransform>();
  const ::Text* label = TxtHeadshot.Get();
  if (rect == nullptr || label == nullptr) return;
  Vec2 text;
  if (!label->PreferredSize(text)) return;
  constexpr float kMargin = 16.f;
  // The banner's resting centre, measured from the parent's left edge.
  const float centre = rect->ParentRect().width * rect->anchorMin().x;
  // In a parent 400 wide with the anchor at 0.25 the centre is 100. A text 240 wide needs 16 + 120
  // - 100 = 36 to the right; one 150 wide gives -9, which becomes 0, so short texts stay put. The
  // height is kept.
  rect->SetAnchoredPosition({std::max(0.f, kMargin + text.x * 0.5f - centre), rect->anchoredPosition().y});
}
