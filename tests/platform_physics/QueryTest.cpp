/*
 * Checks ray casts and overlap queries against three objects lined up on the x axis, then collider
 * bounds and edge collisions in scenes of their own. The expected numbers follow from the
 * positions and sizes set in the QueryTest constructor. Tests that move an object or change its
 * layer run a physics step before they query again.
 */
#include <cmath>

#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform_physics/PhysicsFixture.h"

namespace {
// Along the x axis the trigger zone_ covers 1.25 to 1.75, the box near_ 2.5 to 3.5 (y from -1 to
// 1) and the circle far_ 5.5 to 6.5. Only far_ has a rigidbody and sits on layer 5, so hits can be
// told apart by body and by mask.
class QueryTest : public PhysicsTest {
 protected:
  QueryTest() {
    near_ = GameObject::Create("near");
    near_->transform()->SetPosition({3, 0});
    Box(near_, {1, 2});
    far_ = Body("far", {6, 0}, RigidbodyType2D::Kinematic);
    far_->layer = 5;
    far_->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    zone_ = GameObject::Create("zone");
    zone_->transform()->SetPosition({1.5f, 0});
    Box(zone_, {0.5f, 0.5f}, true);
  }
  GameObject* near_;
  GameObject* far_;
  GameObject* zone_;
};

TEST_F(QueryTest, RaycastFindsTheNearestColliderWithPointNormalAndDistance) {
  Physics2D::SetQueriesHitTriggers(false);
  // The direction is not of unit length, yet the distance comes back in world units: 3 - 0.5 =
  // 2.5, not 1.25. The ray crosses zone_ first, which is passed by because triggers are off.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), near_);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

  // Too short, or pointing away: nothing.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.0f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  // A zero direction gives the ray no heading and must report no hit.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));

  // Triggers count when asked to.
  Physics2D::SetQueriesHitTriggers(true);
  hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), zone_);
  EXPECT_NEAR(hit.distance, 1.25f, 1e-4f);
}

TEST_F(QueryTest, RaycastHonoursTheLayerMask) {
  // Coming from the right, the ray meets far_ at its rim, 6 + 0.5 = 6.5.
  RaycastHit2D hit = Physics2D::Raycast({10, 0}, {-1, 0}, Physics2D::kInfinity, 1 << 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), far_);
  EXPECT_EQ(hit.rigidbody, far_->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(hit.point.x, 6.5f, 1e-3f);
  // The inverted mask drops layer 5 alone, so the ray goes through far_ and lands on near_ behind
  // it.
  hit = Physics2D::Raycast({10, 0}, {-1, 0}, Physics2D::kInfinity, ~(1 << 5));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), near_);
  // The ignore-raycast layer is left out by default.
  far_->layer = Physics2D::kIgnoreRaycastLayer;
  // The layer is a plain field, so a step runs before the query to let the physics world take up
  // the change.
  PhysicsSystem::Step(0.02f);
  hit = Physics2D::Raycast({10, 0}, {-1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), near_);
}

TEST_F(QueryTest, RaycastAllListsHitsNearestFirstAndStartsInsideColliders) {
  // zone_ lies behind the start and cannot be hit. The rim of far_ is at 5.5, which is 5.5 - 3 =
  // 2.5 away.
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({3, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject(), near_);  // the ray starts inside it
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[1].collider->gameObject(), far_);
  EXPECT_NEAR(hits[1].distance, 2.5f, 1e-3f);
  Physics2D::SetQueriesStartInColliders(false);
  RaycastHit2D hit = Physics2D::Raycast({3, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), far_);
}

TEST_F(QueryTest, RaycastSeesTransformsMovedByTheLastStep) {
  near_->transform()->SetPosition({3, 5});
  // near_ has no rigidbody; its new place must reach the world through the step alone. The box
  // then spans y 4 to 6, across the ray at y = 5.
  PhysicsSystem::Step(0.02f);
  RaycastHit2D hit = Physics2D::Raycast({0, 5}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), near_);
}

