// The step leaves out work that changes nothing; these are the cases where leaving it out
// would be wrong if done carelessly.
#include "platform/core/CreationBatch.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform_physics/PhysicsFixture.h"

namespace {
constexpr float kDt = 0.02f;

// A crate fallen asleep on the ground, on the given layer.
GameObject* SleepingCrate(int layer) {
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
    GameObject* crate = SleepingCrate(0);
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
    Object::DestroyImmediate(GameObject::Find("ground"));
  }
}

TEST_F(PhysicsTest, AColliderWokenInABatchBeforeItsBodyIsBuiltOnThatBody) {
  GameObject* part = nullptr;
  {
    CreationBatch batch;
    GameObject* parent = Body("parent", {0, 5}, RigidbodyType2D::Kinematic);
    part = GameObject::Create("part", parent->transform());
    part->transform()->SetLocalPosition({1, 0});
    auto* box = part->AddComponent<BoxCollider2D>();  // before the body: wakes first
    box->SetSize({0.5f, 0.5f});
    part->AddComponent<Rigidbody2D>()->SetMass(3);
  }
  auto* rb = part->GetComponent<Rigidbody2D>();
  auto* box = part->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(rb->attachedColliderCount(), 1);
  EXPECT_EQ(GameObject::Find("parent")->GetComponent<Rigidbody2D>()->attachedColliderCount(), 0);
  const float y = part->transform()->position().y;
  for (int i = 0; i < 10; ++i) PhysicsSystem::Step(kDt);
  EXPECT_LT(part->transform()->position().y, y);  // its own dynamic body falls
  EXPECT_NEAR(rb->mass(), 3, 1e-6f);
}

// A collider class of the game's own, made from an engine collider, still hears contacts
// (only the engine's own component types are passed by).
class NoisyBox : public BoxCollider2D {
 public:
  int enters = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++enters; }
};

TEST_F(PhysicsTest, AColliderClassOfItsOwnStillHearsItsContacts) {
  GameObject* zone = Body("zone", {0, 0}, RigidbodyType2D::Kinematic);
  auto* noisy = zone->AddComponent<NoisyBox>();
  noisy->SetSize({2, 2});
  noisy->SetTrigger(true);
  GameObject* crate = Body("crate", {0, 0.5f}, RigidbodyType2D::Dynamic);
  Box(crate, {0.5f, 0.5f});
  auto* log = crate->AddComponent<ContactLog>();
  loop.Frame(0.02);
  loop.Frame(0.02);
  EXPECT_EQ(noisy->enters, 1);
  EXPECT_EQ(log->Count("TriggerEnter:zone"), 1);
}

TEST_F(PhysicsTest, AKinematicBodyOnASlowCrawlKeepsMoving) {
  // Slower than Box2D's sleep tolerance: the body must still move every step.
  GameObject* slow = Body("slow", {0, 0}, RigidbodyType2D::Kinematic);
  Box(slow, {0.5f, 0.5f});
  auto* rb = slow->GetComponent<Rigidbody2D>();
  rb->SetVelocity({0.005f, 0});
  for (int i = 0; i < 200; ++i) PhysicsSystem::Step(kDt);  // four seconds
  EXPECT_NEAR(slow->transform()->position().x, 0.02f, 1e-3f);
  rb->SetVelocity({0, 0});
  for (int i = 0; i < 50; ++i) PhysicsSystem::Step(kDt);
  EXPECT_NEAR(slow->transform()->position().x, 0.02f, 1e-3f);  // at rest, it stays
}

// Ignored pairs are kept by the colliders themselves: a reset forgets them all, a collider
// going away takes its pairs with it, and either order of going is safe.
TEST_F(PhysicsTest, IgnoredPairsFollowResetsAndColliders) {
  auto* a = Box(GameObject::Create("a"), {1, 1});
  auto* b = Box(GameObject::Create("b"), {1, 1});
  auto* c = Box(GameObject::Create("c"), {1, 1});
  Physics2D::IgnoreCollision(a, b);
  Physics2D::IgnoreCollision(c, a);
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(b, a));
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(a, c));
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(b, c));
  Physics2D::IgnoreCollision(a, b, false);
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, b));
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(c, a));
  Physics2D::ResetSettings();
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, c));
  Physics2D::IgnoreCollision(a, b);
  Physics2D::IgnoreCollision(a, c);
  Object::DestroyImmediate(b->gameObject());
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(a, c));
  auto* d = Box(GameObject::Create("d"), {1, 1});
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, d));
  Object::DestroyImmediate(a->gameObject());
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(c, d));
  Object::DestroyImmediate(c->gameObject());
}
}  // namespace
