#pragma once
// One slot of the spawner, a child object of it placed by the scene: near the hero or far.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class EnemyController;

class SpawnPoint : public Component {
 public:
  bool haveEnemy = false;  // occupied by a soldier, a miniboss or the boss
  bool isNear = false;
  Ref<EnemyController> ec;

  void Clear() {
    ec = nullptr;
    haveEnemy = false;
  }

  // The object the spawner made under a slot that holds `spawned` (the template's root);
  // the object itself when it is under no slot.
  static GameObject* RootOf(const Component& spawned);

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
