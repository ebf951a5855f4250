// Bodies at rest cost next to nothing: the step passes by what nothing moved and leaves
// sleepers out of the write-back. These are the cases where that would be wrong if done
// carelessly.
#include <cmath>
#include <string>

#include "platform/physics/HingeJoint2D.h"
#include "tests/platform_physics/PhysicsFixture.h"

namespace {
GameObject* Ground() {
  GameObject* ground = GameObject::Create("ground");
  ground->transform()->SetPosition({0, -0.5f});
  auto* box = ground->AddComponent<BoxCollider2D>();
  box->SetSize({40, 1});
  return ground;
}

// A kinematic trigger box (a hit box).
GameObject* Zone(Vec2 at) {
  GameObject* zone = GameObject::Create("zone");
  zone->transform()->SetPosition(at);
  zone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* box = zone->AddComponent<BoxCollider2D>();
  box->SetSize({1, 1});
  box->SetTrigger(true);
  return zone;
}

// The transform says where the body is (up to the rounding of going through its parents).
void ExpectTransformOnBody(const Rigidbody2D* rb) {
  SCOPED_TRACE(rb->gameObject()->name);
  EXPECT_NEAR(rb->transform()->position().x, rb->position().x, 1e-4f);
  EXPECT_NEAR(rb->transform()->position().y, rb->position().y, 1e-4f);
  EXPECT_NEAR(std::remainder(rb->transform()->rotation() - rb->rotation(), 360.0f), 0, 1e-3f);
}

// Ways code moves a sleeping crate (held below `holder`) somewhere else, 3 units up.
enum class Move { OwnPosition, HolderMoved, HolderTurned, Reparented };
struct MoveCase {
  const char* name;
  Move move;
};

class SleeperMovedTest : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SleeperMovedTest, ASleeperMovedThroughItsTransformWakesThereAndFallsBackToRest) {
  Ground();
  GameObject* holder = GameObject::Create("holder");
  GameObject* other = GameObject::Create("other");
  other->transform()->SetPosition({2, 3});
  GameObject* crate = Body("crate", {0, 0.5f}, RigidbodyType2D::Dynamic, holder->transform());
  Box(crate, {1, 1});
  auto* rb = crate->GetComponent<Rigidbody2D>();
  Frames(150);
  ASSERT_TRUE(rb->IsSleeping());
  ExpectTransformOnBody(rb);

  Vec2 expected;
  switch (GetParam().move) {
    case Move::OwnPosition:
      crate->transform()->SetPosition({1, 3.5f});
      expected = {1, 3.5f};
      break;
    case Move::HolderMoved:
      holder->transform()->SetPosition({1, 3});
      expected = {1, 3.5f};
      break;
    case Move::HolderTurned:
      // Half a turn about the holder's origin, then up: the crate hangs upside down at -0.5.
      holder->transform()->SetPosition({0, 4});
      holder->transform()->SetRotation(180);
      expected = {0, 3.5f};
      break;
    case Move::Reparented:
      crate->transform()->SetParent(other->transform(), false);  // keeps its local (0, 0.5)
      expected = {2, 3.5f};
      break;
  }
  Frame();
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_NEAR(rb->position().x, expected.x, 1e-3f);
  EXPECT_NEAR(rb->position().y, expected.y, 0.05f);  // one step of falling at most
  ExpectTransformOnBody(rb);
  Frames(300);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);  // back on the ground
  EXPECT_NEAR(rb->position().x, expected.x, 0.05f);
  ExpectTransformOnBody(rb);
}

INSTANTIATE_TEST_SUITE_P(Moves, SleeperMovedTest,
                         ::testing::Values(MoveCase{"OwnPosition", Move::OwnPosition},
                                           MoveCase{"HolderMoved", Move::HolderMoved},
                                           MoveCase{"HolderTurned", Move::HolderTurned},
                                           MoveCase{"Reparented", Move::Reparented}),
                         [](const auto& info) { return std::string(info.param.name); });

