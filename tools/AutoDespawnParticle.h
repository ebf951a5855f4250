#pragma once
// On a particle effect template: once the particle system has finished (no particle left
// and no emission), the object goes back to the pool; with isGotParrent its parent does.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ParticleSystem;

class AutoDespawnParticle : public Component {
 public:
  Ref<ParticleSystem> ps;
  bool isGotParrent = false;

  void Start() override;
  void Update() override;
};
