/*
 * Takes a thrown weapon from its creation through flight to what it hits. Create gives it the look
 * and collider of the current weapon, Shoot sets it moving, and FixedUpdate turns it along its
 * path and deals with leaving the play bounds. OnTriggerEnter2D then sorts contacts by collider
 * tag and hands most of them to a Hit method. EffectType, set after creation, and aimTime, taken
 * at creation, shape the damage and whether the weapon sticks, glances off or flies on. Both
 * endings remove the collider, and tec with isCollisionWithEC keeps one soldier from being
 * resolved twice.
 */
#include "battle/ProjectileController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "battle/Angle.h"
#include "battle/BattleEffects.h"
#include "battle/HitText.h"
#include "battle/PlayBounds.h"
#include "battle/PlayerController.h"
#include "battle/Shooter.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/MinibossController.h"
#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/physics/AlphaMask.h"
#include "platform/physics/OutlineOptions.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "tools/SmartPool.h"

namespace {
// The plain spear: what an unarmed hero throws, so his shots still land.
constexpr const char* kUnarmedSprite = "eq22";
constexpr Color kArmourText{0.15686275f, 0.8156863f, 1.f, 1.f};

// Positive degrees turn anticlockwise, so (0, 1) turned by 90 becomes (-1, 0).
Vec2 Turned(Vec2 v, float degrees) {
  const float r = degrees * Angle::kPi / 180.f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// One hull per weapon look, traced once: every shot of a battle throws the same weapon.
const std::vector<Vec2>& HullOf(const std::shared_ptr<Sprite>& look) {
  // Keyed by sprite name, so two looks sharing a name would share a hull. The entries outlive the
  // battle, and map references stay valid as others are added.
  static std::map<std::string, std::vector<Vec2>> hulls;
  auto it = hulls.find(look->name());
  if (it != hulls.end()) return it->second;
  const IntRect rect = look->rect();
  const Texture* texture = look->texture().get();
  // Mask coordinates start at the sprite's own corner, so its offset in the texture is added back.
  // Without a texture every pixel reads as empty.
  const AlphaMask mask = AlphaMask::FromSampler(
      rect.w, rect.h, [&](int x, int y) { return texture != nullptr ? texture->AlphaAt(rect.x + x, rect.y + y) : 0; });
  OutlineOptions options;
  options.pixelsPerUnit = look->pixelsPerUnit();
  options.pivot = look->pivot();
  // A throwaway collider, used only for its fitting; its points are copied into the map.
  PolygonCollider2D probe;
  probe.FitHullToAlphaMask(mask, options);
  return hulls.emplace(look->name(), probe.points()).first->second;
}
}  // namespace

Rigidbody2D* ProjectileController::body() const { return rg2d.Get(); }
EnemyController* ProjectileController::LastSoldier() const { return tec.Get(); }

void ProjectileController::Awake() { Create(); }

// Runs for every new projectile and for the copy a bounce makes.
void ProjectileController::Create() {
  rg2d = GetComponent<Rigidbody2D>();
  Shooter* shooter = Shooter::Instance();
  // The charge is fixed here, so aiming the next shot cannot change the damage of this one. Any
  // fraction is dropped.
  aimTime = static_cast<int>(shooter->aimTime);
  GamePlayResource* resource = GamePlayResource::Instance();
  const std::string& weapon = PlayerController::Instance()->CurrentWeaponStr;
  std::shared_ptr<Sprite> look;
  if (resource->EquipmentSpriteLoader) {
    look = resource->EquipmentSpriteLoader->GetSprite(weapon);
    // Covers an empty weapon name as well as one the loader does not know.
    if (look == nullptr) look = resource->EquipmentSpriteLoader->GetSprite(kUnarmedSprite);
  }
  if (!sprite) sprite = GetComponent<SpriteRenderer>();
  if (SpriteRenderer* renderer = sprite.Get()) renderer->sprite = look;
  FitCollider(look);
  // Wipes the effect, so GenerateSKillEffect has to come after creation, as InstantiateWeapon does
  // it.
  EffectType = ProjectileEffectType::None;
  if (PolygonCollider2D* collider = col2d.Get()) {
    const Bounds box = collider->bounds();
    if (GameObject* charge = maxForceEffect.Get()) {
      // Shown at exactly the full number of charge steps, not at lesser ones.
      charge->SetActive(shooter->aimTime == Shooter::kChargeSteps);
      // Needs the collider already fitted, since the charge sits at the far corner of its box and
      // the trail at the near one.
      OntoAxis(charge, box.max());
    }
    OntoAxis(trailEffect.Get(), box.min());
  }
  bounds_ = PlayBounds::Read();
}

void ProjectileController::FitCollider(const std::shared_ptr<Sprite>& look) {
  // A copy keeps the collider it was copied with.
  PolygonCollider2D* collider = col2d.Get();
  // Looks for a collider already on the object before adding one, so a copy does not end up with
  // two.
  if (collider == nullptr) collider = GetComponent<PolygonCollider2D>();
  if (collider == nullptr) collider = gameObject()->AddComponent<PolygonCollider2D>();
  if (look != nullptr) {
    const std::vector<Vec2>& hull = HullOf(look);
    // Fewer than three points enclose no area; the collider then keeps the shape it had.
    if (hull.size() >= 3) collider->SetPoints(hull);
  }
  // As a trigger it reports contacts to OnTriggerEnter2D without being pushed by what it meets.
  collider->SetTrigger(true);
  col2d = collider;
}

// Puts a child level with a world corner but on the weapon's long axis. The engine converts the
// corner to local space, then the sideways part is dropped: (0.8, 0.3) becomes (0.8, 0).
void ProjectileController::OntoAxis(GameObject* child, Vec2 worldCorner) {
  if (child == nullptr) return;
  child->transform()->SetPosition(worldCorner);
  const Vec2 local = child->transform()->localPosition();
  child->transform()->SetLocalPosition({local.x, 0.f});
  child->transform()->SetLocalZ(0.f);
}

// Strips what a pooled weapon still carries from its last use, such as effects, and spares
// "RaycastPoint". A single child is left alone.
void ProjectileController::OnSpawn() {
  if (transform()->childCount() <= 1) return;
  // Held in a local list so that destroying children cannot disturb the loop.
  const std::vector<Transform*> children = transform()->children();
  for (Transform* child : children)
    if (child->gameObject()->name != "RaycastPoint") Object::Destroy(child->gameObject());
}

void ProjectileController::Shoot(Vec2 velocity) {
  Rigidbody2D* b = rg2d.Get();
  if (b == nullptr) return;
  // Made dynamic before it gets its speed, so that the physics step moves it.
  b->SetBodyType(RigidbodyType2D::Dynamic);
  b->SetVelocity(velocity);
}

// Bounce, Double and Multi have no template here: they set EffectType and return without a visual.
void ProjectileController::GenerateSKillEffect(ProjectileEffectType effect) {
  EffectType = effect;
  GamePlayResource* resource = GamePlayResource::Instance();
  const Template* look = ElementTemplate(resource->FreezeEffect, resource->FireEffect, resource->LightningEffect);
  if (look == nullptr) return;
  const PolygonCollider2D* collider = col2d.Get();
  const Vec2 corner = collider != nullptr ? collider->bounds().max() : transform()->position();
  GameObject* effectObject = SmartPool::Instance()->Spawn(*look, corner, 0.f);
  if (effectObject == nullptr) return;
  skillEffect = effectObject;
  // The world position is kept on parenting, then the effect is brought onto the long axis in the
  // same way as OntoAxis does.
  effectObject->transform()->SetParent(transform(), true);
  const Vec2 local = effectObject->transform()->localPosition();
  effectObject->transform()->SetLocalPosition({local.x, 0.f});
  effectObject->transform()->SetLocalZ(0.f);
}

// Each charge step is worth 20 percent of Damage. With Damage 50, three steps give 30 and five
// give the full 50. Parts other than "Enemy" are multiplied by kPartFactor.
float ProjectileController::CalculateDamageToEnemy(const std::string& part) const {
  const float factor = part == "Enemy" ? 1.f : kPartFactor;
  return factor * static_cast<float>(PlayerController::Instance()->Damage) * (static_cast<float>(aimTime) * 20.f) / 100.f;
}

// A tenth of Damage per charge step, half of a body hit: Damage 50 at five steps gives 25.
int ProjectileController::ElementDamage() const {
  return Constants::ToInt(0.1f * static_cast<float>(aimTime) * static_cast<float>(PlayerController::Instance()->Damage));
}

bool ProjectileController::IsElement() const {
  return EffectType == ProjectileEffectType::Freeze || EffectType == ProjectileEffectType::Fire ||
         EffectType == ProjectileEffectType::Lightning;
}

// Null stands for an effect with no elemental look, so the caller can pass any effect type.
const Template* ProjectileController::ElementTemplate(const Template* freeze, const Template* fire,
                                                      const Template* lightning) const {
  switch (EffectType) {
    case ProjectileEffectType::Freeze: return freeze;
    case ProjectileEffectType::Fire: return fire;
    case ProjectileEffectType::Lightning: return lightning;
    default: return nullptr;
  }
}

void ProjectileController::SpawnBlast(Vec2 point) {
  GamePlayResource* resource = GamePlayResource::Instance();
  BattleEffects::Something(ElementTemplate(resource->FreezeBlast, resource->FireBlast, resource->LightningBlast), point,
                           transform()->rotation(), kBlastSeconds);
}

void ProjectileController::DestroyObject() { StartRoutine(IDestroyObject()); }

// A weapon that meets the ground goes back to the pool after a delay, while one that leaves the
// bounds is destroyed in FixedUpdate.
Routine ProjectileController::IDestroyObject() {
  co_await WaitSeconds(kGroundSeconds);
  SmartPool::Instance()->Despawn(gameObject());
}

// ---------------------------------------------------------------- flight

void ProjectileController::FixedUpdate() {
  Rigidbody2D* b = rg2d.Get();
  // Once Embed has removed the body there is no velocity to follow, so the weapon keeps the angle
  // of its hit.
  if (b != nullptr && isShooting) transform()->SetRotation(Angle::CalculateAngle(b->velocity()) + 90.f);
  if (!bounds_.Outside(transform()->position())) return;
  // Outside the bounds a bounce comes first. The copy it makes starts outside as well, so isClone
  // spares it for one step; if it is still outside on the next, it is destroyed.
  if (bouncing) {
    Bounce();
  } else if (isClone) {
    isClone = false;
  } else {
    Object::Destroy(gameObject());
  }
}

// Splits the weapon in two, both sent back towards where it came from.
void ProjectileController::Bounce() {
  // Forgetting the last soldier lets the returning weapon hit him again.
  tec = nullptr;
  isCollisionWithEC = false;
  // Cleared before the copy is made, so neither of the two can bounce a second time.
  bouncing = false;
  GameObject* copy = GameObject::Instantiate(gameObject(), transform()->position(), transform()->rotation(),
                                             transform()->parent());
  ProjectileController* clone = copy != nullptr ? copy->GetComponent<ProjectileController>() : nullptr;
  if (Rigidbody2D* b = rg2d.Get(); b != nullptr && clone != nullptr) {
    // Read before either velocity is changed, so both weapons start from the same reversed
    // direction.
    const Vec2 back = -b->velocity();
    // The copy is turned by at least 2 degrees, while the original may lean to either side, which
    // spreads the pair apart.
    if (Rigidbody2D* cloneBody = clone->body()) cloneBody->SetVelocity(Turned(back, static_cast<float>(Random::Range(2, 10))));
    b->SetVelocity(Turned(back, static_cast<float>(Random::Range(-5, 5))));
  }
  if (clone != nullptr) clone->isClone = true;
  BattleEffects::Spark(transform()->position(), transform()->rotation());
}

// ---------------------------------------------------------------- contacts

void ProjectileController::EffectsOff() {
  if (GameObject* charge = maxForceEffect.Get()) charge->SetActive(false);
  if (GameObject* trail = trailEffect.Get()) trail->SetActive(false);
}

void ProjectileController::Impact(Vec2 point, float rotation) {
  const Template* impact = GamePlayResource::Instance()->Boss1ShieldBImpact;
  if (impact == nullptr) return;
  // Parented to the weapon, so the effect moves along with it as it sticks or glances off.
  if (GameObject* effect = SmartPool::Instance()->Spawn(*impact, point, rotation))
    effect->transform()->SetParent(transform(), true);
}

// Takes the weapon out of the physics. OnTriggerEnter2D and FixedUpdate both test for a missing
// body.
void ProjectileController::RemoveBodyAndCollider() {
  if (Rigidbody2D* b = rg2d.Get()) Object::Destroy(b);
  if (PolygonCollider2D* collider = col2d.Get()) Object::Destroy(collider);
}

// Sticks the weapon into what it hit. Velocity is passed in because the body is removed here, and
// callers still need it for the damage calls.
void ProjectileController::Embed(Collider2D* hit, Vec2 velocity) {
  EffectsOff();
  transform()->SetParent(hit->transform(), true);
  // Sinks it along its flight: with a shift of 0.5, a velocity of (3, 4) moves it by (0.3, 0.4).
  transform()->SetPosition(transform()->position() + velocity.Normalized() * GamePlayResource::Instance()->shiftProjectile);
  gameObject()->tag = "Untagged";
  RemoveBodyAndCollider();
}

// Drops the collider but keeps the body, so the weapon falls away without hitting anything more.
// It goes back at speed 1: (6, 8) becomes (-0.6, -0.8).
void ProjectileController::GlanceOff() {
  gameObject()->tag = "Untagged";
  if (PolygonCollider2D* collider = col2d.Get()) Object::Destroy(collider);
  if (Rigidbody2D* b = rg2d.Get()) b->SetVelocity(-b->velocity().Normalized());
}

void ProjectileController::ElementObjectsOff() {
  // Freeze and Fire keep their visuals because they are not embedded by a body hit. Without a
  // skillEffect nothing is switched off here, the trail included.
  if (skillEffect && EffectType != ProjectileEffectType::Freeze && EffectType != ProjectileEffectType::Fire) {
    EffectsOff();
    skillEffect->SetActive(false);
  }
}

void ProjectileController::OnTriggerEnter2D(Collider2D* other) {
  GameObject* hitObject = other->gameObject();
  // The collider may sit on a child part, so the owner is looked up through the parents. Any of
  // the three can be null.
  EnemyController* soldier = hitObject->GetComponentInParent<EnemyController>(true);
  BossController* boss = hitObject->GetComponentInParent<BossController>(true);
  MinibossController* miniboss = hitObject->GetComponentInParent<MinibossController>(true);
  const std::string& tag = other->tag();

  // Set by HitShield when the shield was too weak. This must stand before the once-per-soldier
  // check, which would return for the soldier behind the shield, as his shield has already been
  // counted.
  if (IsPierce_ && soldier != nullptr) {
    EffectsOff();
    transform()->SetParent(other->transform(), true);
    if (Rigidbody2D* b = rg2d.Get())
      transform()->SetPosition(transform()->position() +
                               b->velocity().Normalized() * (GamePlayResource::Instance()->shiftProjectile / kPierceSink));
    SoundController::Instance()->PlaySound("damage");
    RemoveBodyAndCollider();
  }
  // A different soldier reopens the contact, so a weapon flying on can hurt one after another.
  if (soldier != nullptr && tec.Get() != soldier) {
    tec = soldier;
    isCollisionWithEC = false;
  }
  // Each soldier is resolved once per flight.
  if (tec.Get() == soldier && isCollisionWithEC &&
      (tag == "EnemyLeg" || tag == "Enemy" || tag == "EnemyHead" || tag == "EnemyShield"))
    return;
  isCollisionWithEC = true;
  Rigidbody2D* b = rg2d.Get();
  // A weapon that already sticks has no body, and later contacts end here.
  if (b == nullptr) return;
  // Copied now, because Embed removes the body and GlanceOff changes its speed.
  const Vec2 velocity = b->velocity();
  // A dead soldier does not stop the weapon; it passes through him.
  if (soldier != nullptr && soldier->dead) return;

  // The nearest point on the collider's box rather than on its exact outline, used to place
  // effects.
  const Vec2 point = other->bounds().ClosestPoint(transform()->position());
  const float rotation = transform()->rotation();
  if (tag == "Enemy" || tag == "EnemyLeg") {
    HitBody(other, soldier, point, velocity, rotation);
  } else if (tag == "EnemyHead") {
    HitHead(other, soldier, point, velocity, rotation);
  } else if (tag == "EnemyShield") {
    HitShield(soldier, point, velocity, rotation);
  } else if (tag == "EnemyGround") {
    EffectsOff();
    // Ends a pending bounce, so the weapon no longer splits when it leaves the bounds.
    bouncing = false;
    // A weapon that has made a headshot flies on here instead of being thrown back.
    if (!didHeadshot) {
      GlanceOff();
      BattleEffects::Spark(point, rotation);
    }
  } else if (tag == "EnemyBody") {
    EffectsOff();
    transform()->SetParent(other->transform(), true);
    gameObject()->tag = "Untagged";
    // This tag shows the hurt reaction and holds the weapon, but deals no damage.
    if (soldier != nullptr) soldier->ShowHurt();
    RemoveBodyAndCollider();
  } else if (tag == "Ground") {
    DestroyObject();
  } else if (tag == "Boss" || tag == "BossLeg" || tag == "BossHead" || tag == "BossCircle" || tag == "BossShield" ||
             tag == "IceShield") {
    HitBoss(other, boss, point, velocity, rotation);
  } else if (tag == "MBossHead" || tag == "MBoss" || tag == "MBossLeg") {
    HitMiniboss(other, miniboss, point, velocity, rotation);
  }
}

// What a hit on a soldier's body, legs or head does first.
void ProjectileController::BodyOrHeadHit(EnemyController* soldier, Vec2 point) {
  soldier->ShowHurt();
  soldier->HitCount += 1;
  ElementObjectsOff();
  SpawnBlast(point);
}

// Takes one of three ways: elements deal their own damage and skip the armour code here, armour
// absorbs the flat damage, and otherwise the charged damage goes to the soldier.
void ProjectileController::HitBody(Collider2D* hit, EnemyController* soldier, Vec2 point, Vec2 velocity,
                                   float rotation) {
  if (soldier == nullptr) return;
  BodyOrHeadHit(soldier, point);
  const int damage = PlayerController::Instance()->Damage;
  if (IsElement()) {
    // Lightning stays in the body, while Freeze and Fire fly on.
    if (EffectType == ProjectileEffectType::Lightning) Embed(hit, velocity);
    soldier->SkillDamage(EffectType, "Enemy", ElementDamage());
    return;
  }
  if (soldier->armorBlockCount > 0) {
    const Transform* at = soldier->HPTextShow.Get();
    const Vec2 base = at != nullptr ? at->position() : soldier->transform()->position();
    const Vec2 offset{Random::Range(-0.5f, 0.5f), Random::Range(-0.25f, 0.25f)};
    // Shows what the armour really absorbs: 30 damage against 12 armour shows 12.
    GamePlayResource::Instance()->SpawnHpText(HitText(std::min(damage, soldier->armorBlockCount)),
                                              kArmourText, {1, 1}, base + offset);
    // Armour meets the flat damage: the charge does not count against it.
    soldier->armorBlockCount -= damage;
    soldier->HPDefCheck();
    const bool overflow = soldier->armorBlockCount < 0;
    // The rest goes through to the soldier: 12 armour less 30 damage leaves -18, so he takes 18.
    // Armour brought to exactly zero lets nothing through.
    if (overflow) soldier->DealDamage(-soldier->armorBlockCount, nullptr, "head", velocity);
    if (EffectType != ProjectileEffectType::Bounce) {
      // The weapon sticks if it broke through the armour; otherwise it glances off.
      if (overflow || didHeadshot) {
        Embed(hit, velocity);
        BattleEffects::Blood(point, rotation);
      } else {
        EffectsOff();
        GlanceOff();
      }
    }
    BattleEffects::Spark(point, rotation);
    return;
  }
  SoundController::Instance()->PlaySound("damage");
  // A bouncing weapon flies on through every soldier it meets.
  if (EffectType != ProjectileEffectType::Bounce) Embed(hit, velocity);
  BattleEffects::Blood(point, rotation);
  // The tag decides the factor: "Enemy" takes the full amount, "EnemyLeg" the kPartFactor share.
  soldier->DealDamage(Constants::ToInt(CalculateDamageToEnemy(hit->tag())), this, hit->gameObject()->name, velocity);
}

// Usually ends in HeadShot; a helmet can still throw the weapon back afterwards.
void ProjectileController::HitHead(Collider2D* hit, EnemyController* soldier, Vec2 point, Vec2 velocity,
                                   float rotation) {
  if (soldier == nullptr) return;
  BodyOrHeadHit(soldier, point);
  if (soldier->dead) return;
  const int damage = PlayerController::Instance()->Damage;
  bool helmetHolds = false;
  const bool helmet = soldier->WearsHelmet();
  if (helmet) {
    // Worked out before HeadShot can change hp or the helmet. At 30 body damage, 20 hp and 15
    // helmet points make 35, so it holds; at 40 damage it does not.
    helmetHolds = EffectType != ProjectileEffectType::Freeze && EffectType != ProjectileEffectType::Fire &&
                  EffectType != ProjectileEffectType::Bounce &&
                  CalculateDamageToEnemy("Enemy") < static_cast<float>(soldier->hp + soldier->hatBlockCount);
    BattleEffects::Spark(point, rotation);
  }
  // With Damage 20, a bare-headed bomb carrier with 50 hp would keep 10 and takes the double hit.
  // With 40 hp he would be left with 0, so he gets the headshot.
  if (soldier->Kind() != ::EnemyType::bomb || soldier->hp - 2 * damage < 1 || helmet) {
    soldier->HeadShot(this, velocity, hit->transform());
  } else {
    // A bomb carrier strong enough to take it: a double hit instead of losing his head.
    SoundController::Instance()->PlaySound("damage");
    Embed(hit, velocity);
    BattleEffects::Blood(point, rotation);
    soldier->DealDamage(2 * damage, this, hit->gameObject()->name, velocity);
  }
  // Here the element's damage comes on top of the head hit, while in HitBody it replaces the
  // normal damage.
  if (IsElement()) soldier->SkillDamage(EffectType, "Enemy", ElementDamage());
  if (helmetHolds) {
    EffectsOff();
    // If the soldier died, the weapon is not thrown back even though the helmet was reckoned to
    // hold.
    if (!soldier->dead) GlanceOff();
  }
}

void ProjectileController::HitShield(EnemyController* soldier, Vec2 point, Vec2 velocity, float rotation) {
  if (soldier == nullptr) return;
  soldier->ShowHurt();
  soldier->HitCount += 1;
  const int damage = PlayerController::Instance()->Damage;
  const bool freezeOrFire = EffectType == ProjectileEffectType::Freeze || EffectType == ProjectileEffectType::Fire;
  // Judged before the shield takes damage. A shield of 10 is pierced by 15 damage, one of 15 is
  // not. The next contact in OnTriggerEnter2D reads the flag.
  IsPierce_ = soldier->shieldBlockCount < damage && !freezeOrFire && EffectType != ProjectileEffectType::Bounce;
  // Freeze and Fire act through the shield and leave the weapon flying.
  if (freezeOrFire) {
    soldier->SkillDamage(EffectType, "Shield", ElementDamage());
    return;
  }
  if (EffectType == ProjectileEffectType::Bounce) {
    // A bouncing weapon wears the shield down and keeps its course.
    if (soldier->shieldBlockCount > 0) soldier->DamageToShield(velocity, damage);
    return;
  }
  // A piercing weapon keeps its collider and speed, so it can go on to the soldier behind.
  if (IsPierce_ || didHeadshot) {
    BattleEffects::Blood(point, rotation);
  } else {
    EffectsOff();
    GlanceOff();
  }
  BattleEffects::Spark(point, rotation);
  // Lightning goes to SkillDamage even when the shield has no points left; a plain hit needs some
  // to take away.
  if (EffectType == ProjectileEffectType::Lightning) {
    soldier->SkillDamage(ProjectileEffectType::Lightning, "Shield", ElementDamage());
  } else if (soldier->shieldBlockCount > 0) {
    soldier->DamageToShield(velocity, damage);
  }
}

void ProjectileController::HitBoss(Collider2D* hit, BossController* boss, Vec2 point, Vec2 velocity, float rotation) {
  const std::string& tag = hit->tag();
  if (tag == "Boss" || tag == "BossLeg" || tag == "BossHead") {
    Embed(hit, velocity);
    BattleEffects::Blood(point, rotation);
    // No amount is passed, only the name of the part and the velocity, so charge and Damage are
    // not applied here.
    if (boss != nullptr) boss->Damage(hit->gameObject()->name, velocity);
  } else if (tag == "BossCircle") {
    // Without its shield the circle is no obstacle, and the weapon keeps flying with body and
    // collider intact.
    if (boss == nullptr || !boss->isProtectedByShield) return;
    BattleEffects::Spark(point, rotation);
    EffectsOff();
    GlanceOff();
  } else if (tag == "IceShield") {
    Impact(point, rotation);
    EffectsOff();
    GlanceOff();
  } else if (tag == "BossShield") {
    // The piece named in shieldLostName no longer blocks, nor does any piece once protection is
    // off.
    if (boss == nullptr || !boss->isProtectedByShield || hit->gameObject()->name == boss->shieldLostName) return;
    Impact(point, rotation);
    EffectsOff();
    GlanceOff();
    boss->DamageToShield(hit->gameObject()->name);
  }
}

void ProjectileController::HitMiniboss(Collider2D* hit, MinibossController* miniboss, Vec2 point, Vec2 velocity,
                                       float rotation) {
  if (miniboss == nullptr) return;
  // A fifth of Damage per charge step, so Damage 50 at five steps gives 50. Legs take as much as
  // the body; the head is told apart by the flag passed to GetDamage.
  const int damage = Constants::ToInt(0.2f * static_cast<float>(aimTime) *
                                      static_cast<float>(PlayerController::Instance()->Damage));
  if (hit->tag() == "MBossHead") {
    miniboss->GetDamage(damage, true, hit->gameObject()->name, velocity);
    BattleEffects::Blood(point, rotation);
    Impact(point, rotation);
    // Read after GetDamage, so it also catches a death caused by this very hit.
    if (miniboss->Dead) {
      // Its head rides on the weapon.
      if (SpriteRenderer* head = miniboss->HeadSr.Get()) {
        head->transform()->SetParent(transform(), true);
        // The collider is still there because a head hit does not embed the weapon; its far corner
        // gives the place for the head.
        if (const PolygonCollider2D* collider = col2d.Get()) OntoAxis(head->gameObject(), collider->bounds().max());
        head->gameObject()->SetActive(true);
      }
    }
    return;
  }
  // A dead miniboss lets the weapon through without effects or damage.
  if (miniboss->Dead) return;
  BattleEffects::Blood(point, rotation);
  Impact(point, rotation);
  Embed(hit, velocity);
  miniboss->GetDamage(damage, false, hit->gameObject()->name, velocity);
}
