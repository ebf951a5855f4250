#pragma once
// Like AutoDespawnParticle, but the finished effect (or its parent) is only deactivated.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ParticleSystem;

class AutoDeactiveParticle : public Component {
 public:
  Ref<ParticleSystem> ps;
  bool isGotParrent = false;

  void Start() override;
  void Update() override;
};
