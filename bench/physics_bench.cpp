// The physics half of a heavy battle: 40 skeletons of 30 bone-following colliders moved
// every frame, 10 ragdolls of 10 hinged bodies falling and tumbling, and kinematic shots
// flying through the skeletons. Prints the time of each physics step (world sync, Box2D
// step, transform write-back and contact delivery) and of moving the bones.
//
// Variants of the bone colliders:
//   bodies   each bone follower has its own kinematic body (moved by its transform)
//   shapes   bone colliders are shapes of one kinematic body per skeleton (rebuilt as they move)
//   triggers like `bodies`, with trigger colliders
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sys/Clock.h"

namespace {
constexpr int kSkeletons = 40;
constexpr int kBones = 30;
constexpr int kRagdolls = 10;
constexpr int kRagdollBodies = 10;
constexpr int kShots = 10;
constexpr int kFrames = 1800;  // 30 s at 60 frames a second
constexpr float kStep = 0.02f;

using Clock_ = std::chrono::steady_clock;

double Ms(Clock_::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class HitCounter : public Component {
 public:
  int hits = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++hits; }
};

struct Skeleton {
  GameObject* root;
  std::vector<Transform*> bones;
};

enum class Variant { Bodies, Shapes, Triggers };

Skeleton MakeSkeleton(int index, Variant variant) {
  Skeleton s;
  s.root = GameObject::Create("skeleton" + std::to_string(index));
  s.root->transform()->SetPosition({static_cast<float>(index % 10) * 3.0f, static_cast<float>(index / 10) * 4.0f});
  if (index % 2 == 1) s.root->transform()->SetLocalScale({-1, 1});  // half of them face left
  if (variant == Variant::Shapes) s.root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  std::vector<Collider2D*> colliders;
  for (int b = 0; b < kBones; ++b) {
    GameObject* bone = GameObject::Create("bone" + std::to_string(b), s.root->transform());
    bone->tag = b == 0 ? "EnemyHead" : "Enemy";
    bone->transform()->SetLocalPosition({static_cast<float>(b % 5) * 0.3f - 0.6f, static_cast<float>(b / 5) * 0.35f});
    if (variant != Variant::Shapes) bone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = bone->AddComponent<BoxCollider2D>();
    box->SetSize({0.28f, 0.1f});
    box->SetOffset({0.14f, 0});
    box->SetTrigger(variant == Variant::Triggers);
    colliders.push_back(box);
    s.bones.push_back(bone->transform());
  }
  // A skeleton's own colliders never meet each other.
  for (size_t i = 0; i < colliders.size(); ++i) {
    for (size_t j = i + 1; j < colliders.size(); ++j) Physics2D::IgnoreCollision(colliders[i], colliders[j]);
  }
  return s;
}

void MakeRagdoll(int index) {
  const Vec2 origin{static_cast<float>(index) * 3.0f, 20.0f};
  Rigidbody2D* previous = nullptr;
  float mass = 20;
  std::vector<Collider2D*> colliders;
  for (int i = 0; i < kRagdollBodies; ++i) {
    GameObject* part = GameObject::Create("part" + std::to_string(i));
    part->layer = 9;
    part->transform()->SetPosition(origin + Vec2{static_cast<float>(i) * 0.3f, 0});
    auto* rb = part->AddComponent<Rigidbody2D>();
    rb->SetMass(mass);
    mass *= 0.4f;
    auto* box = part->AddComponent<BoxCollider2D>();
    box->SetSize({0.3f, 0.125f});
    box->SetOffset({0.15f, 0});
    colliders.push_back(box);
    if (previous != nullptr) {
      auto* joint = part->AddComponent<HingeJoint2D>();
      joint->SetConnectedBody(previous);
      joint->SetUseLimits(true);
      joint->SetLimits({-20, 20});
    }
    rb->AddForce({static_cast<float>(index - 5) * 10.0f, 45});
    previous = rb;
  }
  for (size_t i = 0; i < colliders.size(); ++i) {
    for (size_t j = i + 1; j < colliders.size(); ++j) Physics2D::IgnoreCollision(colliders[i], colliders[j]);
  }
}

struct Figures {
  std::vector<double> steps;
  std::vector<double> moves;
  int hits = 0;
  double unload = 0;
};

Figures Run(Variant variant) {
  Clock::UseVirtual(1767225600000);
  Engine::Init();
  Engine::SetRenderEnabled(false);
  SceneManager::Register("Bench", [] {});
  SceneManager::LoadSceneNow("Bench");
  PhysicsSystem::Init();
  // Skeletons and the floor stay out of the ragdolls' way (layers 8 and 9).
  Physics2D::IgnoreLayerCollision(8, 9);

  GameObject* ground = GameObject::Create("ground");
  ground->tag = "Ground";
  ground->transform()->SetPosition({15, -2});
  ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});

  std::vector<Skeleton> skeletons;
  for (int i = 0; i < kSkeletons; ++i) {
    skeletons.push_back(MakeSkeleton(i, variant));
    for (Transform* bone : skeletons.back().bones) bone->gameObject()->layer = 8;
  }
  for (int i = 0; i < kRagdolls; ++i) MakeRagdoll(i);
  std::vector<HitCounter*> counters;
  std::vector<Rigidbody2D*> shots;
  for (int i = 0; i < kShots; ++i) {
    GameObject* shot = GameObject::Create("spear" + std::to_string(i));
    shot->transform()->SetPosition({-3, static_cast<float>(i % 4) * 4.0f + 0.8f});
    auto* rb = shot->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* poly = shot->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, {{-0.6f, -0.04f}, {0.45f, -0.04f}, {0.6f, 0}, {0.45f, 0.04f}, {-0.6f, 0.04f}});
    poly->SetTrigger(true);
    rb->SetVelocity({12.0f + static_cast<float>(i), 0});
    counters.push_back(shot->AddComponent<HitCounter>());
    shots.push_back(rb);
  }

  Figures f;
  double accumulator = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    // The animation's part: every bone turns and shifts a little, every frame.
    const auto m0 = Clock_::now();
    for (size_t s = 0; s < skeletons.size(); ++s) {
      Skeleton& sk = skeletons[s];
      for (size_t b = 0; b < sk.bones.size(); ++b) {
        const float phase = t * 3.0f + static_cast<float>(b) * 0.4f + static_cast<float>(s);
        Transform* bone = sk.bones[b];
        bone->SetLocalRotation(std::sin(phase) * 25.0f);
        bone->SetLocalPosition({static_cast<float>(b % 5) * 0.3f - 0.6f + std::sin(phase) * 0.05f,
                                static_cast<float>(b / 5) * 0.35f + std::cos(phase) * 0.05f});
      }
    }
    f.moves.push_back(Ms(Clock_::now() - m0));
    accumulator += 1.0 / 60.0;
    while (accumulator >= kStep - 1e-7) {
      accumulator -= kStep;
      const auto s0 = Clock_::now();
      PhysicsSystem::Step(kStep);
      f.steps.push_back(Ms(Clock_::now() - s0));
    }
    // Shots that crossed the field start again.
    for (Rigidbody2D* rb : shots) {
      if (rb->position().x > 32) rb->SetPosition({-3, rb->position().y});
    }
  }
  for (HitCounter* c : counters) f.hits += c->hits;
  const auto u0 = Clock_::now();
  Engine::Shutdown();  // the scene goes while the world runs, as a scene switch does
  f.unload = Ms(Clock_::now() - u0);
  PhysicsSystem::Shutdown();
  return f;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

double Mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

void Report(const char* name, const Figures& f) {
  std::printf("%-9s physics step ms: mean %.3f  p50 %.3f  p95 %.3f  p99 %.3f  max %.3f  (%zu steps)\n", name, Mean(f.steps),
              Percentile(f.steps, 0.5), Percentile(f.steps, 0.95), Percentile(f.steps, 0.99), Percentile(f.steps, 1.0),
              f.steps.size());
  std::printf("%-9s bone moves ms:   mean %.3f  p95 %.3f   shot hits %d   scene unload %.1f ms\n", name, Mean(f.moves),
              Percentile(f.moves, 0.95), f.hits, f.unload);
}
}  // namespace

int main(int argc, char** argv) {
  std::printf("physics bench: %d skeletons x %d bone colliders moved every frame, %d ragdolls x %d hinged bodies, %d kinematic shots\n",
              kSkeletons, kBones, kRagdolls, kRagdollBodies, kShots);
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  Report("bodies", Run(Variant::Bodies));
  if (quick) return 0;
  Report("shapes", Run(Variant::Shapes));
  Report("triggers", Run(Variant::Triggers));
  return 0;
}
