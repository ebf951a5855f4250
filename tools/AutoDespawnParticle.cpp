/*
 * Polls the particle system found at start and returns the target to the pool when the system is
 * no longer alive.
 */
#include "tools/AutoDespawnParticle.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "tools/SmartPool.h"

void AutoDespawnParticle::Start() { ps = GetComponent<ParticleSystem>(); }

void AutoDespawnParticle::Update() {
  ParticleSystem* system = ps.Get();
  if (system == nullptr || system->IsAlive()) return;
  Transform* parent = transform()->parent();
  GameObject* target = isGotParrent && parent != nullptr ? parent->gameObject() : gameObject();
  // A target without a pool mark is merely deactivated by this call.
  SmartPool::Instance()->Despawn(target);
}
