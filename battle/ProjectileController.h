#pragma once
// The weapon the hero throws: a body with a trigger shaped like the equipped weapon's
// sprite. It faces its flight, leaves the play area (or turns back once at its edge when it
// bounces, leaving a copy behind), and resolves what it touches by the collider's tag: the
// soldier, miniboss or boss above that collider takes the damage worked out here, and the
// weapon embeds, glances off or flies on.
#include <string>

#include "battle/PlayBounds.h"
#include "data/enums/ProjectileEffectType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"
#include "tools/ISpawnable.h"

class BossController;
class Collider2D;
class EnemyController;
class MinibossController;
class PolygonCollider2D;
class Rigidbody2D;
class Sprite;
class Template;
class SpriteRenderer;

class ProjectileController : public Component, public ISpawnable {
 public:
  static constexpr double kGroundSeconds = 3.0;  // scaled: from touching the floor to going away
  static constexpr float kPartFactor = 0.75f;    // any part but the body
  static constexpr double kBlastSeconds = 2.0;
  static constexpr float kPierceSink = 5.f;      // a piercing shot sinks in a fifth as deep

  Ref<PolygonCollider2D> col2d;
  bool isShooting = false;
  Ref<GameObject> maxForceEffect;
  Ref<GameObject> skillEffect;
  Ref<GameObject> trailEffect;
  Ref<Transform> RaycastPoint;
  Ref<SpriteRenderer> sprite;
  ProjectileEffectType EffectType = ProjectileEffectType::None;
  int aimTime = 0;
  bool isClone = false;
  bool bouncing = false;
  bool onGround = false;
  bool didHeadshot = false;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnSpawn() override;
  void VisitRefs(RefVisitor& v) override {
    v(rg2d);
    v(col2d);
    v(maxForceEffect);
    v(skillEffect);
    v(trailEffect);
    v(RaycastPoint);
    v(sprite);
    v(tec);
  }

  // A dynamic body flying at that velocity.
  void Shoot(Vec2 velocity);
  // The effect; Freeze, Fire and Lightning also carry their element's look.
  void GenerateSKillEffect(ProjectileEffectType effect);
  // factor x Damage x aimTime x 20 / 100: the whole factor on "Enemy", three quarters elsewhere.
  float CalculateDamageToEnemy(const std::string& part) const;
  // The element's burst at a hit point (Freeze, Fire, Lightning).
  void SpawnBlast(Vec2 point);
  // 3 s later (scaled) it goes to the pool, which only deactivates it.
  void DestroyObject();

  Rigidbody2D* body() const;
  bool IsPierce() const { return IsPierce_; }
  EnemyController* LastSoldier() const;

 private:
  void Create();
  void FitCollider(const std::shared_ptr<Sprite>& look);
  void OntoAxis(GameObject* child, Vec2 worldCorner);
  void EffectsOff();
  void Embed(Collider2D* hit, Vec2 velocity);
  void GlanceOff();
  void RemoveBodyAndCollider();
  void Impact(Vec2 point, float rotation);
  void Bounce();
  void ElementObjectsOff();
  int ElementDamage() const;
  // The effect's template among (freeze, fire, lightning); null for the others.
  const Template* ElementTemplate(const Template* freeze, const Template* fire, const Template* lightning) const;
  bool IsElement() const;
  void BodyOrHeadHit(EnemyController* soldier, Vec2 point);
  void HitBody(Collider2D* hit, EnemyController* soldier, Vec2 point, Vec2 velocity, float rotation);
  void HitHead(Collider2D* hit, EnemyController* soldier, Vec2 point, Vec2 velocity, float rotation);
  void HitShield(EnemyController* soldier, Vec2 point, Vec2 velocity, float rotation);
  void HitBoss(Collider2D* hit, BossController* boss, Vec2 point, Vec2 velocity, float rotation);
  void HitMiniboss(Collider2D* hit, MinibossController* miniboss, Vec2 point, Vec2 velocity, float rotation);
  Routine IDestroyObject();

  Ref<Rigidbody2D> rg2d;
  PlayBounds bounds_;  // xTop, xBot, yTop, yBot
  Ref<EnemyController> tec;
  bool isCollisionWithEC = false;
  bool IsPierce_ = false;
};
