#pragma once
// On an effect template: each time the object is activated it waits `delay` seconds (scaled
// time) and goes back to the pool.
#include "platform/core/Component.h"

class AutoDeActiveAfterDelay : public Component {
 public:
  float delay = 1.0f;
  void OnEnable() override;

 private:
  Routine IDespawn();
};
