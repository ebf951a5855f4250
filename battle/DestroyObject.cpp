/*
 * Hands its object back to the shared pool on touching ground, ready for reuse.
 */
#include "battle/DestroyObject.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "tools/SmartPool.h"

void DestroyObject::OnTriggerEnter2D(Collider2D* other) {
  if (other == nullptr || other->tag() != "Ground") return;
  SmartPool::Instance()->Despawn(gameObject());
}
