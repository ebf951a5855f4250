// Bounding boxes as colliders on their bones: placement, mirroring, tags, switching boxes,
// a fixed box from a part skin, and a kinematic shot meeting one.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/BoundingBoxFollower.h"
#include "platform/anim/SkeletonUtilityBone.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sys/Log.h"
#include "tests/platform_anim/PhysicsScene.h"

namespace {
// The world-space corners of a collider as the simulation holds it.
std::vector<Vec2> WorldPoints(const Collider2D* c) {
  std::vector<Vec2> out;
  for (const ColliderShape& s : c->SimulatedShapes())
    for (Vec2 p : s.points) out.push_back(p);
  return out;
}

bool HasPointNear(const std::vector<Vec2>& pts, Vec2 want) {
  return std::any_of(pts.begin(), pts.end(), [&](Vec2 p) { return (p - want).Magnitude() < 1e-3f; });
}

class Hits : public Component {
 public:
  std::vector<std::string> tags;
  void OnTriggerEnter2D(Collider2D* other) override { tags.push_back(other->tag()); }
};

class ColliderFollowerTest : public PhysicsScene {
 protected:
  SkeletonAnimation* doll = Doll("soldier", {10, 0});

  BoundingBoxFollower* Follow(const char* slot, const char* tag, SkeletonAnimation* on = nullptr) {
    on = on ? on : doll;
    GameObject* go = GameObject::Create(slot, on->transform());
    go->tag = tag;
    auto* f = go->AddComponent<BoundingBoxFollower>();
    f->slotName = slot;
    return f;
  }
};
}  // namespace

TEST_F(ColliderFollowerTest, BoxFollowsItsBoneOnAKinematicBodyOfItsOwn) {
  BoundingBoxFollower* f = Follow("box_arm", "Enemy");
  Step(2);  // placed in the first frame, in the simulation from the next step
  ASSERT_NE(f->collider(), nullptr);
  EXPECT_TRUE(f->collider()->enabled());
  EXPECT_TRUE(f->collider()->isTrigger());
  EXPECT_EQ(f->collider()->tag(), "Enemy");
  EXPECT_EQ(f->collider()->attachedRigidbody(), f->body());
  EXPECT_TRUE(f->body()->isKinematic());
  // The arm runs from (10, 2) to (10.5, 2); its box is 0.2 high around it.
  const auto pts = WorldPoints(f->collider());
  for (Vec2 want : {Vec2{10, 1.9f}, Vec2{10.5f, 1.9f}, Vec2{10.5f, 2.1f}, Vec2{10, 2.1f}})
    EXPECT_TRUE(HasPointNear(pts, want)) << want.x << "," << want.y;
  // The bone turns: the collider turns with it at the next step.
  doll->AddUpdateLocal([](SkeletonComponent& s) { s.FindBone("arm")->rotation = 0; });  // straight up
  Step(2);
  const auto up = WorldPoints(f->collider());
  EXPECT_TRUE(HasPointNear(up, {10.1f, 2.5f}));
  EXPECT_TRUE(HasPointNear(up, {9.9f, 2.0f}));
}

TEST_F(ColliderFollowerTest, MirroredSkeletonMirrorsTheCollider) {
  BoundingBoxFollower* f = Follow("box_arm", "Enemy");
  doll->skeleton()->scaleX = -1;
  Step(2);
  const auto pts = WorldPoints(f->collider());
  for (Vec2 want : {Vec2{10, 1.9f}, Vec2{9.5f, 1.9f}, Vec2{9.5f, 2.1f}, Vec2{10, 2.1f}})
    EXPECT_TRUE(HasPointNear(pts, want)) << want.x << "," << want.y;
  // A point inside the mirrored box is inside the collider.
  EXPECT_TRUE(f->collider()->OverlapPoint({9.75f, 2.0f}));
  EXPECT_FALSE(f->collider()->OverlapPoint({10.25f, 2.0f}));
}

TEST_F(ColliderFollowerTest, ColliderGoesOffWhenTheSlotShowsNoBox) {
  BoundingBoxFollower* f = Follow("box_arm", "Enemy");
  Step();
  EXPECT_TRUE(f->collider()->enabled());
  doll->skeleton()->SetAttachment("box_arm", "");
  Step();
  EXPECT_FALSE(f->collider()->enabled());
  doll->skeleton()->SetAttachment("box_arm", "box_arm");
  Step();
  EXPECT_TRUE(f->collider()->enabled());
}

