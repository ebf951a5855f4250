/*
 * Exercises how the physics world keeps up with objects that sleep, are moved by their transforms,
 * are copied, or exist while no world is running. SleepingCrate builds the resting scene for the
 * three sleep tests, which bring another collider to the crate and check how it reacts. Tests
 * advance the simulation with PhysicsSystem::Step or whole frames; where ContactLog counts are
 * checked, the frames go through the loop.
 */
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "tests/platform_physics/PhysicsFixture.h"

namespace {
constexpr float kDt = 0.02f;

// Runs 100 steps of 0.02 s, two simulated seconds, so the crate can settle and fall asleep. Sleep
// is not checked here; callers that depend on it assert it. The ground stays in the scene,
// reachable only by its name.
GameObject* SleepingCrate(PhysicsTest& t, int layer = 0) {
  (void)t;
  GameObject* ground = GameObject::Create("ground");
  ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
  GameObject* crate = GameObject::Create("crate");
  crate->layer = layer;
  crate->transform()->SetPosition({0, 1});
  crate->AddComponent<Rigidbody2D>();
  crate->AddComponent<BoxCollider2D>();
  for (int i = 0; i < 100; ++i) PhysicsSystem::Step(kDt);
  return crate;
}

TEST_F(PhysicsTest, ASleepingBodyWakesWhenAMovedKinematicColliderReachesIt) {
  GameObject* crate = SleepingCrate(*this);
  auto* rb = crate->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(rb->IsSleeping());
  GameObject* paddle = Body("paddle", {-3, 1}, RigidbodyType2D::Kinematic);
  Box(paddle, {0.5f, 1});
  for (int i = 0; i < 100; ++i) PhysicsSystem::Step(kDt);  // the paddle falls asleep too
  // Moved by its transform, the way bone followers are, into the crate.
  for (int i = 0; i < 60; ++i) {
    // Ends at -3 + 0.06 * 59 = 0.54, beyond the crate's start at x 0, so the paddle has to push
    // the crate along.
    paddle->transform()->SetPosition({-3 + 0.06f * static_cast<float>(i), 1});
    PhysicsSystem::Step(kDt);
  }
  EXPECT_GT(crate->transform()->position().x, 0.5f);  // shoved along, not left asleep inside
}

// Runs the same sweep twice, changing only whether the layers may collide. The paddle ends at -3 +
// 0.1 * 59 = 2.9, well past the crate, so in the second case it goes right through and must leave
// the crate asleep at x 0.
TEST_F(PhysicsTest, ABodyMovedThroughASleeperItCannotTouchLeavesItAsleep) {
  struct Case {
    const char* what;
    int paddleLayer;
    bool ignoreLayers;
    bool woken;
  };
  const Case cases[] = {
      {"layers that meet", 0, false, true},
      {"layers that never meet", 9, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Physics2D::ResetSettings();
    if (c.ignoreLayers) Physics2D::IgnoreLayerCollision(9, 0);
    GameObject* crate = SleepingCrate(*this, 0);
    auto* rb = crate->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(rb->IsSleeping());
    GameObject* paddle = Body("paddle", {-3, 1}, RigidbodyType2D::Kinematic);
    paddle->layer = c.paddleLayer;
    Box(paddle, {0.5f, 1});
    for (int i = 0; i < 60; ++i) {
      paddle->transform()->SetPosition({-3 + 0.1f * static_cast<float>(i), 1});
      PhysicsSystem::Step(kDt);
    }
    if (c.woken) {
      EXPECT_GT(crate->transform()->position().x, 0.5f);
    } else {
      EXPECT_TRUE(rb->IsSleeping());
      EXPECT_NEAR(crate->transform()->position().x, 0, 1e-4f);
    }
    Object::DestroyImmediate(crate);
    Object::DestroyImmediate(paddle);
    // SleepingCrate returns only the crate, so the ground is found by name; left behind, it would
    // give the next case two grounds.
    Object::DestroyImmediate(GameObject::Find("ground"));
  }
}

TEST_F(PhysicsTest, ASleepingBodyWakesWhenAStaticColliderIsMovedOntoIt) {
  GameObject* crate = SleepingCrate(*this);
  auto* log = crate->AddComponent<ContactLog>();
  GameObject* zone = GameObject::Create("zone");
  zone->transform()->SetPosition({5, 1});
  Box(zone, {1, 1}, true);
  // Lets the simulation take in the zone at x 5, away from the crate, so what follows is a move
  // and not a first placement.
  PhysicsSystem::Step(kDt);
  zone->transform()->SetPosition({0, 1});
  loop.Frame(0.02);
  loop.Frame(0.02);
  EXPECT_EQ(log->Count("TriggerEnter:zone"), 1);
}

// The bone has no Rigidbody2D of its own, so its box belongs to the skeleton's body. Each new pose
// must reach the simulation without counting as leaving and re-entering the zone.
TEST_F(PhysicsTest, CollidersMovedUnderTheirBodyFollowWithoutRestartingContacts) {
  GameObject* skeleton = Body("skeleton", {0, 0}, RigidbodyType2D::Kinematic);
  GameObject* bone = GameObject::Create("arm", skeleton->transform());
  auto* box = Box(bone, {0.5f, 0.1f});
  box->SetOffset({0.25f, 0});
  GameObject* zone = Body("zone", {0, 0}, RigidbodyType2D::Kinematic);
  Box(zone, {4, 4}, true);
  auto* log = bone->AddComponent<ContactLog>();
  loop.Frame(0.02);  // the clock starts
  for (int i = 0; i < 30; ++i) {
    bone->transform()->SetLocalPosition({0.03f * static_cast<float>(i), 0.5f});
    bone->transform()->SetLocalRotation(3.0f * static_cast<float>(i));
    loop.Frame(0.02);
    // The box spans 0 to 0.5 along the bone, so 0.45 is just inside its far end, where a pose that
    // lagged behind would show.
    const Vec2 tip = bone->transform()->TransformPoint({0.45f, 0});
    EXPECT_TRUE(box->OverlapPoint(tip)) << i;
    EXPECT_EQ(Physics2D::OverlapPoint(tip, 1), box) << i;
  }
  EXPECT_EQ(log->Count("TriggerEnter"), 1);
  EXPECT_EQ(log->Count("TriggerExit"), 0);
  EXPECT_EQ(skeleton->GetComponent<Rigidbody2D>()->attachedColliderCount(), 1);
}

TEST_F(PhysicsTest, StartingTheWorldAdoptsWhatIsAlreadyThere) {
  PhysicsSystem::Shutdown();
  GameObject* crate = GameObject::Create("crate");
  crate->AddComponent<Rigidbody2D>();
  crate->AddComponent<BoxCollider2D>();
  // Set while there is no world, yet it must survive until Init: one step at speed 1 then moves
  // the crate 1 * 0.02 = 0.02 in x.
  crate->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  PhysicsSystem::Step(kDt);  // no world: nothing happens
  EXPECT_EQ(crate->transform()->position(), Vec2{});
  PhysicsSystem::Init();
  PhysicsSystem::Step(kDt);
  EXPECT_NEAR(crate->transform()->position().x, kDt, 1e-5f);
  EXPECT_LT(crate->transform()->position().y, 0);
  EXPECT_EQ(crate->GetComponent<BoxCollider2D>()->simulatedShapeCount(), 1);
}

TEST_F(PhysicsTest, StoppingTheWorldBeforeTheObjectsGoIsSafe) {
  GameObject* a = Body("a", {0, 0}, RigidbodyType2D::Dynamic);
  Box(a, {1, 1}, true);
  GameObject* b = Body("b", {0.5f, 0}, RigidbodyType2D::Dynamic);
  Box(b, {1, 1});
  b->AddComponent<HingeJoint2D>()->SetConnectedBody(a->GetComponent<Rigidbody2D>());
  Frames(3);
  PhysicsSystem::Shutdown();
  // Everything still answers, without a world behind it.
  EXPECT_FALSE(a->GetComponent<BoxCollider2D>()->IsTouching(b->GetComponent<BoxCollider2D>()));
  EXPECT_FALSE(b->GetComponent<HingeJoint2D>()->isConnected());
  EXPECT_EQ(b->GetComponent<HingeJoint2D>()->jointAngle(), 0);
  a->GetComponent<Rigidbody2D>()->AddForce({1, 1});
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
  // Takes away the body that b's joint is connected to; the frames after it carry out the deferred
  // destruction.
  Object::Destroy(a);
  Frames(2);
}

TEST_F(PhysicsTest, ObjectsGoingBeforeTheWorldStopsIsSafe) {
  for (int i = 0; i < 5; ++i) {
    // At a spacing of 0.6 neighbouring unit boxes overlap, and every other one is a trigger, so
    // overlapping pairs exist before the engine shuts down.
    GameObject* go = Body("crate" + std::to_string(i), {static_cast<float>(i) * 0.6f, 0}, RigidbodyType2D::Dynamic);
    Box(go, {1, 1}, i % 2 == 0);
    go->AddComponent<ContactLog>();
  }
  Frames(3);
  Engine::Shutdown();  // unloads every object while the world still runs
  PhysicsSystem::Step(kDt);
  Engine::Init();
  SceneManager::LoadSceneNow("Test");
}

TEST_F(PhysicsTest, CopiedJointsConnectToTheCopiedBodies) {
  GameObject* upper = Body("upper", {0, 0}, RigidbodyType2D::Kinematic);
  GameObject* lower = Body("lower", {0, -1}, RigidbodyType2D::Dynamic, upper->transform());
  Box(lower, {0.2f, 1});
  auto* joint = lower->AddComponent<HingeJoint2D>();
  joint->SetConnectedBody(upper->GetComponent<Rigidbody2D>());
  Frames(2);
  // Copies both bodies and the joint between them. The copied joint must point at the copied upper
  // body, or the copy would hang from the original.
  GameObject* copy = GameObject::Instantiate(upper);
  GameObject* copyLower = copy->transform()->Find("lower")->gameObject();
  auto* copyJoint = copyLower->GetComponent<HingeJoint2D>();
  ASSERT_NE(copyJoint, nullptr);
  EXPECT_EQ(copyJoint->connectedBody(), copy->GetComponent<Rigidbody2D>());
  Frames(2);
  EXPECT_TRUE(copyJoint->isConnected());
  EXPECT_TRUE(joint->isConnected());
}
}  // namespace

namespace {
TEST_F(PhysicsTest, OutlinesRewrittenEveryFrameKeepTheirContact) {
  GameObject* zone = GameObject::Create("zone");
  Box(zone, {6, 6}, true);
  GameObject* follower = Body("hitbox", {0, 0}, RigidbodyType2D::Kinematic);
  auto* poly = follower->AddComponent<PolygonCollider2D>();
  poly->SetTrigger(true);
  auto* log = follower->AddComponent<ContactLog>();
  loop.Frame(0.02);
  for (int i = 0; i < 20; ++i) {
    // A bounding box deformed by its animation: convex on even frames, an L on odd ones.
    const float s = 1.0f + 0.05f * static_cast<float>(i);
    if (i % 2 == 0) {
      poly->SetPath(0, {{0, 0}, {s, 0}, {s, s}, {0, s}});
    } else {
      poly->SetPath(0, {{0, 0}, {s, 0}, {s, 0.3f}, {0.3f, 0.3f}, {0.3f, s}, {0, s}});
    }
    EXPECT_TRUE(poly->OverlapPoint({s - 0.05f, 0.05f})) << i;
    // The corner near (s, s) is inside the square but in the notch of the L. Asking before the
    // frame runs shows that the query already uses the path just set.
    EXPECT_EQ(poly->OverlapPoint({s - 0.05f, s - 0.05f}), i % 2 == 0) << i;
    loop.Frame(0.02);
  }
  EXPECT_EQ(log->Count("TriggerEnter"), 1);
  EXPECT_EQ(log->Count("TriggerExit"), 0);
  // One enter and 19 stays account for the 20 frames of the loop, so the contact lasted through
  // every change of shape.
  EXPECT_EQ(log->Count("TriggerStay"), 19);
}
}  // namespace
