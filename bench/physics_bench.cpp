// The physics half of a heavy battle: skeletons of 30 bone-following colliders moved every
// frame, 10 ragdolls of 10 hinged bodies falling and tumbling, and kinematic shots flying
// through the skeletons. Prints the time of each physics step (world sync, Box2D step,
// transform write-back and contact delivery) and of moving the bones.
//
// The same run steps a raw Box2D world of the same bodies, fixtures and joints beside ours,
// driven the way a game without our components would drive it (bone poses set on the bodies,
// groups and layer bits for the ignored pairs, a contact listener counting the shots' hits),
// and prints how many times the raw step ours costs. Both steps alternate within one run, so
// a loaded machine slows both alike. Each case runs three times, each in a process of its own
// (forked before anything is made), and the runs are the same step for step: each step's time,
// ours and raw alike, is the least of its three, so what another program on a shared machine
// takes from a step falls out. The first run's ratio is printed beside.
//
// Variants of the bone colliders:
//   bodies   each bone follower has its own kinematic body (moved by its transform)
//   shapes   bone colliders are shapes of one kinematic body per skeleton (rebuilt as they move)
//   triggers like `bodies`, with trigger colliders
//
// Build in Release to measure: cmake -DCMAKE_BUILD_TYPE=Release. `--quick` runs `bodies` only,
// `--variant NAME [SKELETONS]` that variant only. Wall-clock is noisy on a shared machine;
// instruction counts are not: valgrind --tool=callgrind --callgrind-out-file=cg.%p (a file for
// each run), then compare the inclusive costs of PhysicsSystem::Step and RawWorld::Step.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/core/CreationBatch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"

namespace {
constexpr int kBones = 30;
constexpr int kRagdolls = 10;
constexpr int kRagdollBodies = 10;
constexpr int kShots = 10;
constexpr int kFrames = 1800;  // 30 s at 60 frames a second
constexpr float kStep = 0.02f;
constexpr double kTargetRatio = 1.3;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;  // as our physics turns degrees into radians
constexpr uint16_t kLayerBone = 8, kLayerRagdoll = 9;

using Clock_ = std::chrono::steady_clock;

double Ms(Clock_::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class HitCounter : public Component {
 public:
  int hits = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++hits; }
};

enum class Variant { Bodies, Shapes, Triggers };

// Where the scene puts things; both worlds are built from these.
Vec2 SkeletonOrigin(int index) { return {static_cast<float>(index % 10) * 3.0f, static_cast<float>(index / 10) * 4.0f}; }
bool SkeletonMirrored(int index) { return index % 2 == 1; }  // half of them face left
Vec2 BoneRest(int b) { return {static_cast<float>(b % 5) * 0.3f - 0.6f, static_cast<float>(b / 5) * 0.35f}; }
Vec2 RagdollOrigin(int index) { return {static_cast<float>(index) * 3.0f, 20.0f}; }
Vec2 RagdollForce(int index) { return {static_cast<float>(index - 5) * 10.0f, 45}; }
Vec2 ShotStart(int i) { return {-3, static_cast<float>(i % 4) * 4.0f + 0.8f}; }
float ShotSpeed(int i) { return 12.0f + static_cast<float>(i); }
const Vec2 kShotPath[] = {{-0.6f, -0.04f}, {0.45f, -0.04f}, {0.6f, 0}, {0.45f, 0.04f}, {-0.6f, 0.04f}};

// The animation's part, shared by both worlds: each bone's local pose this frame.
struct BonePose {
  Vec2 position;
  float degrees;
};
void Animate(std::vector<BonePose>& poses, int skeletons, int frame) {
  const float t = static_cast<float>(frame) / 60.0f;
  poses.resize(static_cast<size_t>(skeletons * kBones));
  for (int s = 0; s < skeletons; ++s) {
    for (int b = 0; b < kBones; ++b) {
      const float phase = t * 3.0f + static_cast<float>(b) * 0.4f + static_cast<float>(s);
      const Vec2 rest = BoneRest(b);
      poses[static_cast<size_t>(s * kBones + b)] = {{rest.x + std::sin(phase) * 0.05f, rest.y + std::cos(phase) * 0.05f},
                                                    std::sin(phase) * 25.0f};
    }
  }
}

// ---- ours ----

struct OurSkeleton {
  std::vector<Transform*> bones;
};

OurSkeleton MakeSkeleton(int index, Variant variant) {
  OurSkeleton s;
  GameObject* root = GameObject::Create("skeleton" + std::to_string(index));
  root->transform()->SetPosition(SkeletonOrigin(index));
  if (SkeletonMirrored(index)) root->transform()->SetLocalScale({-1, 1});
  if (variant == Variant::Shapes) root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  std::vector<Collider2D*> colliders;
  for (int b = 0; b < kBones; ++b) {
    GameObject* bone = GameObject::Create("bone" + std::to_string(b), root->transform());
    bone->tag = b == 0 ? "EnemyHead" : "Enemy";
    bone->layer = kLayerBone;
    bone->transform()->SetLocalPosition(BoneRest(b));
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
  Rigidbody2D* previous = nullptr;
  float mass = 20;
  std::vector<Collider2D*> colliders;
  for (int i = 0; i < kRagdollBodies; ++i) {
    GameObject* part = GameObject::Create("part" + std::to_string(i));
    part->layer = kLayerRagdoll;
    part->transform()->SetPosition(RagdollOrigin(index) + Vec2{static_cast<float>(i) * 0.3f, 0});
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
    rb->AddForce(RagdollForce(index));
    previous = rb;
  }
  for (size_t i = 0; i < colliders.size(); ++i) {
    for (size_t j = i + 1; j < colliders.size(); ++j) Physics2D::IgnoreCollision(colliders[i], colliders[j]);
  }
}

struct OurScene {
  std::vector<OurSkeleton> skeletons;
  std::vector<HitCounter*> counters;
  std::vector<Rigidbody2D*> shots;
};

OurScene BuildOurs(int skeletons, Variant variant) {
  // Made as a scene builder or a pool's template makes things: woken together at the end, so
  // each collider joins the world once, complete.
  CreationBatch batch;
  OurScene scene;
  // Skeletons and the ragdolls stay out of each other's way.
  Physics2D::IgnoreLayerCollision(kLayerBone, kLayerRagdoll);
  GameObject* ground = GameObject::Create("ground");
  ground->tag = "Ground";
  ground->transform()->SetPosition({15, -2});
  ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});
  for (int i = 0; i < skeletons; ++i) scene.skeletons.push_back(MakeSkeleton(i, variant));
  for (int i = 0; i < kRagdolls; ++i) MakeRagdoll(i);
  for (int i = 0; i < kShots; ++i) {
    GameObject* shot = GameObject::Create("spear" + std::to_string(i));
    shot->transform()->SetPosition(ShotStart(i));
    auto* rb = shot->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* poly = shot->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, std::vector<Vec2>(std::begin(kShotPath), std::end(kShotPath)));
    poly->SetTrigger(true);
    rb->SetVelocity({ShotSpeed(i), 0});
    scene.counters.push_back(shot->AddComponent<HitCounter>());
    scene.shots.push_back(rb);
  }
  return scene;
}

