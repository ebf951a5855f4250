#include <cmath>

#include "platform/physics/HingeJoint2D.h"
#include "tests/platform_physics/PhysicsFixture.h"

namespace {
constexpr float kDt = 0.02f;
// Box2D lets a limit give by its angular slop (2 degrees) before pushing back; the hardest
// blows below add a little more for a step or two.
constexpr float kAngularSlack = 3.0f;

// A horizontal chain of limbs, each hinged at its left end to the previous one, the first
// one to a pinned root; masses fall off along the chain as a ragdoll's do.
struct Chain {
  GameObject* root = nullptr;
  std::vector<GameObject*> links;
  std::vector<HingeJoint2D*> joints;
};

Chain MakeChain(int count, float limit) {
  Chain c;
  c.root = GameObject::Create("root");
  auto* rootRb = c.root->AddComponent<Rigidbody2D>();
  rootRb->SetBodyType(RigidbodyType2D::Kinematic);
  c.root->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  Rigidbody2D* previous = rootRb;
  float mass = 20;
  for (int i = 0; i < count; ++i) {
    GameObject* link = GameObject::Create("link" + std::to_string(i));
    link->transform()->SetPosition({static_cast<float>(i), 0});
    auto* rb = link->AddComponent<Rigidbody2D>();
    rb->SetMass(mass);
    mass *= 0.4f;
    auto* box = link->AddComponent<BoxCollider2D>();
    box->SetSize({1, 0.125f});
    box->SetOffset({0.5f, 0});
    box->SetTrigger(true);
    auto* joint = link->AddComponent<HingeJoint2D>();
    joint->SetConnectedBody(previous);
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedAnchor(previous->transform()->InverseTransformPoint(link->transform()->position()));
    joint->SetUseLimits(true);
    joint->SetLimits({-limit, limit});
    c.links.push_back(link);
    c.joints.push_back(joint);
    previous = rb;
  }
  return c;
}

TEST_F(PhysicsTest, HingeLimitsHoldUnderLoad) {
  Chain chain = MakeChain(6, 20);
  float widest = 0;
  for (int s = 0; s < 200; ++s) {
    // Gravity, every half second a burst on every body like an explosion's, and once the push
    // a killing hit gives to the body part it hit.
    if (s % 25 == 0) {
      for (GameObject* link : chain.links) link->GetComponent<Rigidbody2D>()->AddForce({s % 50 == 0 ? 50.0f : -50.0f, 90});
    }
    if (s == 60) chain.links[2]->GetComponent<Rigidbody2D>()->AddForce({670, 200});
    PhysicsSystem::Step(kDt);
    for (HingeJoint2D* j : chain.joints) {
      ASSERT_TRUE(j->isConnected());
      EXPECT_LE(std::fabs(j->jointAngle()), 20.0f + kAngularSlack) << j->gameObject()->name << " step " << s;
      widest = std::max(widest, std::fabs(j->jointAngle()));
    }
  }
  EXPECT_GT(widest, 18.0f);  // the limits were actually reached
  // The links stay hinged: each one starts at the end of the previous one.
  for (size_t i = 1; i < chain.links.size(); ++i) {
    const Vec2 tip = chain.links[i - 1]->transform()->TransformPoint({1, 0});
    const Vec2 start = chain.links[i]->transform()->position();
    EXPECT_NEAR((tip - start).Magnitude(), 0, 0.02f) << i;
  }
}

TEST_F(PhysicsTest, ReferenceAngleIsTheRelativeRotationAtCreation) {
  GameObject* parent = Body("parent", {0, 0}, RigidbodyType2D::Kinematic);
  parent->transform()->SetRotation(10);
  Box(parent, {1, 0.2f});
  GameObject* child = Body("child", {1, 0}, RigidbodyType2D::Dynamic);
  child->transform()->SetRotation(40);
  Box(child, {1, 0.2f})->SetOffset({0.5f, 0});
  auto* joint = child->AddComponent<HingeJoint2D>();
  joint->SetConnectedBody(parent->GetComponent<Rigidbody2D>());
  joint->SetUseLimits(true);
  joint->SetLimits({-5, 5});
  EXPECT_FALSE(joint->isConnected());  // made at the next step
  PhysicsSystem::Step(kDt);
  ASSERT_TRUE(joint->isConnected());
  EXPECT_NEAR(joint->referenceAngle(), 30, 1e-3f);
  EXPECT_NEAR(joint->jointAngle(), 0, 0.5f);
  // The auto-configured connected anchor sits under the anchor.
  EXPECT_NEAR(parent->transform()->TransformPoint(joint->connectedAnchor()).x, 1, 1e-4f);
  for (int i = 0; i < 100; ++i) PhysicsSystem::Step(kDt);
  // Gravity swings it down, but only to the limit measured from the pose at creation.
  EXPECT_NEAR(child->transform()->rotation(), 10 + 30 - 5, 1.5f);
}

TEST_F(PhysicsTest, JointWithoutConnectedBodyPinsToTheWorld) {
  GameObject* bob = Body("bob", {1, 0}, RigidbodyType2D::Dynamic);
  bob->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  auto* joint = bob->AddComponent<HingeJoint2D>();
  joint->SetAnchor({-1, 0});  // the world origin, in bob's space
  float lowest = 0;
  for (int i = 0; i < 60; ++i) {
    PhysicsSystem::Step(kDt);
    EXPECT_NEAR(bob->transform()->position().Magnitude(), 1, 0.02f);
    lowest = std::min(lowest, bob->transform()->position().y);
  }
  EXPECT_LT(lowest, -0.98f);  // swung through the bottom
}

TEST_F(PhysicsTest, JointBreaksForGoodWhenEitherBodyIsDestroyed) {
  Chain chain = MakeChain(3, 20);
  Frames(5);
  for (HingeJoint2D* j : chain.joints) ASSERT_TRUE(j->isConnected());
  Object::Destroy(chain.links[0]->GetComponent<Rigidbody2D>());
  Frame();
  EXPECT_TRUE(chain.joints[0]->isBroken());  // its own body went
  EXPECT_TRUE(chain.joints[1]->isBroken());  // its connected body went
  EXPECT_FALSE(chain.joints[1]->isConnected());
  EXPECT_TRUE(chain.joints[2]->isConnected());
  // The rest now falls freely: its centre of mass gains exactly what gravity gives.
  auto* r1 = chain.links[1]->GetComponent<Rigidbody2D>();
  auto* r2 = chain.links[2]->GetComponent<Rigidbody2D>();
  auto momentumY = [&] { return (r1->mass() * r1->velocity().y + r2->mass() * r2->velocity().y) / (r1->mass() + r2->mass()); };
  const float vy = momentumY();
  PhysicsSystem::Step(kDt);
  EXPECT_NEAR(momentumY(), vy - 9.81f * kDt, 1e-3f);
  Frames(5);
  EXPECT_TRUE(chain.joints[1]->isBroken());  // no coming back

  // Destroying the whole object of a connected body breaks its joints too.
  Object::Destroy(chain.links[1]);
  Frame();
  EXPECT_TRUE(chain.joints[2]->isBroken());
}

TEST_F(PhysicsTest, JointWaitsForABodyThatDoesNotExistYet) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  auto* parentRb = parent->AddComponent<Rigidbody2D>();
  parentRb->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* child = Body("child", {0.5f, 0}, RigidbodyType2D::Dynamic);
  auto* joint = child->AddComponent<HingeJoint2D>();
  joint->SetConnectedBody(parentRb);
  Frames(3);
  EXPECT_FALSE(joint->isConnected());
  EXPECT_FALSE(joint->isBroken());
  parent->SetActive(true);
  const Vec2 at = child->transform()->position();
  Frame();
  EXPECT_TRUE(joint->isConnected());
  Frames(20);
  EXPECT_NEAR(Vec2::Distance(child->transform()->position(), parent->transform()->position()), at.Magnitude(), 0.02f);
}

TEST_F(PhysicsTest, DestroyingAllJointsTwiceIsHarmless) {
  Chain chain = MakeChain(4, 20);
  std::vector<Ref<HingeJoint2D>> joints(chain.joints.begin(), chain.joints.end());
  Frames(2);
  for (int round = 0; round < 2; ++round) {
    for (const Ref<HingeJoint2D>& j : joints) {
      if (j) Object::Destroy(j.Get());
    }
    Frame();
  }
  for (GameObject* link : chain.links) EXPECT_EQ(link->GetComponent<HingeJoint2D>(), nullptr);
  Frames(5);
  EXPECT_LT(chain.links.back()->transform()->position().y, -0.05f);
}
}  // namespace
