#pragma once
// On its first frame, preloads the pooled effect folders the battle uses.
#include "platform/core/Component.h"

class InstantiteSpawPrefabs : public Component {
 public:
  void Start() override;
};
