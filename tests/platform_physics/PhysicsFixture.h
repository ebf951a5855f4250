/*
 * Tests build a scene with Body and Box, advance it through Frame or Frames, then read back
 * transforms, rigidbodies or the lines of a ContactLog. Physics is started and stopped around each
 * test object, and derived fixtures can already build bodies in their constructors. ContactLog
 * also lets a test run its own code from inside an enter callback.
 */
#pragma once
// A bare engine with the physics world running, and a component that writes down every
// contact callback it receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/EngineLoop.h"

class PhysicsTest : public ::testing::Test {
 protected:
  // The member `loop` is built before this body runs and destroyed after the destructor's body, so
  // Init and Shutdown both happen while it exists.
  PhysicsTest() { PhysicsSystem::Init(); }
  ~PhysicsTest() override { PhysicsSystem::Shutdown(); }

  // One engine frame of exactly one fixed step.
  void Frame() { loop.Frame(0.02); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  static GameObject* Body(const std::string& name, Vec2 at, RigidbodyType2D type, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    go->AddComponent<Rigidbody2D>()->SetBodyType(type);
    return go;
  }
  static BoxCollider2D* Box(GameObject* go, Vec2 size, bool trigger = false) {
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
  }

  EngineLoop loop;
};

// Records "<Kind><Phase>:<other object>:<other tag>" lines.
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  std::function<void(const Collision2D&)> onCollisionEnter;
  std::function<void(Collider2D*)> onTriggerEnter;
  // This and lastContacts are overwritten by each collision enter; stays, exits and triggers leave
  // them alone.
  Vec2 lastRelativeVelocity;
  std::vector<ContactPoint2D> lastContacts;

  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("CollisionEnter", c.collider);
    lastRelativeVelocity = c.relativeVelocity;
    lastContacts = c.contacts;
    // The line is already noted when the hook runs, so the hook can count it. Calling an empty
    // std::function would throw, hence the check.
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c.collider); }
  void OnTriggerEnter2D(Collider2D* other) override {
    Note("TriggerEnter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay2D(Collider2D* other) override { Note("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", other); }

  int Count(const std::string& prefix) const {
    int n = 0;
    // rfind from position 0 can match only at the start. A prefix may stop anywhere:
    // "TriggerEnter:b" also counts "TriggerEnter:ball:...".
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // Lines with Stay entries squeezed: "TriggerEnter:a", "TriggerStay:a" once, ...
  std::vector<std::string> Squeezed() const {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      // Only neighbours are compared, so stays of two pairs that alternate (a, b, a, b) remain
      // four lines.
      if (out.empty() || out.back() != l) out.push_back(l);
    }
    return out;
  }

 private:
  void Note(const char* what, Collider2D* other) {
    lines.push_back(std::string(what) + ":" + other->gameObject()->name + ":" + other->tag());
  }
};
