/*
 * Looks up the particle system once, then polls it every frame and deactivates the target when the
 * system is no longer alive.
 */
#include "tools/AutoDeactiveParticle.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

void AutoDeactiveParticle::Start() { ps = GetComponent<ParticleSystem>(); }

void AutoDeactiveParticle::Update() {
  ParticleSystem* system = ps.Get();
  if (system == nullptr || system->IsAlive()) return;
  Transform* parent = transform()->parent();
  // With the flag set but no parent, the object itself is the target.
  GameObject* target = isGotParrent && parent != nullptr ? parent->gameObject() : gameObject();
  target->SetActive(false);
}
