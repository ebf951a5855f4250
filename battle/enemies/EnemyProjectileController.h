#pragma once
// What a soldier or an archer miniboss throws at the hero (arrow, bolt, spear, bomb, seed,
// mage orb, ninja star): it flies, faces its flight (a ninja star spins), leaves the play
// area, and resolves its contacts with the hero's colliders by tag, calling the hero's
// damage operations. Shots the hero's weapon knocks away count for the Resistant star.
#include "battle/PlayBounds.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"
#include "tools/ISpawnable.h"

#include <string>

class Collider2D;
class PolygonCollider2D;
class Rigidbody2D;
class Template;

class EnemyProjectileController : public Component, public ISpawnable {
 public:
  static constexpr float kNinjaSpin = 2000.f;     // degrees a second
  static constexpr double kGroundSeconds = 3.0;   // scaled, from touching the floor
  static constexpr float kLegFactor = 0.75f;
  static constexpr double kMageBlastSeconds = 0.6;

  Ref<Rigidbody2D> rg2d;
  float damage = 0.f;  // set by the shooter
  bool isMageBullet = false;
  Vec2 tempVel;   // the velocity at the last contact
  Vec2 colPoint;  // the contact point of the last contact
  bool noMoreCollision = false;  // shaken off the hero at a revive
  bool isNinjaBullet = false;

  // A copy of `source` at `at` carrying `damage`; with a `look`, that shot sprite (from the
  // equipment sprites) and a trigger the size of its rectangle around its pivot. Null (and
  // logged) when the template has no such component.
  static EnemyProjectileController* Create(const Template& source, Vec2 at, float damage, const std::string& look);

  void Awake() override { FindParts(); }
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnSpawn() override;
  void VisitRefs(RefVisitor& v) override {
    v(rg2d);
    v(col2d);
  }
  // Knocked away by the hero's weapon (not read by the game).
  bool WasDeflected() const { return isShoot; }

 private:
  void FindParts();
  void TurnBack();
  void RemoveCollider();
  void HurtHero(Collider2D* other, bool leg);
  Routine IDestroyLater();

  Ref<PolygonCollider2D> col2d;
  bool isShoot = false;
  PlayBounds bounds_;  // xTop, xBot, yTop, yBot
  bool colPlayerWp = false;
  bool boundsKnown_ = false;
};
