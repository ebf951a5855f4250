// The step leaves out work that changes nothing; these are the cases where leaving it out
// would be wrong if done carelessly.
#include "platform/core/CreationBatch.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform_physics/PhysicsFixture.h"

namespace {
constexpr float kDt = 0.02f;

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