// A dead soldier's ragdoll: hinged parts with limits, masses falling off along the chain,
// dropped with a push. It must come to rest and sleep, its transforms on its bodies at every
// step (the step it falls asleep in included) and while it sleeps.
TEST_F(PhysicsTest, AHingedRagdollFallsAsleepWithItsTransformsOnItsBodies) {
  Ground();
  std::vector<Rigidbody2D*> parts;
  Rigidbody2D* previous = nullptr;
  float mass = 20;
  for (int i = 0; i < 6; ++i) {
    GameObject* part = Body("part" + std::to_string(i), {static_cast<float>(i) * 0.3f, 2}, RigidbodyType2D::Dynamic,
                            previous != nullptr ? previous->transform() : nullptr);
    auto* rb = part->GetComponent<Rigidbody2D>();
    rb->SetMass(mass);
    mass *= 0.4f;
    auto* box = Box(part, {0.3f, 0.125f});
    box->SetOffset({0.15f, 0});
    if (previous != nullptr) {
      auto* joint = part->AddComponent<HingeJoint2D>();
      joint->SetConnectedBody(previous);
      joint->SetAutoConfigureConnectedAnchor(false);
      joint->SetConnectedAnchor({0.3f, 0});
      joint->SetUseLimits(true);
      joint->SetLimits({-20, 20});
    }
    parts.push_back(rb);
    previous = rb;
  }
  parts.front()->AddForce({40, 20}, ForceMode2D::Impulse);
  int asleepAt = -1;
  for (int frame = 0; frame < 1000 && asleepAt < 0; ++frame) {
    Frame();
    bool all = true;
    for (const Rigidbody2D* rb : parts) {
      ExpectTransformOnBody(rb);
      all = all && rb->IsSleeping();
    }
    if (all) asleepAt = frame;
    if (::testing::Test::HasFailure()) return;
  }
  ASSERT_GE(asleepAt, 0) << "the ragdoll never fell asleep";
  EXPECT_GT(asleepAt, 20);  // it did move first
  Frames(100);
  for (const Rigidbody2D* rb : parts) {
    EXPECT_TRUE(rb->IsSleeping());
    ExpectTransformOnBody(rb);
  }
}

// A burst ragdoll: its parts hang below one another in the hierarchy but no joint holds them.
// A part lying asleep stays where its body is while the part above it is pushed about:
// writing the moving part's pose must not drag it along (nor wake it by the next sync).
TEST_F(PhysicsTest, ASleeperBelowAMovingBodyStaysWhereItsBodyIs) {
  Ground();
  GameObject* upper = Body("upper", {0, 0.25f}, RigidbodyType2D::Dynamic);
  Box(upper, {0.5f, 0.5f});
  GameObject* lower = Body("lower", {3, 0.25f}, RigidbodyType2D::Dynamic, upper->transform());
  Box(lower, {0.5f, 0.5f});
  GameObject* lowest = Body("lowest", {5, 0.25f}, RigidbodyType2D::Dynamic, lower->transform());
  Box(lowest, {0.5f, 0.5f});
  auto* pushed = upper->GetComponent<Rigidbody2D>();
  auto* below = lower->GetComponent<Rigidbody2D>();
  auto* bottom = lowest->GetComponent<Rigidbody2D>();
  Frames(150);
  ASSERT_TRUE(pushed->IsSleeping() && below->IsSleeping() && bottom->IsSleeping());
  const Vec2 rest = below->position();
  const Vec2 bottomRest = bottom->position();

  pushed->AddForce({-2, 4}, ForceMode2D::Impulse);
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    ASSERT_FALSE(pushed->IsSleeping() && frame < 10) << "the push did not move it";
    EXPECT_TRUE(below->IsSleeping()) << "frame " << frame;
    EXPECT_TRUE(bottom->IsSleeping()) << "frame " << frame;
    EXPECT_EQ(below->position(), rest);
    EXPECT_EQ(bottom->position(), bottomRest);
    ExpectTransformOnBody(pushed);
    ExpectTransformOnBody(below);
    ExpectTransformOnBody(bottom);
    if (::testing::Test::HasFailure()) return;
  }
  // Code that moves the part above still carries the parts below, as it always has.
  upper->transform()->SetPosition(upper->transform()->position() + Vec2{0, 2});
  Frame();
  EXPECT_NEAR(below->position().y, rest.y + 2, 0.05f);
  EXPECT_NEAR(bottom->position().y, bottomRest.y + 2, 0.05f);
}

