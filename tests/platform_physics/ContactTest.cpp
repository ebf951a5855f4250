/*
 * Checks which contact callbacks reach which objects, in what order and how often, while bodies
 * meet, part, get destroyed or change layer, tag or body type. A ContactLog on an object records
 * each callback as a line with its kind and the other object's name and tag, and can run a hook
 * from inside the callback; Squeezed folds repeated lines into one. Contacts are found during a
 * fixed step and delivered after it, so tests run whole frames before they read the logs.
 */
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "tests/platform_physics/PhysicsFixture.h"

namespace {
using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, TriggerEnterStayExitInOrderAndInitialOverlapCountsAsEnter) {
  GameObject* zone = GameObject::Create("zone");
  Box(zone, {2, 2}, true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  // The runner starts inside the zone, whose edge is at x = 1, so the enter has to come from the
  // first step and not from crossing the border.
  GameObject* runner = Body("runner", {0.5f, 0}, RigidbodyType2D::Dynamic);
  Box(runner, {0.5f, 0.5f});
  auto* rb = runner->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({10, 0});
  auto* runnerLog = runner->AddComponent<ContactLog>();
  // Callbacks come after the step: the runner's transform already shows where its body is.
  Vec2 seenAt{}, bodyAt{};
  runnerLog->onTriggerEnter = [&](Collider2D*) {
    seenAt = runner->transform()->position();
    bodyAt = rb->position();
  };

  // At 10 units per second the runner covers 0.2 a step, and its rear edge needs four steps to get
  // from 0.25 past x = 1, so 30 frames hold the whole visit.
  Frames(30);
  EXPECT_EQ(runnerLog->Squeezed(), (Lines{"TriggerEnter:zone:Untagged", "TriggerStay:zone:Untagged", "TriggerExit:zone:Untagged"}));
  EXPECT_EQ(zoneLog->Squeezed(), (Lines{"TriggerEnter:runner:Untagged", "TriggerStay:runner:Untagged", "TriggerExit:runner:Untagged"}));
  EXPECT_EQ(runnerLog->Count("TriggerEnter"), 1);
  EXPECT_GT(seenAt.x, 0.5f);
  EXPECT_EQ(seenAt, bodyAt);
  EXPECT_EQ(runnerLog->Count("Collision"), 0);
  // A trigger does not stop anything.
  EXPECT_NEAR(rb->velocity().x, 10, 1e-5f);
}

TEST_F(PhysicsTest, CollisionsReachTheColliderObjectAndTheBodyObject) {
  GameObject* ground = GameObject::Create("ground");
  ground->tag = "Ground";
  Box(ground, {10, 1});
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* crate = Body("crate", {0, 2}, RigidbodyType2D::Dynamic);
  auto* crateLog = crate->AddComponent<ContactLog>();
  // The collider sits on a child of the body, so one contact has two receivers on this side: foot,
  // which owns the collider, and crate, which owns the body.
  GameObject* foot = GameObject::Create("foot", crate->transform());
  foot->transform()->SetLocalPosition({0, -0.25f});
  Box(foot, {1, 0.5f});
  auto* footLog = foot->AddComponent<ContactLog>();

  Frames(60);
  EXPECT_EQ(crateLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(footLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(groundLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(crateLog->lines.front(), "CollisionEnter:ground:Ground");
  // The ground is told about the object with the collider, not the one with the body.
  EXPECT_EQ(groundLog->lines.front(), "CollisionEnter:foot:Untagged");
  ASSERT_FALSE(crateLog->lastContacts.empty());
  EXPECT_GT(crateLog->lastContacts.front().normal.y, 0.99f);   // from the ground up to the crate
  // The normal and the relative velocity are given from the receiver's side, so the ground gets
  // both with the opposite sign.
  EXPECT_LT(groundLog->lastContacts.front().normal.y, -0.99f);
  EXPECT_GT(crateLog->lastRelativeVelocity.y, 1.0f);           // the ground minus the falling crate
  EXPECT_LT(groundLog->lastRelativeVelocity.y, -1.0f);
  EXPECT_GT(crateLog->Count("CollisionStay"), 10);
  // The foot reaches 0.25 + 0.25 = 0.5 below the crate's origin and the ground's top is at 0.5,
  // which puts the resting crate at 1.
  EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.05f);  // resting on the ground
}

TEST_F(PhysicsTest, ADestroyedObjectStillCountsForTheContactsOfItsStep) {
  GameObject* shot = Body("shot", {0, 0}, RigidbodyType2D::Dynamic);
  Box(shot, {1, 0.2f}, true);
  shot->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  GameObject* first = GameObject::Create("first");
  Box(first, {0.5f, 0.5f});
  auto* firstLog = first->AddComponent<ContactLog>();
  GameObject* second = GameObject::Create("second");
  second->transform()->SetPosition({0.3f, 0});
  Box(second, {0.5f, 0.5f});
  auto* secondLog = second->AddComponent<ContactLog>();
  GameObject* spawned = nullptr;
  firstLog->onTriggerEnter = [&](Collider2D* other) {
    // Destroy waits until the end of the frame, so second still gets its enter although the shot
    // is already marked, and both then get an exit.
    Object::Destroy(other->gameObject());
    // New bodies may be made in the middle of the delivery.
    spawned = Body("spawned", {5, 5}, RigidbodyType2D::Dynamic);
    Box(spawned, {0.5f, 0.5f});
  };

  Frame();  // clock starts
  Frame();  // the step that finds both overlaps; the shot goes at the end of this frame
  EXPECT_EQ(GameObject::Find("shot"), nullptr);
  // There is no stay line, because the shot is gone before another step could find the overlap
  // again.
  const Lines enterThenExit{"TriggerEnter:shot:Untagged", "TriggerExit:shot:Untagged"};
  EXPECT_EQ(firstLog->lines, enterThenExit);
  EXPECT_EQ(secondLog->lines, enterThenExit);
  ASSERT_NE(spawned, nullptr);
  Frames(3);
  EXPECT_LT(spawned->transform()->position().y, 5.0f);
  EXPECT_EQ(firstLog->lines, enterThenExit);
  EXPECT_EQ(secondLog->lines, enterThenExit);
}

TEST_F(PhysicsTest, CallbacksThatDestroyBodiesKeepLaterContactsRight) {
  GameObject* platform = GameObject::Create("platform");
  Box(platform, {4, 0.5f});
  auto* platformLog = platform->AddComponent<ContactLog>();
  int spawnedBalls = 0;
  // Each ball starts with its lower edge at 1.25, one unit above the platform's top. That fall
  // takes about 0.45 seconds or 23 steps, so 200 frames are plenty for three balls.
  auto spawnBall = [&]() {
    GameObject* ball = Body("ball" + std::to_string(spawnedBalls++), {0, 1.5f}, RigidbodyType2D::Dynamic);
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  };
  spawnBall();
  platformLog->onCollisionEnter = [&](const Collision2D& c) {
    Object::Destroy(c.gameObject);
    // The next ball is made while the old one is still waiting to be destroyed, so the contacts of
    // the two must not be mixed up.
    if (spawnedBalls < 3) spawnBall();
  };
  Frames(200);
  EXPECT_EQ(platformLog->Count("CollisionEnter"), 3);
  EXPECT_EQ(platformLog->Count("CollisionExit"), 3);
  EXPECT_EQ(platformLog->Squeezed(),
            (Lines{"CollisionEnter:ball0:Untagged", "CollisionExit:ball0:Untagged", "CollisionEnter:ball1:Untagged",
                   "CollisionExit:ball1:Untagged", "CollisionEnter:ball2:Untagged", "CollisionExit:ball2:Untagged"}));
}

TEST_F(PhysicsTest, DestroyingAtOnceInsideACallbackIsSafe) {
  GameObject* wall = GameObject::Create("wall");
  Box(wall, {1, 4}, true);
  auto* wallLog = wall->AddComponent<ContactLog>();
  for (int i = 0; i < 3; ++i) {
    GameObject* go = Body("dart" + std::to_string(i), {0, static_cast<float>(i) * 0.5f - 0.5f}, RigidbodyType2D::Dynamic);
    Box(go, {0.3f, 0.3f});
    go->AddComponent<ContactLog>()->onTriggerEnter = [go](Collider2D*) { Object::DestroyImmediate(go); };
  }
  // Both hooks aim at the same dart, so the first to run deletes it and the other must not be
  // called for it any more, as it would use a deleted object. Three darts make sure that further
  // contacts are still waiting at that moment.
  wallLog->onTriggerEnter = [](Collider2D* other) { Object::DestroyImmediate(other->gameObject()); };
  Frames(3);
  EXPECT_EQ(GameObject::Find("dart0"), nullptr);
  EXPECT_EQ(GameObject::Find("dart2"), nullptr);
  // Steps on after the deletions, so that a contact record still pointing at a dart would be used
  // here.
  Frames(3);
}

TEST_F(PhysicsTest, DisabledColliderExitsAtTheNextStep) {
  GameObject* zone = GameObject::Create("zone");
  auto* zoneBox = Box(zone, {2, 2}, true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* sitter = Body("sitter", {0, 0}, RigidbodyType2D::Dynamic);
  Box(sitter, {0.5f, 0.5f});
  sitter->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  auto* sitterLog = sitter->AddComponent<ContactLog>();
  Frames(3);
  // Neither object moves, so the exit on both sides has to come from the collider leaving the
  // simulation.
  zoneBox->SetEnabled(false);
  Frame();
  EXPECT_EQ(sitterLog->Squeezed(), (Lines{"TriggerEnter:zone:Untagged", "TriggerStay:zone:Untagged", "TriggerExit:zone:Untagged"}));
  EXPECT_EQ(zoneLog->lines.back(), "TriggerExit:sitter:Untagged");
  // Coming back counts as a new overlap and gives a new enter.
  zoneBox->SetEnabled(true);
  Frame();
  EXPECT_EQ(sitterLog->lines.back(), "TriggerEnter:zone:Untagged");
  EXPECT_TRUE(zoneBox->IsTouching(sitter->GetComponent<BoxCollider2D>()));
}

// The pitfall: Box2D reports nothing between two bodies that are not dynamic, but a kinematic
// shot must still meet the colliders that follow a skeleton's bones.
enum class Target { KinematicSolid, KinematicTrigger, StaticSolid, StaticTrigger, ChildOfKinematicBody, MovedEveryFrame };

struct KinematicCase {
  const char* name;
  Target target;
  bool shotIsTrigger = true;
};

void PrintTo(const KinematicCase& c, std::ostream* os) { *os << c.name; }

class KinematicShotTest : public PhysicsTest, public ::testing::WithParamInterface<KinematicCase> {};

TEST_P(KinematicShotTest, KinematicShotMeetsNonDynamicColliders) {
  const Target target = GetParam().target;
  GameObject* skeleton = nullptr;
  GameObject* bone = nullptr;
  switch (target) {
    case Target::KinematicSolid:
    case Target::MovedEveryFrame:
      bone = Body("bone", {3, 0}, RigidbodyType2D::Kinematic);
      Box(bone, {0.3f, 1.0f});
      break;
    case Target::KinematicTrigger:
      bone = Body("bone", {3, 0}, RigidbodyType2D::Kinematic);
      Box(bone, {0.3f, 1.0f}, true);
      break;
    case Target::StaticSolid:
    case Target::StaticTrigger:
      bone = GameObject::Create("bone");
      bone->transform()->SetPosition({3, 0});
      Box(bone, {0.3f, 1.0f}, target == Target::StaticTrigger);
      break;
    case Target::ChildOfKinematicBody:
      skeleton = Body("skeleton", {2, -1}, RigidbodyType2D::Kinematic);
      bone = GameObject::Create("bone", skeleton->transform());
      // The world position is {2, -1} + {1, 1} = {3, 0}, the same place as in the other cases.
      bone->transform()->SetLocalPosition({1, 1});
      Box(bone, {0.3f, 1.0f});
      break;
  }
  bone->tag = "EnemyHead";
  auto* boneLog = bone->AddComponent<ContactLog>();

  GameObject* shot = Body("spear", {0, 0}, RigidbodyType2D::Kinematic);
  auto* poly = shot->AddComponent<PolygonCollider2D>();
  // The tip at 0.5 meets the near face of a bone at rest, x = 2.85, after 2.35 units or 24 steps,
  // and the tail leaves the far face at 3.15 after 37. The 49 steps below therefore hold both
  // enter and exit.
  poly->SetPath(0, {{-0.5f, -0.05f}, {0.4f, -0.05f}, {0.5f, 0}, {0.4f, 0.05f}, {-0.5f, 0.05f}});
  poly->SetTrigger(GetParam().shotIsTrigger);
  auto* shotRb = shot->GetComponent<Rigidbody2D>();
  shotRb->SetVelocity({5, 0});
  auto* shotLog = shot->AddComponent<ContactLog>();

  for (int i = 0; i < 50; ++i) {
    // The bone is put in a new place towards the shot before each frame, and that must not end the
    // contact and start another.
    if (target == Target::MovedEveryFrame) bone->transform()->SetPosition({3.0f - 0.02f * static_cast<float>(i), 0});
    Frame();
  }
  // Stops the test when nothing was reported, since front on an empty vector is undefined.
  ASSERT_GE(shotLog->lines.size(), 1u);
  EXPECT_EQ(shotLog->lines.front(), "TriggerEnter:bone:EnemyHead");
  EXPECT_EQ(boneLog->lines.front(), "TriggerEnter:spear:Untagged");
  EXPECT_EQ(shotLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(shotLog->Count("TriggerExit"), 1);
  // Still flying exactly as told: the simulation does not bend a kinematic shot.
  EXPECT_EQ(shotRb->velocity(), (Vec2{5, 0}));
  EXPECT_NEAR(shot->transform()->position().x, 5 * 49 * 0.02f, 1e-3f);
  EXPECT_NEAR(shot->transform()->position().y, 0, 1e-5f);
  EXPECT_NEAR(shot->transform()->rotation(), 0, 1e-5f);
}

// Each case has a trigger on at least one side, because two solid colliders that are not dynamic
// do not report each other, as the test on solid kinematic pairs checks.
INSTANTIATE_TEST_SUITE_P(Targets, KinematicShotTest,
                         ::testing::Values(KinematicCase{"kinematic_solid", Target::KinematicSolid},
                                           KinematicCase{"kinematic_trigger", Target::KinematicTrigger},
                                           KinematicCase{"static_solid", Target::StaticSolid},
                                           KinematicCase{"child_of_kinematic_body", Target::ChildOfKinematicBody},
                                           KinematicCase{"bone_moved_every_frame", Target::MovedEveryFrame},
                                           KinematicCase{"trigger_bone_solid_shot", Target::KinematicTrigger, false},
                                           KinematicCase{"static_trigger_solid_shot", Target::StaticTrigger, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, KinematicShotTurnedDynamicFallsAndStillHits) {
  GameObject* ground = GameObject::Create("ground");
  ground->transform()->SetPosition({0, -2});
  ground->tag = "Ground";
  Box(ground, {20, 0.5f});
  GameObject* bolt = Body("bolt", {0, 0}, RigidbodyType2D::Kinematic);
  Box(bolt, {0.5f, 0.1f}, true);
  auto* rb = bolt->GetComponent<Rigidbody2D>();
  rb->SetVelocity({3, 0});
  auto* log = bolt->AddComponent<ContactLog>();
  Frames(10);
  EXPECT_NEAR(bolt->transform()->position().y, 0, 1e-6f);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  // In 1.2 seconds the bolt falls about 7 units, well past the ground's top at -1.75, and drifts
  // less than 4 sideways, so it stays above the ground's width.
  Frames(60);
  EXPECT_EQ(log->lines.front(), "TriggerEnter:ground:Ground");
  EXPECT_LT(bolt->transform()->position().y, -2);  // a trigger falls through
}

TEST_F(PhysicsTest, SolidKinematicPairsAndStaticPairsDoNotReportEachOther) {
  GameObject* a = Body("a", {0, 0}, RigidbodyType2D::Kinematic);
  Box(a, {1, 1});
  auto* log = a->AddComponent<ContactLog>();
  GameObject* b = Body("b", {0.5f, 0}, RigidbodyType2D::Kinematic);
  Box(b, {1, 1});
  // Two static colliders, one a trigger: nothing moves, nothing to report.
  GameObject* zone = GameObject::Create("zone");
  Box(zone, {1, 1}, true);
  zone->transform()->SetPosition({10, 0});
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* wall = GameObject::Create("wall");
  wall->transform()->SetPosition({10.2f, 0});
  Box(wall, {1, 1});
  // Both pairs overlap from the start, so the empty logs come from the kind of pair and not from a
  // gap between them.
  Frames(5);
  EXPECT_TRUE(log->lines.empty());
  EXPECT_TRUE(zoneLog->lines.empty());
}

TEST_F(PhysicsTest, TagIsReadWhenTheContactIsDelivered) {
  GameObject* shot = Body("shot", {0, 0}, RigidbodyType2D::Kinematic);
  Box(shot, {1, 0.2f}, true);
  auto* shotLog = shot->AddComponent<ContactLog>();
  GameObject* head = GameObject::Create("head");
  head->tag = "EnemyHead";
  Box(head, {0.3f, 0.3f});
  GameObject* body = GameObject::Create("body");
  body->tag = "Enemy";
  body->transform()->SetPosition({0.2f, 0});
  Box(body, {0.3f, 0.3f});
  // The first delivery retags the second collider before its own delivery.
  shotLog->onTriggerEnter = [&](Collider2D* other) {
    // The hook runs between two deliveries of the same step, so the line for body has to show the
    // new tag. This relies on head being delivered first.
    if (other->gameObject() == head) body->tag = "Untagged";
  };
  head->tag = "EnemyLeg";  // changed after the collider was made
  Frames(2);
  EXPECT_EQ(shotLog->lines, (Lines{"TriggerEnter:head:EnemyLeg", "TriggerEnter:body:Untagged"}));
}

TEST_F(PhysicsTest, LayerMatrixKeepsLayersApartAndFollowsLayerChanges) {
  Physics2D::IgnoreLayerCollision(8, 9);
  // The pair was set as 8, 9 and is asked for as 9, 8: order does not matter, and other pairs are
  // unaffected.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
  GameObject* ground = GameObject::Create("ground");
  ground->layer = 9;
  Box(ground, {10, 1});
  GameObject* ghost = Body("ghost", {0, 1.5f}, RigidbodyType2D::Dynamic);
  ghost->layer = 8;
  Box(ghost, {0.5f, 0.5f});
  auto* log = ghost->AddComponent<ContactLog>();
  Frames(40);
  EXPECT_TRUE(log->lines.empty());
  EXPECT_LT(ghost->transform()->position().y, -0.5f);  // fell through the ground

  // Back on a layer that meets the ground: pushed out and reported.
  ghost->transform()->SetPosition({0, 1.5f});
  // Clears the speed gained in the long fall, so the second drop starts from rest.
  ghost->GetComponent<Rigidbody2D>()->SetVelocity({});
  // Only the object's layer is assigned; the collider is not touched, yet its next contacts have
  // to follow the new layer.
  ghost->layer = 0;
  Frames(40);
  EXPECT_EQ(log->Count("CollisionEnter"), 1);
  // The ground's top at 0.5 plus half the ghost's height, 0.25, gives 0.75.
  EXPECT_NEAR(ghost->transform()->position().y, 0.75f, 0.05f);

  Physics2D::IgnoreLayerCollision(8, 9, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
}

TEST_F(PhysicsTest, IgnoredPairsPassThroughEachOther) {
  GameObject* ground = GameObject::Create("ground");
  auto* groundBox = Box(ground, {10, 1});
  GameObject* a = Body("a", {-1, 1.5f}, RigidbodyType2D::Dynamic);
  auto* aBox = Box(a, {0.5f, 0.5f});
  GameObject* b = Body("b", {1, 1.5f}, RigidbodyType2D::Dynamic);
  Box(b, {0.5f, 0.5f});
  Physics2D::IgnoreCollision(aBox, groundBox);
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(groundBox, aBox));
  Frames(40);
  EXPECT_LT(a->transform()->position().y, 0);
  // b has the same layer and size as a but lands, which shows that only the named pair of
  // colliders is ignored.
  EXPECT_NEAR(b->transform()->position().y, 0.75f, 0.05f);

  Physics2D::IgnoreCollision(aBox, groundBox, false);
  a->transform()->SetPosition({-1, 1.5f});
  a->GetComponent<Rigidbody2D>()->SetVelocity({});
  Frames(40);
  EXPECT_NEAR(a->transform()->position().y, 0.75f, 0.05f);
}

TEST_F(PhysicsTest, CollidersIgnoredAmongThemselvesMeetOthersStill) {
  GameObject* ground = GameObject::Create("ground");
  auto* groundBox = Box(ground, {10, 1});
  std::vector<Collider2D*> stack;
  // The parts are 0.5 high and placed 0.4 apart, so neighbours overlap by 0.1 from the start.
  for (int i = 0; i < 4; ++i) {
    GameObject* part = Body("part" + std::to_string(i), {0, 1.5f + static_cast<float>(i) * 0.4f}, RigidbodyType2D::Dynamic);
    stack.push_back(Box(part, {0.5f, 0.5f}));
  }
  Physics2D::IgnoreCollision(stack[1], stack[2]);  // one pair ignored already
  Physics2D::IgnoreCollisionAmong(stack);
  for (size_t i = 0; i < stack.size(); ++i) {
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(stack[i], groundBox));
    for (size_t j = 0; j < stack.size(); ++j) {
      if (i != j) {
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(stack[i], stack[j])) << i << " " << j;
      }
    }
  }
  // Overlapping, they all come to rest on the ground, none on another.
  Frames(60);
  // Parts that met each other would stand at 0.75, 1.25, 1.75 and 2.25 instead of all at one
  // height.
  for (Collider2D* c : stack) EXPECT_NEAR(c->transform()->position().y, 0.75f, 0.05f);
}

TEST_F(PhysicsTest, ShapeChangesWhileTouchingDoNotRestartTheContact) {
  GameObject* zone = GameObject::Create("zone");
  auto* zoneBox = Box(zone, {2, 2});
  GameObject* sitter = Body("sitter", {0, 0}, RigidbodyType2D::Kinematic);
  Box(sitter, {0.5f, 0.5f}, true);
  auto* log = sitter->AddComponent<ContactLog>();
  Frames(3);
  // This and the new scale change the zone's shape while the sitter lies inside it. If a changed
  // shape were taken for a new overlap, the log would show an exit and a second enter.
  zoneBox->SetSize({3, 3});
  zone->transform()->SetLocalScale({1.2f, 1.2f});
  Frames(3);
  EXPECT_EQ(log->Count("TriggerEnter"), 1);
  EXPECT_EQ(log->Count("TriggerExit"), 0);
}
}  // namespace
