// The step leaves out work that changes nothing; these are the cases where leaving it out
// would be wrong if done carelessly.
#include "platform/core/CreationBatch.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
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

namespace {
// A piece keeps the corners found for it while only turned and moved; stretched or mirrored
// it is checked again (squashed flat it is left out). Each pose follows the one above it.
struct PiecePose {
  float degrees;
  Vec2 scale;
  bool simulated = true;
};

TEST_F(PhysicsTest, APolygonTurnedStretchedAndMirroredOnABodyFollowsEveryPose) {
  const std::vector<Vec2> triangle = {{0, 0}, {2, 0}, {0, 1}};
  GameObject* body = Body("body", {3, 1}, RigidbodyType2D::Kinematic);
  GameObject* piece = GameObject::Create("piece", body->transform());
  piece->transform()->SetLocalPosition({0.5f, 0});
  piece->AddComponent<PolygonCollider2D>()->SetPoints(triangle);
  Frame();
  const PiecePose poses[] = {{0, {1, 1}},         {90, {1, 1}},        {135, {1, 1}},
                             {135, {2, 0.5f}},     {20, {2, 0.5f}},     {20, {2, 0.001f}, false},
                             {60, {2, 0.001f}, false}, {60, {2, 0.5f}}, {20, {-2, 0.5f}},
                             {200, {-2, 0.5f}},    {200, {1, 1}}};
  for (const PiecePose& pose : poses) {
    piece->transform()->SetLocalRotation(pose.degrees);
    piece->transform()->SetLocalScale(pose.scale);
    Frame();
    const Affine2D m = piece->transform()->LocalToWorld();
    Vec2 centre{};
    for (const Vec2& v : triangle) centre = centre + m.Apply(v) * (1.0f / 3.0f);
    SCOPED_TRACE(testing::Message() << pose.degrees << " degrees, scale " << pose.scale.x << "," << pose.scale.y);
    if (!pose.simulated) {
      EXPECT_EQ(Physics2D::OverlapCircle(centre, 1.5f), nullptr);
      continue;
    }
    for (const Vec2& v : triangle) {
      const Vec2 corner = m.Apply(v);
      EXPECT_NE(Physics2D::OverlapPoint(centre + (corner - centre) * 0.9f), nullptr);
      EXPECT_EQ(Physics2D::OverlapPoint(centre + (corner - centre) * 1.1f), nullptr);
    }
  }
}

// Records the contact points of every stay it hears.
class StayPoints : public Component {
 public:
  std::vector<size_t> pointCounts;
  void OnCollisionStay2D(const Collision2D& c) override { pointCounts.push_back(c.contacts.size()); }
};

TEST_F(PhysicsTest, AListenerAddedByAnEarlierCallbackOfTheStepGetsItsContactPoints) {
  // The bell's pair comes first in the step's contacts; the crate has nobody listening to
  // its ground until the bell's callback gives it a listener.
  GameObject* bell = GameObject::Create("bell");
  bell->transform()->SetPosition({-5, 0});
  Box(bell, {1, 1}, true);
  GameObject* ball = Body("ball", {-5, 2}, RigidbodyType2D::Dynamic);
  Box(ball, {0.2f, 0.2f});
  GameObject* ground = GameObject::Create("ground");
  ground->transform()->SetPosition({0, -0.5f});
  Box(ground, {20, 1});
  GameObject* crate = Body("crate", {0, 0.25f}, RigidbodyType2D::Dynamic);
  Box(crate, {0.5f, 0.5f});
  crate->GetComponent<Rigidbody2D>()->SetSleepingAllowed(false);  // a sleeper hears no stays
  StayPoints* heard = nullptr;
  bell->AddComponent<ContactLog>()->onTriggerEnter = [&](Collider2D*) {
    if (heard == nullptr) heard = crate->AddComponent<StayPoints>();
  };
  for (int i = 0; i < 100 && heard == nullptr; ++i) Frame();
  ASSERT_NE(heard, nullptr);
  ASSERT_EQ(heard->pointCounts.size(), 1u);  // the crate's stay of that same step
  EXPECT_EQ(heard->pointCounts.front(), 2u);  // a box lying flat touches at two points
  Frame();
  ASSERT_EQ(heard->pointCounts.size(), 2u);
  EXPECT_EQ(heard->pointCounts.back(), 2u);
}
}  // namespace

