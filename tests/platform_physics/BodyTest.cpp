/*
 * Checks how Rigidbody2D, its colliders and the Transform stay in step through forces, velocities,
 * moves, body type changes and code that moves objects between steps. Tests build objects with the
 * fixture's Body and Box helpers, advance them and compare pose and velocity with values worked
 * out by hand. PhysicsSystem::Step runs exactly one step, while Frame and Frames go through the
 * game loop, where the first frame of a test only starts the clock, so ten frames give nine steps.
 */
#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform_physics/PhysicsFixture.h"

namespace {
constexpr float kDt = Time::fixedDeltaTime;

struct ForceCase {
  const char* name;
  float mass;
  Vec2 force;
  Vec2 colliderSize;  // the explicit mass must win over the shape's area
};

// GoogleTest finds this overload through the argument's namespace and prints the name in failures
// instead of raw bytes.
void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, OneStepOfForceChangesVelocityByForceTimesStepOverMass) {
  const ForceCase& c = GetParam();
  GameObject* go = Body("body", {0, 0}, RigidbodyType2D::Dynamic);
  Box(go, c.colliderSize);
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetMass(c.mass);
  rb->SetAngularDrag(0);

  rb->AddForce(c.force);
  PhysicsSystem::Step(kDt);
  // With a step of 0.02, the unit case gives 10 * 0.02 / 1 = 0.2 and heavy_root gives 450 * 0.02 /
  // 20 = 0.45 upwards.
  const Vec2 expected = c.force * (kDt / c.mass);
  EXPECT_NEAR(rb->velocity().x, expected.x, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, expected.y, 1e-5f);
  EXPECT_NEAR(rb->mass(), c.mass, 1e-6f);

  // A force lasts one step only.
  PhysicsSystem::Step(kDt);
  EXPECT_NEAR(rb->velocity().x, expected.x, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, expected.y, 1e-5f);

  // An impulse changes the velocity at once.
  rb->AddForce(c.force, ForceMode2D::Impulse);
  // An impulse has no time factor: the light case adds {3, 4} / 0.2 = {15, 20} on top of the
  // velocity left by the force, with no step in between.
  const Vec2 afterImpulse = expected + c.force / c.mass;
  EXPECT_NEAR(rb->velocity().x, afterImpulse.x, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, afterImpulse.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Masses, ForceTest,
                         ::testing::Values(ForceCase{"unit", 1, {10, 0}, {1, 1}},
                                           ForceCase{"heavy_root", 20, {-250, 450}, {0.5f, 0.125f}},
                                           ForceCase{"falloff", 3.2f, {0, -7}, {2, 2}},
                                           ForceCase{"light", 0.2f, {3, 4}, {0.1f, 0.1f}},
                                           ForceCase{"explode_burst", 1.28f, {25, 45}, {1, 0.125f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, GravityScaleScalesTheFall) {
  for (float scale : {0.0f, 0.5f, 1.0f, 2.0f}) {
    GameObject* go = Body("faller", {0, 0}, RigidbodyType2D::Dynamic);
    Box(go, {1, 1});
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(scale);
    PhysicsSystem::Step(kDt);
    EXPECT_NEAR(rb->velocity().y, -9.81f * scale * kDt, 1e-5f) << "scale " << scale;
    // Removed before the next pass, which puts another box at the same spot; two there would push
    // each other.
    Object::DestroyImmediate(go);
  }
}

TEST_F(PhysicsTest, TorqueTurnsByTorqueTimesStepOverInertia) {
  GameObject* go = Body("spinner", {0, 0}, RigidbodyType2D::Dynamic);
  Box(go, {1, 1});
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetAngularDrag(0);
  rb->SetMass(2);
  // Comes to 1/3, so torque 3 over one step gives 3 * 0.02 * 3 = 0.18 radians per second.
  // angularVelocity is in degrees, hence the expected 10.3 or so.
  const float inertia = 2.0f * (1 + 1) / 12.0f;  // a unit box of mass 2 about its centre
  rb->AddTorque(3);
  PhysicsSystem::Step(kDt);
  EXPECT_NEAR(rb->angularVelocity(), 3 * kDt / inertia * 180.0f / 3.14159265f, 1e-3f);
}

TEST_F(PhysicsTest, ForcesGivenBeforeTheWorldHasTheBodyAreKept) {
  GameObject* go = GameObject::Create("late");
  // The object is inactive while the component is added, so the force and velocity below must be
  // held until it is activated.
  go->SetActive(false);
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->AddForce({50, 0});
  rb->SetVelocity({1, 0});
  go->SetActive(true);
  PhysicsSystem::Step(kDt);
  // No mass was set and there is no collider, so the gain of 50 * 0.02 = 1 relies on a default
  // mass of 1.
  EXPECT_NEAR(rb->velocity().x, 1 + 50 * kDt, 1e-5f);
}

TEST_F(PhysicsTest, BodyTypeSwitchesAtRunTime) {
  GameObject* go = Body("bolt", {0, 0}, RigidbodyType2D::Kinematic);
  Box(go, {0.5f, 0.1f});
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetVelocity({10, 0});
  // Ten frames hold nine steps, as the first only starts the clock: 10 * 9 * 0.02 = 1.8 units.
  Frames(10);
  // Kinematic: straight flight, no gravity.
  EXPECT_NEAR(go->transform()->position().x, 10 * 9 * kDt, 1e-3f);
  EXPECT_NEAR(go->transform()->position().y, 0, 1e-6f);
  EXPECT_NEAR(rb->velocity().x, 10, 1e-6f);

  rb->SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_NEAR(rb->velocity().x, 10, 1e-5f);  // the motion carries over
  Frames(5);
  EXPECT_LT(rb->velocity().y, -0.4f);  // now it falls
  EXPECT_LT(go->transform()->position().y, 0);

  rb->SetBodyType(RigidbodyType2D::Static);
  const Vec2 stopped = go->transform()->position();
  Frames(5);
  EXPECT_EQ(go->transform()->position(), stopped);
  // Switching to static dropped the velocity, so the dynamic body below starts again from rest.
  EXPECT_EQ(rb->velocity(), Vec2{});

  rb->SetBodyType(RigidbodyType2D::Dynamic);
  Frames(3);
  EXPECT_LT(go->transform()->position().y, stopped.y);
}

TEST_F(PhysicsTest, KinematicMovePositionLandsOnTheTargetAndKeepsVelocity) {
  GameObject* go = Body("mover", {0, 0}, RigidbodyType2D::Kinematic);
  Box(go, {1, 1});
  auto* rb = go->GetComponent<Rigidbody2D>();
  // The next step carries out both requests in full, and the velocity reads zero afterwards, so
  // the body does not drift on past the target.
  rb->MovePosition({1.5f, -0.5f});
  rb->MoveRotation(30);
  PhysicsSystem::Step(kDt);
  EXPECT_NEAR(go->transform()->position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(go->transform()->position().y, -0.5f, 1e-5f);
  EXPECT_NEAR(go->transform()->rotation(), 30, 1e-3f);
  EXPECT_EQ(rb->velocity(), Vec2{});
}

TEST_F(PhysicsTest, MovePositionPushesDynamicBodiesOutOfTheWay) {
  GameObject* pusher = Body("pusher", {0, 0}, RigidbodyType2D::Kinematic);
  Box(pusher, {1, 1});
  GameObject* crate = Body("crate", {1.2f, 0}, RigidbodyType2D::Dynamic);
  Box(crate, {1, 1});
  crate->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  auto* rb = pusher->GetComponent<Rigidbody2D>();
  // Steps of 0.05 take the pusher 1 unit to the right, which puts its front face at 1.5. A crate
  // pushed clear of it has its centre near 2, and the limit of 1.8 leaves room for a small
  // overlap.
  for (int i = 1; i <= 20; ++i) {
    rb->MovePosition({0.05f * static_cast<float>(i), 0});
    PhysicsSystem::Step(kDt);
  }
  EXPECT_GT(crate->transform()->position().x, 1.8f);
}

struct ParentPose {
  const char* name;
  Vec2 position;
  float rotation;
  Vec2 scale;
};

void PrintTo(const ParentPose& p, std::ostream* os) { *os << p.name; }

class ChildBodyTest : public PhysicsTest, public ::testing::WithParamInterface<ParentPose> {};

TEST_P(ChildBodyTest, BodyOnAChildDrivesTheChildsWorldPose) {
  const ParentPose& pp = GetParam();
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition(pp.position);
  parent->transform()->SetLocalRotation(pp.rotation);
  parent->transform()->SetLocalScale(pp.scale);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({1, 0.5f});
  child->transform()->SetLocalRotation(15);
  // Read back from the transform, because the parent's rotation and scale enter into the child's
  // world position.
  const Vec2 start = child->transform()->position();
  const float startRot = child->transform()->rotation();
  auto* rb = child->AddComponent<Rigidbody2D>();
  Box(child, {0.4f, 0.2f});
  rb->SetVelocity({2, 1});
  rb->SetAngularVelocity(90);
  rb->SetGravityScale(0);
  rb->SetAngularDrag(0);
  EXPECT_NEAR(rb->position().x, start.x, 1e-5f);
  EXPECT_NEAR(rb->rotation(), startRot, 1e-3f);

  for (int i = 0; i < 10; ++i) PhysicsSystem::Step(kDt);
  // The velocity is in world axes whatever the parent's rotation and scale, so ten steps of 0.02
  // move the child by {0.4, 0.2} and turn it by 18 degrees.
  const Vec2 expected = start + Vec2{2, 1} * (10 * kDt);
  EXPECT_NEAR(child->transform()->position().x, expected.x, 1e-4f);
  EXPECT_NEAR(child->transform()->position().y, expected.y, 1e-4f);
  EXPECT_NEAR(child->transform()->rotation(), startRot + 90 * 10 * kDt, 1e-2f);
  // The parent stays where it was.
  EXPECT_EQ(parent->transform()->localPosition(), pp.position);
  EXPECT_EQ(parent->transform()->localRotation(), pp.rotation);
  // The collider's shape went along, mirror included.
  auto* box = child->GetComponent<BoxCollider2D>();
  for (const ColliderShape& s : box->SimulatedShapes()) {
    ASSERT_EQ(s.kind, ColliderShape::Kind::Polygon);
    // A mirroring parent reverses the order of the corners, so they have to be put back in
    // counter-clockwise order; a positive signed area shows that this was done.
    EXPECT_GT(ConvexDecomposition::SignedArea(s.points), 0) << "counter-clockwise";
    Vec2 centre{};
    for (const Vec2& p : s.points) centre += p / static_cast<float>(s.points.size());
    EXPECT_NEAR(centre.x, expected.x, 1e-3f);
    EXPECT_NEAR(centre.y, expected.y, 1e-3f);
  }

  // Code moves the parent: the body follows before the next step.
  parent->transform()->SetLocalPosition(pp.position + Vec2{0, 3});
  // Taken before the step, which has to bring the body to the pose set by code first and then add
  // one step of motion, {0.04, 0.02}.
  const Vec2 moved = child->transform()->position();
  PhysicsSystem::Step(kDt);
  EXPECT_NEAR(child->transform()->position().x, moved.x + 2 * kDt, 1e-4f);
  EXPECT_NEAR(child->transform()->position().y, moved.y + 1 * kDt, 1e-4f);
}

// The mirrored poses have exactly one negative axis, since two negative axes amount to a half turn
// and not to a mirror image.
INSTANTIATE_TEST_SUITE_P(Poses, ChildBodyTest,
                         ::testing::Values(ParentPose{"plain", {0, 0}, 0, {1, 1}},
                                           ParentPose{"moved_rotated", {4, -3}, 60, {1, 1}},
                                           ParentPose{"scaled", {1, 2}, -30, {2, 0.5f}},
                                           ParentPose{"mirrored", {-3, 1}, 10, {-1, 1}},
                                           ParentPose{"evenly_scaled", {1, -1}, 40, {2, 2}},
                                           ParentPose{"mirrored_evenly_scaled", {-2, 0}, -75, {-0.5f, 0.5f}},
                                           ParentPose{"mirrored_turned", {2, 2}, 200, {1.5f, -1.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BodyBelowAnotherBodyLandsWhereItsOwnBodySays) {
  GameObject* upper = Body("upper", {0, 0}, RigidbodyType2D::Dynamic);
  Box(upper, {1, 1});
  GameObject* lower = Body("lower", {2, 0}, RigidbodyType2D::Dynamic, upper->transform());
  Box(lower, {1, 1});
  upper->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  upper->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  lower->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  lower->GetComponent<Rigidbody2D>()->SetVelocity({0, -1});
  for (int i = 0; i < 5; ++i) PhysicsSystem::Step(kDt);
  EXPECT_NEAR(upper->transform()->position().x, 5 * kDt, 1e-4f);
  // The parent has moved 0.1 to the right by now, so x = 2 shows that its motion is not added on
  // top of the child's own body.
  EXPECT_NEAR(lower->transform()->position().x, 2, 1e-4f);
  EXPECT_NEAR(lower->transform()->position().y, -5 * kDt, 1e-4f);
}

TEST_F(PhysicsTest, TeleportByCodeMovesTheBodyBeforeTheNextStep) {
  GameObject* go = Body("ball", {0, 0}, RigidbodyType2D::Dynamic);
  go->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  Frames(5);
  go->transform()->SetPosition({10, 10});
  go->transform()->SetRotation(45);
  auto* rb = go->GetComponent<Rigidbody2D>();
  // Read before the step, because a step first adds gravity and then moves by the new velocity: y
  // = 10 + (vy - 0.1962) * 0.02.
  const float vy = rb->velocity().y;
  PhysicsSystem::Step(kDt);
  EXPECT_NEAR(go->transform()->position().x, 10, 1e-4f);
  EXPECT_NEAR(go->transform()->position().y, 10 + (vy - 9.81f * kDt) * kDt, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 45, 1e-3f);
}

TEST_F(PhysicsTest, CollidersJoinBodiesAddedLaterAndFallBackToStaticWhenTheyGo) {
  GameObject* root = GameObject::Create("root");
  GameObject* part = GameObject::Create("part", root->transform());
  part->transform()->SetLocalPosition({1, 0});
  auto* box = Box(part, {0.5f, 0.5f});
  EXPECT_EQ(box->attachedRigidbody(), nullptr);

  auto* rb = root->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(rb->attachedColliderCount(), 1);
  Frames(10);
  EXPECT_LT(part->transform()->position().y, -0.1f);  // carried down with its body

  // Destroy is deferred, so a frame has to pass before the collider loses its body.
  Object::Destroy(rb);
  Frame();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(box->simulatedShapeCount(), 1);
  const float y = part->transform()->position().y;
  Frames(5);
  EXPECT_EQ(part->transform()->position().y, y);  // static now
}

TEST_F(PhysicsTest, ColliderAddedToAMovingBodyBecomesPartOfItsShape) {
  GameObject* go = Body("cart", {0, 0}, RigidbodyType2D::Dynamic);
  Box(go, {1, 1});
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetMass(5);
  rb->SetVelocity({1, 0});
  Frames(3);
  GameObject* extra = GameObject::Create("extra", go->transform());
  extra->transform()->SetLocalPosition({0, 1});
  Box(extra, {1, 1});
  EXPECT_EQ(rb->attachedColliderCount(), 2);
  EXPECT_NEAR(rb->mass(), 5, 1e-5f);
  Frames(3);
  EXPECT_NEAR(extra->transform()->position().y, 1, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

TEST_F(PhysicsTest, ObjectsStepOnlyInFixedStepsAndNotAtTimeScaleZero) {
  GameObject* go = Body("faller", {0, 0}, RigidbodyType2D::Dynamic);
  Box(go, {1, 1});
  // This frame starts the clock and takes no step, so the height is still exactly 0 after the 30
  // frames at time scale zero.
  loop.Frame();
  Time::SetTimeScale(0);
  loop.Frames(30);
  EXPECT_EQ(go->transform()->position().y, 0);
  Time::SetTimeScale(1);
  loop.Seconds(1.0);
  // One second of 50 fixed steps: close to the free fall of 4.9.
  EXPECT_NEAR(go->transform()->position().y, -0.5f * 9.81f, 0.15f);
}

TEST_F(PhysicsTest, SleepingBodiesStopAndWakeWhenPushed) {
  GameObject* ground = GameObject::Create("ground");
  Box(ground, {20, 1});
  GameObject* go = Body("crate", {0, 1}, RigidbodyType2D::Dynamic);
  Box(go, {1, 1});
  auto* rb = go->GetComponent<Rigidbody2D>();
  // The crate starts exactly on the ground's top at 0.5, so it only has to lie still long enough
  // to be put to sleep.
  Frames(150);
  EXPECT_TRUE(rb->IsSleeping());
  // The force itself has to wake the body, before any step runs, or the push would be lost on a
  // sleeping body.
  rb->AddForce({0, 500}, ForceMode2D::Force);
  EXPECT_FALSE(rb->IsSleeping());
  Frame();
  EXPECT_GT(rb->velocity().y, 0);
}

TEST_F(PhysicsTest, NotSimulatedBodiesHoldStill) {
  GameObject* go = Body("held", {0, 0}, RigidbodyType2D::Dynamic);
  Box(go, {1, 1});
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetSimulated(false);
  Frames(10);
  EXPECT_EQ(go->transform()->position(), Vec2{});
  rb->SetSimulated(true);
  Frames(10);
  EXPECT_LT(go->transform()->position().y, 0);
}

TEST_F(PhysicsTest, CopiesOfALiveObjectGetTheirOwnBody) {
  GameObject* go = Body("shot", {0, 0}, RigidbodyType2D::Dynamic);
  Box(go, {1, 0.2f}, true);
  auto* rb = go->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetMass(3);
  rb->SetVelocity({5, 0});
  Frame();
  GameObject* copy = GameObject::Instantiate(go);
  auto* copyRb = copy->GetComponent<Rigidbody2D>();
  ASSERT_NE(copyRb, nullptr);
  EXPECT_EQ(copyRb->mass(), 3);
  EXPECT_EQ(copyRb->gravityScale(), 0);
  EXPECT_TRUE(copy->GetComponent<BoxCollider2D>()->isTrigger());
  copyRb->SetVelocity({-5, 0});
  const Vec2 at = copy->transform()->position();
  Frames(5);
  // Five steps at 5 units per second cover 0.5 to the left, while the original keeps flying right.
  EXPECT_NEAR(copy->transform()->position().x, at.x - 25 * kDt, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 5, 1e-5f);
}

TEST_F(PhysicsTest, SameInputsGiveTheSameResults) {
  auto run = [&]() {
    std::vector<Vec2> out;
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -2});
    Box(ground, {30, 1});
    std::vector<GameObject*> made{ground};
    // Four columns of three crates, each turned 7 degrees more and pushed harder than the one
    // before, so that they collide in many ways and a small difference between runs would grow.
    for (int i = 0; i < 12; ++i) {
      GameObject* go = Body("crate", {static_cast<float>(i % 4) * 0.7f, static_cast<float>(i / 4) * 1.1f}, RigidbodyType2D::Dynamic);
      go->transform()->SetRotation(static_cast<float>(i) * 7);
      Box(go, {0.6f, 0.6f});
      go->GetComponent<Rigidbody2D>()->AddForce({static_cast<float>(i) * 13, 40});
      made.push_back(go);
    }
    for (int s = 0; s < 120; ++s) PhysicsSystem::Step(kDt);
    for (GameObject* go : made) {
      // No step runs in this loop, so destroying one object cannot move those that are read after
      // it.
      out.push_back(go->transform()->position());
      Object::DestroyImmediate(go);
    }
    return out;
  };
  const std::vector<Vec2> first = run();
  // Starts the second run from a fresh world, so that nothing left by the first can affect its
  // results.
  PhysicsSystem::Init();
  const std::vector<Vec2> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].x, second[i].x) << i;
    EXPECT_EQ(first[i].y, second[i].y) << i;
  }
}
}  // namespace
