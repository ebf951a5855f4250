#include "services/CloneableObject.h"

#include "equipment/InventoryController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Log.h"
#include "tools/SmartPool.h"
#include "ui/UIController.h"

void CloneableObject::Awake() {
  SpriteRenderer = GetComponent<::SpriteRenderer>();
  PolygonCollider = GetComponent<::PolygonCollider2D>();
  Rigidbody = GetComponent<::Rigidbody2D>();
  gameObject()->SetActive(false);

  // The battlefield's edges, from the equipment screen's markers.
  const UIController* screens = UIController::Existing();
  const InventoryController* inventory = screens != nullptr ? screens->InventoryController.Get() : nullptr;
  if (inventory != nullptr && inventory->TransformTop && inventory->TransformBot && inventory->TransformLeft &&
      inventory->TransformRight) {
    yTop = inventory->TransformTop->position().y;
    yBot = inventory->TransformBot->position().y;
    xTop = inventory->TransformRight->position().x;
    xBot = inventory->TransformLeft->position().x;
  } else {
    // Without the markers, the battle view's own edges, so debris still comes back.
    Log::Warning("Debris: no play-area markers in the scene; using the battle view's edges");
    const Vec2 half = InventoryController::BattleViewHalfExtent();
    yTop = half.y;
    yBot = -half.y;
    xTop = half.x;
    xBot = -half.x;
  }
}

void CloneableObject::Update() {
  transform()->SetRotation(transform()->rotation() - rollSpeed * Time::deltaTime());
  const Vec2 at = transform()->position();
  if (at.y <= yTop && at.y >= yBot && at.x <= xTop && at.x >= xBot) return;
  // Whatever rode on it (an effect, a stuck shot) goes; the debris itself is kept.
  for (int i = transform()->childCount() - 1; i >= 0; --i) {
    GameObject* child = transform()->GetChild(i)->gameObject();
    child->transform()->SetParent(nullptr);
    Object::Destroy(child);
  }
  gameObject()->SetActive(false);
  SmartPool::Instance()->Despawn(gameObject());
}

Rigidbody2D* CloneableObject::Spawn(std::shared_ptr<Sprite> sprite, Vec2 position, float rotation, Vec2 scale,
                                    float speed) {
  rollSpeed = speed;
  SetSprite(std::move(sprite));
  transform()->SetPosition(position);
  transform()->SetRotation(rotation);
  transform()->SetLocalScale(scale);
  if (Rigidbody2D* body = Rigidbody.Get()) {
    // A copy back from the pool starts at rest: its last flight's speed is not this one's.
    body->SetVelocity({});
    body->SetAngularVelocity(0);
  }
  gameObject()->SetActive(true);
  return Rigidbody.Get();
}

void CloneableObject::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (::SpriteRenderer* renderer = SpriteRenderer.Get()) renderer->sprite = std::move(sprite);
}
