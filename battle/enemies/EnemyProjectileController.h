#pragma once
// An enemy soldier's shot (arrow, bolt, spear, seed, orb, star) as its shooter sets it up:
// the damage it carries, whether it is a mage's orb or a ninja's star, and its body. It
// is put away once it leaves the play area; its flight and its hits on the hero belong to
// the projectile itself.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "services/PlayArea.h"

class EnemyProjectileController : public Component {
 public:
  Ref<Rigidbody2D> rg2d;
  float damage = 0.f;
  bool isMageBullet = false;
  bool isNinjaBullet = false;

  void VisitRefs(RefVisitor& v) override { v(rg2d); }

 protected:
  void Awake() override {
    if (!rg2d) rg2d = GetComponent<Rigidbody2D>();
  }
  void Start() override {
    Vec2 bottomLeft, topRight;
    PlayArea::EdgesOrView(bottomLeft, topRight);
    xBot_ = bottomLeft.x, yBot_ = bottomLeft.y, xTop_ = topRight.x, yTop_ = topRight.y;
  }
  void FixedUpdate() override {
    const Vec2 at = transform()->position();
    if (gameObject()->isPendingDestroy()) return;
    if (at.y > yTop_ || at.y < yBot_ || at.x > xTop_ || at.x < xBot_) Object::Destroy(gameObject());
  }

 private:
  float xTop_ = 0.f, xBot_ = 0.f, yTop_ = 0.f, yBot_ = 0.f;
};