void PoseOurs(OurScene& scene, const std::vector<BonePose>& poses) {
  for (size_t s = 0; s < scene.skeletons.size(); ++s) {
    for (size_t b = 0; b < kBones; ++b) {
      const BonePose& p = poses[s * kBones + b];
      Transform* bone = scene.skeletons[s].bones[b];
      bone->SetLocalRotation(p.degrees);
      bone->SetLocalPosition(p.position);
    }
  }
}

// ---- raw Box2D ----

// The bodies our world makes for the same scene: kinematic bone bodies (or one per skeleton
// with a shape per bone), a static ground, dynamic ragdoll parts joined by revolute joints,
// and the shots. A body that does not move by itself but carries only sensors must be dynamic
// for Box2D to report its overlaps with kinematic shapes, so it runs as a very heavy dynamic
// body without gravity whose velocity is put back after each step (as ours does).
class RawWorld : public b2ContactListener {
 public:
  RawWorld(int skeletons, Variant variant) : world_(b2Vec2(0, -9.81f)), variant_(variant) {
    world_.SetAllowSleeping(true);
    world_.SetContinuousPhysics(true);
    world_.SetContactListener(this);
    {
      b2BodyDef def;
      def.position.Set(15, -2);
      const b2PolygonShape box = Box(100, 0.5f, b2Vec2(0, 0));
      world_.CreateBody(&def)->CreateFixture(Fixture(&box, false, 0, 0));
    }
    for (int s = 0; s < skeletons; ++s) MakeSkeleton(s);
    for (int r = 0; r < kRagdolls; ++r) MakeRagdoll(r);
    for (int i = 0; i < kShots; ++i) {
      b2BodyDef def;
      def.position = ToB2(ShotStart(i));
      b2Body* body = HeavyBody(def);
      b2Vec2 v[5];
      for (int k = 0; k < 5; ++k) v[k] = ToB2(kShotPath[k]);
      b2PolygonShape poly;
      poly.Set(v, 5);
      b2FixtureDef* fd = Fixture(&poly, true, 0, 0);
      fd->userData.pointer = kShotMark;
      body->CreateFixture(fd);
      body->SetLinearVelocity(b2Vec2(ShotSpeed(i), 0));
      shots_.push_back(body);
    }
  }

