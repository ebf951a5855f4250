#pragma once
// Flying debris: a knocked-off helmet or shield, a dying soldier's weapon. It spins while it
// flies and goes back to the pool as soon as it leaves the battlefield on any side.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

class PolygonCollider2D;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;

class CloneableObject : public Component {
 public:
  float rollSpeed = 1500;  // degrees a second, clockwise

  void Awake() override;
  void Update() override;

  // Shows the sprite at that pose and scale, spinning at `speed`; returns the body to push.
  Rigidbody2D* Spawn(std::shared_ptr<Sprite> sprite, Vec2 position, float rotation, Vec2 scale, float speed);
  void SetSprite(std::shared_ptr<Sprite> sprite);

  // The battlefield's limits it was given (right, left, top, bottom).
  float right() const { return xTop; }
  float left() const { return xBot; }
  float top() const { return yTop; }
  float bottom() const { return yBot; }

 private:
  Ref<::SpriteRenderer> SpriteRenderer;
  Ref<::PolygonCollider2D> PolygonCollider;
  Ref<::Rigidbody2D> Rigidbody;
  float xTop = 0;
  float xBot = 0;
  float yTop = 0;
  float yBot = 0;
};
