#pragma once
// Returns its pooled object to the pool when it enters a trigger on the ground (a collider
// tagged "Ground"); other contacts do nothing.
#include "platform/core/Component.h"

class Collider2D;

class DestroyObject : public Component {
 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};