  // One fixed step as a game on raw Box2D takes it: the bones go where the animation put
  // them, the world steps, the shots keep their speed and the moving bodies are read back.
  // (Not inlined, so a profile shows its cost beside PhysicsSystem::Step's.)
  [[gnu::noinline]] void Step(const std::vector<BonePose>& poses) {
    for (size_t s = 0; s < skeletons_.size(); ++s) {
      const RawSkeleton& sk = skeletons_[s];
      const float m = sk.mirrored ? -1.0f : 1.0f;
      if (variant_ == Variant::Shapes) {
        for (size_t b = 0; b < kBones; ++b) {
          const BonePose& p = poses[s * kBones + b];
          const float r = p.degrees * kDegToRad;
          const float cs = std::cos(r), sn = std::sin(r);
          b2Vec2 v[4];
          const b2Vec2 corners[4] = {{0, -0.05f}, {0.28f, -0.05f}, {0.28f, 0.05f}, {0, 0.05f}};
          for (int k = 0; k < 4; ++k) {
            const float x = cs * corners[k].x - sn * corners[k].y + p.position.x;
            const float y = sn * corners[k].x + cs * corners[k].y + p.position.y;
            v[k].Set(m * x, y);
          }
          static_cast<b2PolygonShape*>(sk.shapes[b]->GetShape())->Set(v, 4);
        }
        sk.root->SetTransform(sk.root->GetPosition(), 0);  // the broad phase sees the new boxes
      } else {
        for (size_t b = 0; b < kBones; ++b) {
          const BonePose& p = poses[s * kBones + b];
          sk.bones[b]->SetTransform(b2Vec2(sk.origin.x + m * p.position.x, sk.origin.y + p.position.y),
                                    m * p.degrees * kDegToRad);
        }
      }
    }
    world_.Step(kStep, 8, 3);
    for (size_t i = 0; i < shots_.size(); ++i) {
      shots_[i]->SetLinearVelocity(b2Vec2(ShotSpeed(static_cast<int>(i)), 0));
      shots_[i]->SetAngularVelocity(0);
    }
    for (b2Body* b : heavyBones_) {
      b->SetLinearVelocity(b2Vec2(0, 0));
      b->SetAngularVelocity(0);
    }
    readBack_.clear();
    for (b2Body* b : parts_) {
      if (b->IsAwake()) readBack_.push_back(b->GetTransform());
    }
  }

  void WrapShots() {
    for (b2Body* b : shots_) {
      if (b->GetPosition().x > 32) b->SetTransform(b2Vec2(-3, b->GetPosition().y), b->GetAngle());
    }
  }

  int hits() const { return hits_; }
  const b2World& world() const { return world_; }

  // Each shot counts what it enters (two shots meeting count twice, as our counters do).
  void BeginContact(b2Contact* c) override {
    hits_ += (c->GetFixtureA()->GetUserData().pointer == kShotMark ? 1 : 0) +
             (c->GetFixtureB()->GetUserData().pointer == kShotMark ? 1 : 0);
  }

 private:
  static constexpr uintptr_t kShotMark = 1;
  struct RawSkeleton {
    Vec2 origin;
    bool mirrored = false;
    b2Body* root = nullptr;               // shapes
    std::vector<b2Body*> bones;           // bodies, triggers
    std::vector<b2Fixture*> shapes;       // shapes
  };

  static b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

  // A box as our colliders give it to Box2D: its four corners through b2PolygonShape::Set
  // (which orders them its own way, unlike SetAsBox).
  static b2PolygonShape Box(float halfWidth, float halfHeight, b2Vec2 centre) {
    const b2Vec2 v[4] = {{centre.x - halfWidth, centre.y - halfHeight},
                         {centre.x + halfWidth, centre.y - halfHeight},
                         {centre.x + halfWidth, centre.y + halfHeight},
                         {centre.x - halfWidth, centre.y + halfHeight}};
    b2PolygonShape box;
    box.Set(v, 4);
    return box;
  }