// Bodies at rest are not told, step after step, that they go on touching; woken, they are
// again, and the pair never leaves and enters anew.
TEST_F(PhysicsTest, ASleepingPairHearsNoStaysUntilItWakes) {
  Ground();
  GameObject* crate = Body("crate", {0, 0.25f}, RigidbodyType2D::Dynamic);
  Box(crate, {0.5f, 0.5f});
  auto* log = crate->AddComponent<ContactLog>();
  auto* rb = crate->GetComponent<Rigidbody2D>();
  Frames(150);
  ASSERT_TRUE(rb->IsSleeping());
  const int stays = log->Count("CollisionStay:ground");
  EXPECT_GT(stays, 0);
  Frames(30);
  EXPECT_EQ(log->Count("CollisionStay:ground"), stays);
  rb->WakeUp();
  Frames(2);
  EXPECT_GT(log->Count("CollisionStay:ground"), stays);
  EXPECT_EQ(log->Count("CollisionEnter:ground"), 1);
  EXPECT_EQ(log->Count("CollisionExit:ground"), 0);
}

// A kinematic trigger at rest (a corpse's hit box) falls asleep like any body, and still hears
// what comes in: a new shape made where it lies, a body falling into it, and moved by code it
// leaves what it touched.
TEST_F(PhysicsTest, ARestingKinematicTriggerSleepsAndStillHearsWhatComesIn) {
  GameObject* zone = Zone({0, 0});
  Frames(60);
  auto* log = zone->AddComponent<ContactLog>();
  auto* rb = zone->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(rb->IsSleeping());

  GameObject* wall = GameObject::Create("wall");  // at the origin: no move to notice
  Box(wall, {0.5f, 0.5f});
  Frame();
  EXPECT_EQ(log->Count("TriggerEnter:wall"), 1);
  Frames(60);
  ASSERT_TRUE(rb->IsSleeping());

  GameObject* ball = Body("ball", {0, 3}, RigidbodyType2D::Dynamic);
  Box(ball, {0.2f, 0.2f});
  for (int i = 0; i < 120 && log->Count("TriggerEnter:ball") == 0; ++i) Frame();
  EXPECT_EQ(log->Count("TriggerEnter:ball"), 1);
  Frames(60);

  zone->transform()->SetPosition({5, 0});
  Frame();
  EXPECT_EQ(log->Count("TriggerExit:wall"), 1);
  EXPECT_EQ(log->Count("TriggerEnter:wall"), 1);
}

// A resting body re-placed by code a rounding apart (a hit box put back on its bone) is not
// taken as moved: it sleeps on. A real move, or small moves adding up, still gets there.
TEST_F(PhysicsTest, ARoundingOfAPoseIsNoMoveButSmallMovesAddUp) {
  GameObject* zone = Zone({3, 2});
  Frames(60);
  auto* rb = zone->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(rb->IsSleeping());
  Transform* t = zone->transform();
  t->SetPosition({std::nextafter(3.0f, 4.0f), 2});
  Frames(2);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(rb->position(), (Vec2{3, 2}));
  for (int i = 1; i <= 20; ++i) {
    t->SetPosition({3 + 1e-5f * static_cast<float>(i), 2});
    Frame();
  }
  EXPECT_NEAR(rb->position().x, 3 + 2e-4f, 3e-5f);  // no more than a rounding behind
  t->SetPosition({4, 2});
  Frame();
  EXPECT_EQ(rb->position(), (Vec2{4, 2}));
}

// Whether anybody hears a pair's contacts is kept from step to step: a listener added to,
// or removed from, either object later is still found at once.
TEST_F(PhysicsTest, AListenerAddedOrRemovedBetweenStepsOfARestingPairIsHeard) {
  Ground();
  GameObject* crate = Body("crate", {0, 0.25f}, RigidbodyType2D::Dynamic);
  GameObject* lid = GameObject::Create("lid", crate->transform());  // a collider of the crate's body
  Box(lid, {0.5f, 0.5f});
  Frames(5);
  auto* onBody = crate->AddComponent<ContactLog>();
  Frame();
  EXPECT_EQ(onBody->Count("CollisionStay:ground"), 1);
  Object::Destroy(onBody);
  Frame();  // (gone at the end of this frame)
  Frames(3);
  auto* onCollider = lid->AddComponent<ContactLog>();
  Frame();
  EXPECT_EQ(onCollider->Count("CollisionStay:ground"), 1);
  EXPECT_EQ(onCollider->Count("CollisionEnter:ground"), 0);  // the pair went on touching
}
}  // namespace