TEST_F(QueryTest, OverlapPointAndCircle) {
  EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 0.9f})->gameObject(), near_);
  EXPECT_EQ(Physics2D::OverlapPoint({3.6f, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({4.4f, 0}, 0.2f), nullptr);
  // From x = 4.4 the gap to near_ is 0.9 and to far_ 1.1: radius 0.2 reaches neither, 1.0 only
  // near_, and 1.2 both.
  EXPECT_EQ(Physics2D::OverlapCircle({4.4f, 0}, 1.0f)->gameObject(), near_);
  std::vector<Collider2D*> both = Physics2D::OverlapCircleAll({4.4f, 0}, 1.2f);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[1]->gameObject(), far_);
  EXPECT_EQ(Physics2D::OverlapCircleAll({4.4f, 0}, 1.2f, 1 << 5).size(), 1u);
  EXPECT_TRUE(near_->GetComponent<BoxCollider2D>()->OverlapPoint({2.6f, -0.9f}));
}

TEST_F(PhysicsTest, BoundsCoverTheShapesAndGiveTheClosestPoint) {
  GameObject* go = GameObject::Create("plank");
  go->transform()->SetPosition({1, 2});
  go->transform()->SetRotation(90);
  go->transform()->SetLocalScale({2, 1});
  auto* box = Box(go, {1, 0.5f});
  // Scale makes the box 2 by 0.5 and the offset (1, 0); the quarter turn points that offset up, so
  // the centre is (1, 2) + (0, 1) = (1, 3).
  box->SetOffset({0.5f, 0});
  const Bounds b = box->bounds();
  // Length 2 along the turned x axis (up), width 0.5 across.
  EXPECT_NEAR(b.min().x, 0.75f, 1e-4f);
  EXPECT_NEAR(b.max().x, 1.25f, 1e-4f);
  EXPECT_NEAR(b.min().y, 2.0f, 1e-4f);
  EXPECT_NEAR(b.max().y, 4.0f, 1e-4f);
  EXPECT_NEAR(b.center.y, 3.0f, 1e-4f);

  struct Probe {
    Vec2 p;
    Vec2 closest;
  };
  // Each axis is clamped on its own: (5, 3) keeps y = 3 and has x pulled back to 1.25. A point
  // inside comes back unchanged.
  for (const Probe& q : {Probe{{0, 0}, {0.75f, 2}}, Probe{{5, 3}, {1.25f, 3}}, Probe{{1, 3}, {1, 3}},
                         Probe{{1, 10}, {1, 4}}}) {
    const Vec2 c = b.ClosestPoint(q.p);
    EXPECT_NEAR(c.x, q.closest.x, 1e-4f);
    EXPECT_NEAR(c.y, q.closest.y, 1e-4f);
  }
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.5f);
  EXPECT_NEAR(circle->bounds().size().x, 2.0f, 1e-4f);  // the larger scale axis
  EXPECT_TRUE(b.Contains({1, 3}));
  EXPECT_FALSE(b.Contains({0, 0}));
}

TEST_F(PhysicsTest, EdgesStopBodiesFromBothSides) {
  GameObject* edge = GameObject::Create("edge");
  auto* e = edge->AddComponent<EdgeCollider2D>();
  // Three points make two segments, hence the two shapes expected at the end. Both bodies sit at x
  // = -1 and meet the flat one, at y = 0.
  e->SetPoints({{-2, 0}, {0, 0}, {2, 0.5f}});
  GameObject* from_above = Body("above", {-1, 1}, RigidbodyType2D::Dynamic);
  Box(from_above, {0.4f, 0.4f});
  GameObject* from_below = Body("below", {-1, -1}, RigidbodyType2D::Dynamic);
  Box(from_below, {0.4f, 0.4f});
  // Reversed gravity makes this body fall upwards onto the underside of the edge.
  from_below->GetComponent<Rigidbody2D>()->SetGravityScale(-1);
  Frames(60);
  // Each box comes to rest half its height, 0.2, from the edge on its own side.
  EXPECT_NEAR(from_above->transform()->position().y, 0.2f, 0.03f);
  EXPECT_NEAR(from_below->transform()->position().y, -0.2f, 0.03f);
  EXPECT_EQ(e->simulatedShapeCount(), 2);
}
}  // namespace