  // Layers as category bits; the pairs a group ignores by a shared negative group.
  b2FixtureDef* Fixture(const b2Shape* shape, bool sensor, uint16_t layer, int16 group) {
    fixture_ = b2FixtureDef();
    fixture_.shape = shape;
    fixture_.density = 1;
    fixture_.friction = 0.4f;
    fixture_.isSensor = sensor;
    fixture_.filter.categoryBits = static_cast<uint16>(1u << layer);
    fixture_.filter.maskBits = 0xFFFF;
    if (layer == kLayerBone) fixture_.filter.maskBits = static_cast<uint16>(~(1u << kLayerRagdoll));
    if (layer == kLayerRagdoll) fixture_.filter.maskBits = static_cast<uint16>(~(1u << kLayerBone));
    fixture_.filter.groupIndex = group;
    return &fixture_;
  }

  b2Body* HeavyBody(b2BodyDef def) {
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    def.linearDamping = 0;
    def.angularDamping = 0;
    def.allowSleep = false;
    b2Body* body = world_.CreateBody(&def);
    heavy_.push_back(body);
    return body;
  }

  void SetHeavyMass() {
    for (b2Body* b : heavy_) {
      b2MassData md;
      md.mass = 1e7f;
      md.center.SetZero();
      md.I = 1e7f;
      b->SetMassData(&md);
    }
    heavy_.clear();
  }

  void MakeSkeleton(int index) {
    RawSkeleton sk;
    sk.origin = SkeletonOrigin(index);
    sk.mirrored = SkeletonMirrored(index);
    const float m = sk.mirrored ? -1.0f : 1.0f;
    const int16 group = static_cast<int16>(-1 - index);
    const bool sensor = variant_ == Variant::Triggers;
    if (variant_ == Variant::Shapes) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.position = ToB2(sk.origin);
      def.angularDamping = 0.05f;
      sk.root = world_.CreateBody(&def);
    }
    for (int b = 0; b < kBones; ++b) {
      const Vec2 rest = BoneRest(b);
      if (variant_ == Variant::Shapes) {
        const b2PolygonShape box = Box(0.14f, 0.05f, b2Vec2(m * (rest.x + 0.14f), rest.y));
        sk.shapes.push_back(sk.root->CreateFixture(Fixture(&box, false, kLayerBone, group)));
        continue;
      }
      b2BodyDef def;
      def.position.Set(sk.origin.x + m * rest.x, sk.origin.y + rest.y);
      def.angularDamping = 0.05f;
      b2Body* body = nullptr;
      if (sensor) {
        body = HeavyBody(def);
        heavyBones_.push_back(body);
      } else {
        def.type = b2_kinematicBody;
        body = world_.CreateBody(&def);
      }
      const b2PolygonShape box = Box(0.14f, 0.05f, b2Vec2(m * 0.14f, 0));
      body->CreateFixture(Fixture(&box, sensor, kLayerBone, group));
      sk.bones.push_back(body);
    }
    SetHeavyMass();
    skeletons_.push_back(std::move(sk));
  }

  void MakeRagdoll(int index) {
    const int16 group = static_cast<int16>(-1000 - index);
    float mass = 20;
    b2Body* previous = nullptr;
    for (int i = 0; i < kRagdollBodies; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = ToB2(RagdollOrigin(index) + Vec2{static_cast<float>(i) * 0.3f, 0});
      def.angularDamping = 0.05f;
      b2Body* body = world_.CreateBody(&def);
      const b2PolygonShape box = Box(0.15f, 0.0625f, b2Vec2(0.15f, 0));
      body->CreateFixture(Fixture(&box, false, kLayerRagdoll, group));
      // The part's mass set outright, spread as its box's (as Rigidbody2D::SetMass does).
      b2MassData unit;
      box.ComputeMass(&unit, 1.0f);
      b2MassData md;
      md.mass = mass;
      md.center = (1.0f / unit.mass) * (unit.mass * unit.center);
      md.I = unit.I * (mass / unit.mass);
      body->SetMassData(&md);
      mass *= 0.4f;
      if (previous != nullptr) {
        // The anchor as HingeJoint2D finds it: the part's origin, taken into the previous
        // part's space and back out (both unturned at the start).
        b2RevoluteJointDef jd;
        const b2Vec2 at = body->GetPosition();
        const b2Vec2 from = previous->GetPosition();
        jd.bodyA = previous;
        jd.bodyB = body;
        jd.localAnchorA = previous->GetLocalPoint(b2Vec2((at.x - from.x) + from.x, (at.y - from.y) + from.y));
        jd.localAnchorB = body->GetLocalPoint(at);
        jd.referenceAngle = body->GetAngle() - previous->GetAngle();
        jd.enableLimit = true;
        jd.lowerAngle = -20 * kDegToRad;
        jd.upperAngle = 20 * kDegToRad;
        world_.CreateJoint(&jd);
      }
      body->ApplyForceToCenter(ToB2(RagdollForce(index)), true);
      parts_.push_back(body);
      previous = body;
    }
  }

  b2World world_;
  Variant variant_;
  b2FixtureDef fixture_;
  std::vector<RawSkeleton> skeletons_;
  std::vector<b2Body*> shots_, parts_, heavy_, heavyBones_;
  std::vector<b2Transform> readBack_;
  int hits_ = 0;
};

