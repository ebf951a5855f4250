#pragma once
// An engine loop with the physics world, for the anim pieces that make bodies.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/platform_anim/DollData.h"
#include "tests/support/EngineLoop.h"

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() {
    PhysicsSystem::Init();
    Physics2D::ResetSettings();
  }
  ~PhysicsScene() override { PhysicsSystem::Shutdown(); }

  // One frame of exactly one fixed step.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) loop.Frame(0.02);
  }

  SkeletonAnimation* Doll(const char* name, Vec2 at, const char* animation = "") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->animationName = animation;
    s->SetSkeletonData(data);
    return s;
  }

  EngineLoop loop;
  std::shared_ptr<SkeletonData> data = MakeDoll();
};
