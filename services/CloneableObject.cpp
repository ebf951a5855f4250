#include "services/CloneableObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sys/Log.h"
#include "services/PlayArea.h"
#include "tools/SmartPool.h"

void CloneableObject::Awake() {
  SpriteRenderer = GetComponent<::SpriteRenderer>();
  PolygonCollider = GetComponent<::PolygonCollider2D>();
  Rigidbody = GetComponent<::Rigidbody2D>();
  gameObject()->SetActive(false);

  // The battlefield's edges, from the play area (the equipment screen's markers).
  Vec2 bottomLeft;
  Vec2 topRight;
  // Without the markers, the battle view's own edges, so debris still comes back.
  if (!PlayArea::EdgesOrView(bottomLeft, topRight))
    Log::Warning("Debris: no play-area markers in the scene; using the battle view's edges");
  yTop = topRight.y;
  yBot = bottomLeft.y;
  xTop = topRight.x;
  xBot = bottomLeft.x;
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