// ---- the run ----

struct Figures {
  std::vector<double> steps, rawSteps, moves;
  int hits = 0, rawHits = 0;
  double unload = 0;
  bool same = true;
};

Figures Run(int skeletons, Variant variant) {
  bench::StartEngine();
  OurScene ours = BuildOurs(skeletons, variant);
  RawWorld raw(skeletons, variant);

  Figures f;
  std::vector<BonePose> poses;
  double accumulator = 0;
  int stepCount = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    Animate(poses, skeletons, frame);
    const auto m0 = Clock_::now();
    PoseOurs(ours, poses);
    f.moves.push_back(Ms(Clock_::now() - m0));
    accumulator += 1.0 / 60.0;
    while (accumulator >= kStep - 1e-7) {
      accumulator -= kStep;
      // Alternate which world goes first, so neither always finds the caches warm.
      for (int k = 0; k < 2; ++k) {
        if ((k == 0) == (stepCount % 2 == 0)) {
          const auto s0 = Clock_::now();
          PhysicsSystem::Step(kStep);
          f.steps.push_back(Ms(Clock_::now() - s0));
        } else {
          const auto s0 = Clock_::now();
          raw.Step(poses);
          f.rawSteps.push_back(Ms(Clock_::now() - s0));
        }
      }
      if (stepCount == 0) {
        // Our joints are made in the first step: from here both worlds hold the same things.
        const b2World& w = PhysicsWorld::Get()->world();
        const b2World& r = raw.world();
        f.same = w.GetBodyCount() == r.GetBodyCount() && w.GetJointCount() == r.GetJointCount() &&
                 w.GetProxyCount() == r.GetProxyCount();
        if (!f.same) {
          std::printf("worlds differ: bodies %d / %d, joints %d / %d, fixtures %d / %d\n", w.GetBodyCount(),
                      r.GetBodyCount(), w.GetJointCount(), r.GetJointCount(), w.GetProxyCount(), r.GetProxyCount());
        }
      }
      ++stepCount;
    }
    // Shots that crossed the field start again.
    for (Rigidbody2D* rb : ours.shots) {
      if (rb->position().x > 32) rb->SetPosition({-3, rb->position().y});
    }
    raw.WrapShots();
  }
  for (HitCounter* c : ours.counters) f.hits += c->hits;
  f.rawHits = raw.hits();
  const auto u0 = Clock_::now();
  Engine::Shutdown();  // the scene goes while the world runs, as a scene switch does
  f.unload = Ms(Clock_::now() - u0);
  PhysicsSystem::Shutdown();
  return f;
}

using bench::Mean;
using bench::Percentile;

using bench::kRuns;

std::string Encode(const Figures& f) {
  std::ostringstream out;
  out.precision(17);
  out << f.hits << ' ' << f.rawHits << ' ' << f.unload << ' ' << (f.same ? 1 : 0) << '\n';
  for (const std::vector<double>* list : {&f.steps, &f.rawSteps, &f.moves}) {
    out << list->size();
    for (double v : *list) out << ' ' << v;
    out << '\n';
  }
  return out.str();
}

bool Decode(const std::string& text, Figures& f) {
  std::istringstream in(text);
  int same = 0;
  if (!(in >> f.hits >> f.rawHits >> f.unload >> same)) return false;
  f.same = same != 0;
  for (std::vector<double>* list : {&f.steps, &f.rawSteps, &f.moves}) {
    size_t n = 0;
    if (!(in >> n)) return false;
    list->resize(n);
    for (double& v : *list)
      if (!(in >> v)) return false;
  }
  return true;
}

