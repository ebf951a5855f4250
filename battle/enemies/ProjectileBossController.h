#pragma once
// The boss's ice shot: it freezes the hero when it reaches his body, or breaks on his
// weapon with an impact and a sound; it leaves the play area like every shot.
#include "battle/PlayBounds.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Vec2.h"

class CircleCollider2D;
class Collider2D;
class Rigidbody2D;

class ProjectileBossController : public Component {
 public:
  static constexpr double kImpactSeconds = 2.0;

  Ref<CircleCollider2D> col2d;
  bool attacked = false;  // it froze the hero already
  Ref<Rigidbody2D> rg2d;
  bool colPlayerWp = false;
  Vec2 colPoint;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void VisitRefs(RefVisitor& v) override {
    v(col2d);
    v(rg2d);
  }

 private:
  PlayBounds bounds_;  // xTop, xBot, yTop, yBot
  bool boundsKnown_ = false;
};