namespace {
// A piece whose check dropped a corner (one lying on an edge) keeps the right corners when it
// is mirrored and then turned: the kept ones count in the mirrored outline's order.
TEST_F(PhysicsTest, AMirroredPieceWithADroppedCornerKeepsItsShapeWhenTurned) {
  const std::vector<Vec2> square = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};  // (1, 0) on an edge
  GameObject* body = Body("body", {3, 1}, RigidbodyType2D::Kinematic);
  GameObject* piece = GameObject::Create("piece", body->transform());
  piece->AddComponent<PolygonCollider2D>()->SetPoints(square);
  piece->transform()->SetLocalScale({-1, 1});
  Frame();
  for (float degrees : {30.0f, 100.0f, 250.0f}) {
    piece->transform()->SetLocalRotation(degrees);
    Frame();
    SCOPED_TRACE(testing::Message() << degrees << " degrees");
    const Affine2D m = piece->transform()->LocalToWorld();
    const Vec2 centre = m.Apply({1, 1});
    for (const Vec2& v : {Vec2{0, 0}, Vec2{2, 0}, Vec2{2, 2}, Vec2{0, 2}}) {
      const Vec2 corner = m.Apply(v);
      EXPECT_NE(Physics2D::OverlapPoint(centre + (corner - centre) * 0.9f), nullptr);
      EXPECT_EQ(Physics2D::OverlapPoint(centre + (corner - centre) * 1.1f), nullptr);
    }
  }
}
}  // namespace

namespace {
// Bones moved by code every step: the sync remembers what it found of a bone's collider and
// passes it by while nothing about it changed. Each change below must still reach Box2D.
TEST_F(PhysicsTest, BonesMovedEveryStepFollowEveryChangeToTheirColliders) {
  Physics2D::IgnoreLayerCollision(8, 9);
  GameObject* first = GameObject::Create("first");  // its collider goes first, so the list closes up
  Box(first, {1, 1});
  first->transform()->SetPosition({-20, 0});
  GameObject* a = Body("a", {0, 0}, RigidbodyType2D::Kinematic);
  Box(a, {1, 1});
  GameObject* b = Body("b", {5, 0}, RigidbodyType2D::Kinematic);
  Box(b, {1, 1});
  GameObject* crate = Body("crate", {5.2f, 0}, RigidbodyType2D::Dynamic);
  crate->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  crate->layer = 9;
  Box(crate, {0.5f, 0.5f});
  auto* log = crate->AddComponent<ContactLog>();
  float x = 0;
  auto moveBones = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      x += 0.01f;
      a->transform()->SetPosition({x, 0});
      b->transform()->SetPosition({5 + x, 0});
      crate->transform()->SetPosition({5.2f + x, 0});
      Frame();
    }
  };
  moveBones(3);
  EXPECT_EQ(log->Count("CollisionEnter:b"), 1);
  EXPECT_EQ(Physics2D::OverlapPoint({x + 0.8f, 0}), nullptr);

  // Grown: the shape follows the scale at once.
  a->transform()->SetLocalScale({2, 2});
  moveBones(2);
  EXPECT_NE(Physics2D::OverlapPoint({x + 0.8f, 0}), nullptr);

  // A collider ahead of both in the world's list goes: their places in it move up. The other
  // bone's layer change must still be seen (not passed by as the first bone's).
  Object::Destroy(first);
  moveBones(2);
  b->layer = 8;
  moveBones(3);
  EXPECT_EQ(log->Count("CollisionExit:b"), 1);

  // A second collider on the bone, then the first one gone: the one left follows.
  auto* extra = a->AddComponent<CircleCollider2D>();
  extra->SetRadius(0.1f);
  extra->SetOffset({1.5f, 0});
  moveBones(2);
  Object::Destroy(a->GetComponent<BoxCollider2D>());
  moveBones(2);
  EXPECT_EQ(Physics2D::OverlapPoint({x, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({x + 3, 0}), extra);  // the offset is scaled with the bone
  a->transform()->SetLocalScale({1, 1});
  moveBones(2);
  EXPECT_EQ(Physics2D::OverlapPoint({x + 1.5f, 0}), extra);
  Physics2D::IgnoreLayerCollision(8, 9, false);
}
}  // namespace