TEST_F(ColliderFollowerTest, UtilityBoneMakesAFixedBoxFromAPartSkin) {
  // The shield's box comes from its skin whatever the slot shows: the arm's box of the
  // default skin stands in for it here.
  GameObject* holder = GameObject::Create("ShieldUtility", doll->transform());
  auto* u = holder->AddComponent<SkeletonUtilityBone>();
  u->boneName = "arm";
  PolygonCollider2D* c = u->AddBoundingBox("default", "box_arm", "box_arm");
  ASSERT_NE(c, nullptr);
  c->gameObject()->tag = "EnemyShield";
  c->gameObject()->name = "Shield";
  doll->skeleton()->SetAttachment("box_arm", "");  // the slot shows nothing: the box stays
  Step(2);
  EXPECT_TRUE(c->enabled());
  EXPECT_TRUE(c->OverlapPoint({10.25f, 2.0f}));
  EXPECT_EQ(c->tag(), "EnemyShield");
  EXPECT_NEAR(holder->transform()->position().x, 10, 1e-4f);
  Log::StartCapture();
  EXPECT_EQ(u->AddBoundingBox("shield/none", "box_arm", "box_arm"), nullptr);
  EXPECT_EQ(u->AddBoundingBox("default", "box_arm", "nothing"), nullptr);
  EXPECT_TRUE(Log::CapturedContains("nothing"));
}

TEST_F(ColliderFollowerTest, KinematicShotMeetsABoneCollider) {
  BoundingBoxFollower* f = Follow("box_arm", "EnemyHead");
  doll->skeleton()->scaleX = -1;  // facing left, toward the shot
  Step();
  GameObject* shot = GameObject::Create("shot");
  shot->transform()->SetPosition({5, 2});
  auto* rb = shot->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  auto* box = shot->AddComponent<BoxCollider2D>();
  box->SetSize({0.3f, 0.05f});
  box->SetTrigger(true);
  auto* hits = shot->AddComponent<Hits>();
  rb->SetVelocity({20, 0});
  Step(20);  // 0.4 s at 20 units a second: from x 5 through the box at 9.5 to 10
  ASSERT_FALSE(hits->tags.empty());
  EXPECT_EQ(hits->tags.front(), "EnemyHead");
  (void)f;
}

TEST_F(ColliderFollowerTest, DestroyedFollowerStopsAndTheSkeletonLivesOn) {
  BoundingBoxFollower* f = Follow("box_arm", "Enemy");
  Step();
  Object::Destroy(f->gameObject());
  Step(3);
  EXPECT_TRUE(doll->valid());
}

// A follower whose bone and objects stand still leaves its object alone (its pose stamp too,
// so the physics step passes its body by), and follows again whatever moves: the bone, the
// skeleton's object, an object between the two, or code that moved the follower's object.
TEST_F(ColliderFollowerTest, AStillBoneLeavesItsFollowerAloneUntilSomethingMoves) {
  GameObject* holder = GameObject::Create("holder", doll->transform());
  GameObject* go = GameObject::Create("box_arm", holder->transform());
  auto* f = go->AddComponent<BoundingBoxFollower>();
  f->slotName = "box_arm";
  Step(2);
  const uint64_t stamp = go->transform()->poseStamp();
  Step(3);
  EXPECT_EQ(go->transform()->poseStamp(), stamp) << "placed again though nothing moved";
  EXPECT_TRUE(HasPointNear(WorldPoints(f->collider()), {10.5f, 2.1f}));

  const auto expectArmAt = [&](Vec2 tip, const char* after) {
    SCOPED_TRACE(after);
    EXPECT_TRUE(HasPointNear(WorldPoints(f->collider()), tip));
  };
  doll->transform()->SetPosition({12, 0});  // the skeleton's object
  Step(2);
  expectArmAt({12.5f, 2.1f}, "the skeleton moved");
  holder->transform()->SetLocalPosition({3, 0});  // between the skeleton and the follower
  Step(2);
  expectArmAt({12.5f, 2.1f}, "the holder moved");
  go->transform()->SetPosition({0, 0});  // code moved the follower itself
  Step(2);
  expectArmAt({12.5f, 2.1f}, "the follower was moved");
  doll->AddUpdateLocal([](SkeletonComponent& s) { s.FindBone("arm")->rotation = 0; });  // the bone
  Step(2);
  expectArmAt({12.1f, 2.5f}, "the bone turned");
}
