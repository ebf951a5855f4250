/*
 * Ties the single global physics world to the engine's fixed step; whether that world exists is
 * the only running flag.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
const char* const kSystemName = "physics.step";
}

void PhysicsSystem::Init() {
  // Start keeps an existing world, so a repeated Init must drop the old one first.
  if (IsRunning()) Shutdown();
  // Must precede Start: the world's constructor reads its gravity from these settings.
  Physics2D::ResetSettings();
  PhysicsWorld::Start();
  Engine::AddSystem(FramePhase::FixedStep, kSystemName, [] { Step(Time::fixedDeltaTime); });
  PhysicsWorld::Get()->AdoptScene();
}

void PhysicsSystem::Shutdown() {
  Engine::RemoveSystem(kSystemName);
  PhysicsWorld::Stop();
}

bool PhysicsSystem::IsRunning() { return PhysicsWorld::Get() != nullptr; }

void PhysicsSystem::Step(float dt) {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->Step(dt);
}