// One run in a process of its own; false when it failed.
bool RunApart(int skeletons, Variant variant, Figures& out) {
  std::string text;
  return bench::InOwnProcess(
             [&](std::string& made) {
               made = Encode(Run(skeletons, variant));
               return 0;
             },
             text) &&
         Decode(text, out);
}

bool Report(const char* name, int skeletons, Variant variant) {
  std::vector<Figures> runs(kRuns);
  for (Figures& r : runs) {
    if (!RunApart(skeletons, variant, r)) {
      std::printf("%-9s %2d skeletons  a run failed\n", name, skeletons);
      return false;
    }
  }
  // Step by step the least of the runs' times (the runs stepped the same steps).
  Figures f = runs.front();
  bool alike = true;
  for (const Figures& r : runs) {
    alike = alike && r.steps.size() == f.steps.size() && r.rawSteps.size() == f.rawSteps.size() &&
            r.moves.size() == f.moves.size() && r.hits == f.hits && r.rawHits == f.rawHits;
    f.same = f.same && r.same;
  }
  if (alike) {
    for (const Figures& r : runs) {
      bench::KeepLeast(f.steps, r.steps);
      bench::KeepLeast(f.rawSteps, r.rawSteps);
      bench::KeepLeast(f.moves, r.moves);
      f.unload = std::min(f.unload, r.unload);
    }
  }
  std::printf("%-9s %2d skeletons  ours ms: mean %.3f  p50 %.3f  p95 %.3f  p99 %.3f  max %.3f  (%zu steps)\n", name,
              skeletons, Mean(f.steps), Percentile(f.steps, 0.5), Percentile(f.steps, 0.95), Percentile(f.steps, 0.99),
              Percentile(f.steps, 1.0), f.steps.size());
  std::printf("%-9s %2d skeletons  raw Box2D: mean %.3f  p50 %.3f  p95 %.3f  p99 %.3f  max %.3f\n", name, skeletons,
              Mean(f.rawSteps), Percentile(f.rawSteps, 0.5), Percentile(f.rawSteps, 0.95), Percentile(f.rawSteps, 0.99),
              Percentile(f.rawSteps, 1.0));
  const double ratio = Mean(f.steps) / Mean(f.rawSteps);
  const double ratio50 = Percentile(f.steps, 0.5) / Percentile(f.rawSteps, 0.5);
  const Figures& first = runs.front();
  std::printf("%-9s %2d skeletons  ours / raw: mean %.2f  p50 %.2f  (target <= %.1f)%s   shot hits %d / raw %d   bone moves "
              "mean %.3f ms   scene unload %.1f ms",
              name, skeletons, ratio, ratio50, kTargetRatio, ratio <= kTargetRatio ? "" : "  MISSED", f.hits, f.rawHits,
              Mean(f.moves), f.unload);
  if (alike) {
    std::printf("   [least of %d runs; the first alone: mean %.2f]\n", kRuns, Mean(first.steps) / Mean(first.rawSteps));
  } else {
    std::printf("   [the first run alone: its %d runs stepped differently]\n", kRuns);
  }
  return f.same;
}
}  // namespace

int main(int argc, char** argv) {
  Log::SetEchoToStderr(false);
  std::printf("physics bench: skeletons x %d bone colliders moved every frame, %d ragdolls x %d hinged bodies, %d kinematic "
              "shots; our step against raw Box2D of the same world\n",
              kBones, kRagdolls, kRagdollBodies, kShots);
  // `--variant NAME [SKELETONS]` runs only that variant, with 40 skeletons unless told (for a profiler).
  if (argc > 2 && std::strcmp(argv[1], "--variant") == 0) {
    const std::string name = argv[2];
    const Variant v = name == "shapes" ? Variant::Shapes : name == "triggers" ? Variant::Triggers : Variant::Bodies;
    const int skeletons = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 200) : 40;
    return Report(name.c_str(), skeletons, v) ? 0 : 1;
  }
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  bool same = Report("bodies", 40, Variant::Bodies);
  if (!quick) {
    same = Report("bodies", 10, Variant::Bodies) && same;
    same = Report("bodies", 80, Variant::Bodies) && same;
    same = Report("shapes", 40, Variant::Shapes) && same;
    same = Report("triggers", 40, Variant::Triggers) && same;
  }
  return same ? 0 : 1;
}
