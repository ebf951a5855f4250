/*
 * Climbs from a spawned component's object through its parents until the next parent holds a
 * SpawnPoint.
 */
#include "battle/enemies/SpawnPoint.h"

#include "platform/core/GameObject.h"

GameObject* SpawnPoint::RootOf(const Component& spawned) {
  Transform* at = spawned.transform();
  while (Transform* parent = at->parent()) {
    if (parent->gameObject()->GetComponent<SpawnPoint>() != nullptr) break;
    at = parent;
  }
  return at->gameObject();
}
