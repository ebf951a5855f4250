// The ragdoll: bodies and joints on the bones, masses, limits, the bones following the
// bodies by the mix, and the operations deaths use.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/SkeletonRagdoll.h"
#include "platform/anim/SkeletonUtilityBone.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "tests/platform_anim/PhysicsScene.h"

namespace {
class RagdollTest : public PhysicsScene {
 protected:
  SkeletonAnimation* doll = Doll("soldier", {2, 0});
  SkeletonRagdoll* ragdoll = nullptr;

  void SetUp() override {
    ragdoll = doll->gameObject()->AddComponent<SkeletonRagdoll>();
    ragdoll->startingBoneName = "hip";
    Step();
  }
};
}  // namespace

TEST_F(RagdollTest, BodiesGoOnTheStartingBoneAndBelowWithMassFallingByTheFactor) {
  ragdoll->Apply();
  ASSERT_TRUE(ragdoll->isActive);
  ASSERT_EQ(ragdoll->Rigidbodies.size(), 3u);  // hip, arm, hand; the leg is not below the hip
  const char* names[] = {"hip", "arm", "hand"};
  const float masses[] = {20, 8, 3.2f};
  for (int i = 0; i < 3; ++i) {
    Rigidbody2D* rb = ragdoll->Rigidbodies[i].Get();
    EXPECT_EQ(rb->gameObject()->name, names[i]);
    EXPECT_NEAR(rb->mass(), masses[i], 1e-4f) << names[i];
  }
  EXPECT_EQ(ragdoll->RootRigidbody(), ragdoll->Rigidbodies[0].Get());
  EXPECT_EQ(ragdoll->RootRigidbody()->bodyType(), RigidbodyType2D::Dynamic);
  // Colliders: the arm's bounding box, a box along the hip, a circle for the hand (length 0).
  EXPECT_NE(ragdoll->ProxyOf("arm")->GetComponent<PolygonCollider2D>(), nullptr);
  auto* hipBox = ragdoll->ProxyOf("hip")->GetComponent<BoxCollider2D>();
  ASSERT_NE(hipBox, nullptr);
  EXPECT_EQ(hipBox->size(), (Vec2{1, 0.125f}));
  EXPECT_EQ(hipBox->offset(), (Vec2{0.5f, 0}));
  auto* handCircle = ragdoll->ProxyOf("hand")->GetComponent<CircleCollider2D>();
  ASSERT_NE(handCircle, nullptr);
  EXPECT_FLOAT_EQ(handCircle->radius(), 0.0625f);
  EXPECT_TRUE(handCircle->isTrigger());
  // Proxies sit on their bones: the hand bone is at (0.5, 2) from the skeleton's origin.
  EXPECT_NEAR(ragdoll->ProxyOf("hand")->transform()->position().x, 2.5f, 1e-4f);
  EXPECT_NEAR(ragdoll->ProxyOf("hand")->transform()->position().y, 2.0f, 1e-4f);
  // Hierarchy: the starting proxy under "RagdollRoot", the others under their parent's proxy.
  ASSERT_NE(ragdoll->ragdollRoot(), nullptr);
  EXPECT_EQ(ragdoll->ProxyOf("hip")->transform()->parent(), ragdoll->ragdollRoot()->transform());
  EXPECT_EQ(ragdoll->ProxyOf("hand")->transform()->parent(), ragdoll->ProxyOf("arm")->transform());
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(hipBox, handCircle));
}

TEST_F(RagdollTest, JointsHingeEachBodyToItsParentWithinTheRotationLimit) {
  ragdoll->rotationLimit = 25;
  ragdoll->Apply();
  ASSERT_EQ(ragdoll->ListJoint.size(), 2u);
  for (const auto& j : ragdoll->ListJoint) {
    HingeJoint2D* joint = j.Get();
    ASSERT_NE(joint, nullptr);
    EXPECT_FALSE(joint->autoConfigureConnectedAnchor());
    EXPECT_TRUE(joint->useLimits());
    EXPECT_FLOAT_EQ(joint->limits().min, -25);
    EXPECT_FLOAT_EQ(joint->limits().max, 25);
  }
  // The arm hangs from the hip at the arm bone's origin: 1 along the hip.
  HingeJoint2D* arm = ragdoll->ListJoint[0].Get();
  EXPECT_EQ(arm->connectedBody(), ragdoll->Rigidbodies[0].Get());
  EXPECT_NEAR(arm->connectedAnchor().x, 1, 1e-4f);
  EXPECT_NEAR(arm->connectedAnchor().y, 0, 1e-4f);
  // Under gravity the limbs never bend past the limit.
  Step(120);
  for (const auto& j : ragdoll->ListJoint) EXPECT_LE(std::fabs(j->jointAngle()), 25 + 1.5f);
}

TEST_F(RagdollTest, StopBonesAndTheirChildrenGetNoBody) {
  ragdoll->stopBoneNames = {"arm"};
  ragdoll->Apply();
  ASSERT_EQ(ragdoll->Rigidbodies.size(), 1u);
  EXPECT_EQ(ragdoll->GetRigidByName("arm"), nullptr);
  EXPECT_EQ(ragdoll->GetRigidByName("hand"), nullptr);
  EXPECT_NE(ragdoll->GetRigidByName("hip"), nullptr);
}

TEST_F(RagdollTest, PinnedStartIsKinematicAndBonesFollowTheFallingBodies) {
  ragdoll->pinStartBone = true;
  ragdoll->Apply();
  EXPECT_TRUE(ragdoll->RootRigidbody()->isKinematic());
  Step(60);
  // The hip stays; the arm swings down within its limit, and the bone goes with its body.
  Bone* arm = doll->FindBone("arm");
  Rigidbody2D* armBody = ragdoll->GetRigidByName("arm");
  EXPECT_NEAR(doll->BoneWorldRotation(*arm), armBody->rotation(), 0.5f);
  EXPECT_LT(doll->BoneWorldRotation(*arm), -10);
  EXPECT_NEAR(doll->BoneWorldPosition(*doll->FindBone("hip")).y, 1, 1e-3f);
}

TEST_F(RagdollTest, MixBlendsTheAnimatedPoseWithTheBodies) {
  ragdoll->pinStartBone = true;
  ragdoll->Apply();
  Step(60);
  Bone* arm = doll->FindBone("arm");
  const float bodyRotation = ragdoll->GetRigidByName("arm")->rotation();
  struct Case {
    float mix, want;
  } cases[] = {{0, 0}, {1, bodyRotation}, {0.5f, bodyRotation * 0.5f}};
  for (const Case& c : cases) {
    ragdoll->mix = c.mix;
    doll->skeleton()->SetBonesToSetupPose();  // the animation's pose: the arm level (0)
    doll->ApplyNow();
    EXPECT_NEAR(doll->BoneWorldRotation(*arm), c.want, 0.05f) << "mix " << c.mix;
  }
}

// A ragdoll come to rest is not followed again frame after frame, yet its bones stay on its
// bodies whatever resets them, and follow again once a part moves.
TEST_F(RagdollTest, ALyingRagdollKeepsItsBonesOnItsBodies) {
  ragdoll->pinStartBone = true;
  ragdoll->Apply();
  Step(200);
  Bone* arm = doll->FindBone("arm");
  Rigidbody2D* armBody = ragdoll->GetRigidByName("arm");
  ASSERT_TRUE(armBody->IsSleeping());
  const float hanging = armBody->rotation();
  EXPECT_NEAR(doll->BoneWorldRotation(*arm), hanging, 0.5f);
  doll->skeleton()->SetBonesToSetupPose();  // something put the arm level
  Step();
  EXPECT_NEAR(doll->BoneWorldRotation(*arm), hanging, 0.5f);
  // The skeleton's root turned about (what the starting bone hangs from): the bones are set
  // against it again, so they stay on the bodies.
  doll->skeleton()->scaleX = -1;
  Step();
  EXPECT_NEAR(std::remainder(doll->BoneWorldRotation(*arm) - hanging, 360.0f), 0, 0.5f);
  armBody->AddForce({0, 40}, ForceMode2D::Impulse);
  Step(3);
  EXPECT_GT(std::fabs(armBody->rotation() - hanging), 1.0f);
  EXPECT_NEAR(doll->BoneWorldRotation(*arm), armBody->rotation(), 0.5f);
}

TEST_F(RagdollTest, ExploseGivesEveryBodyOneForceOfTheDrawnSize) {
  ragdoll->Apply();
  ragdoll->DestroyAllJoint();
  Step();
  Physics2D::SetGravity({0, 0});
  for (const auto& r : ragdoll->Rigidbodies) r->SetVelocity({0, 0});
  Random::SetSeed(7);
  ragdoll->Explose({2.5f, 4.5f});
  Step();
  // One step of a force F changes the velocity by F x 0.02 / mass: up 45, across within 25.
  for (const auto& r : ragdoll->Rigidbodies) {
    const Vec2 force = r->velocity() * (r->mass() / 0.02f);
    EXPECT_NEAR(force.y, 45, 0.5f) << r->gameObject()->name;
    EXPECT_LE(std::fabs(force.x), 25.5f) << r->gameObject()->name;
  }
}

TEST_F(RagdollTest, DestroyAllJointTwiceIsHarmlessAndTheListKeepsItsEntries) {
  ragdoll->Apply();
  ragdoll->DestroyAllJoint();
  ragdoll->DestroyAllJoint();
  Step();
  EXPECT_EQ(ragdoll->ListJoint.size(), 2u);
  for (const auto& j : ragdoll->ListJoint) EXPECT_EQ(j.Get(), nullptr);
  ragdoll->DestroyAllJoint();
  Step();
}

TEST_F(RagdollTest, EditTagRetagsEveryProxyAndRemoveTakesTheRagdollOff) {
  ragdoll->Apply();
  ragdoll->EditTag("Untagged");
  for (const auto& r : ragdoll->Rigidbodies) EXPECT_EQ(r->gameObject()->tag, "Untagged");
  ragdoll->EditTag("Boss");
  EXPECT_EQ(ragdoll->ProxyOf("hand")->tag, "Boss");
  ragdoll->Remove();
  EXPECT_FALSE(ragdoll->isActive);
  Step();
  EXPECT_EQ(ragdoll->RootRigidbody(), nullptr);
  EXPECT_EQ(doll->transform()->childCount(), 0);
  // The bones are the animation's again.
  doll->skeleton()->SetBonesToSetupPose();
  doll->ApplyNow();
  EXPECT_NEAR(doll->BoneWorldRotation(*doll->FindBone("arm")), 0, 1e-3f);
  ragdoll->Remove();  // twice: nothing
}

TEST_F(RagdollTest, OverridingUtilityBonesAreRemovedWithAWarning) {
  GameObject* aim = GameObject::Create("aim", doll->transform());
  auto* u = aim->AddComponent<SkeletonUtilityBone>();
  u->boneName = "arm";
  u->mode = SkeletonUtilityBone::Mode::Override;
  aim->SetActive(false);
  aim->SetActive(true);
  Log::StartCapture();
  ragdoll->Apply();
  EXPECT_TRUE(Log::CapturedContains("Destroyed Utility Bones: arm"));
  Step();
  EXPECT_EQ(aim->GetComponent<SkeletonUtilityBone>(), nullptr);
}

TEST_F(RagdollTest, MirroredSkeletonGetsItsProxiesWhereItsBonesAre) {
  doll->skeleton()->scaleX = -1;
  doll->ApplyNow();
  ragdoll->Apply();
  EXPECT_NEAR(ragdoll->ProxyOf("hand")->transform()->position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(ragdoll->ProxyOf("hand")->transform()->position().y, 2.0f, 1e-4f);
  doll->ApplyNow();  // the bones now follow the (unmoved) bodies: same pose
  EXPECT_NEAR(doll->BoneWorldPosition(*doll->FindBone("hand")).x, 1.5f, 1e-3f);
  EXPECT_NEAR(doll->BoneWorldPosition(*doll->FindBone("hand")).y, 2.0f, 1e-3f);
}

TEST_F(RagdollTest, MissingStartingBoneIsLoggedAndNothingIsMade) {
  ragdoll->startingBoneName = "tail";
  Log::StartCapture();
  ragdoll->Apply();
  EXPECT_FALSE(ragdoll->isActive);
  EXPECT_TRUE(ragdoll->Rigidbodies.empty());
  EXPECT_TRUE(Log::CapturedContains("tail"));
  ragdoll->Explose({1, 1});
  ragdoll->DestroyAllJoint();
  EXPECT_EQ(ragdoll->GetRigidByName("hip"), nullptr);
}

// Removing: the bodies leave the simulation at once (nothing meets or finds them), the parts
// are taken apart over the next frames, and a ragdoll made meanwhile is whole on its own.
TEST_F(RagdollTest, RemoveTakesTheBodiesOutAtOnceAndThePartsApartOverTheNextFrames) {
  ragdoll->startingBoneName = "root";  // five parts and the ragdoll root: more than one frame takes apart
  ragdoll->isTrigger = false;
  Physics2D::SetGravity({0, 0});
  ragdoll->Apply();
  Step();
  const auto hitsHip = [] {
    const RaycastHit2D hit = Physics2D::Raycast({0, 1.5f}, {1, 0}, 5);
    return hit && hit.collider->gameObject()->name == "hip";
  };
  ASSERT_TRUE(hitsHip());
  ragdoll->Remove();
  EXPECT_FALSE(hitsHip()) << "switched off before any step";
  EXPECT_TRUE(ragdoll->Rigidbodies.empty());
  EXPECT_TRUE(ragdoll->ListJoint.empty());
  EXPECT_EQ(ragdoll->ragdollRoot(), nullptr);

  // A new one in the same frame, while the old parts are still being taken apart.
  ragdoll->Apply();
  ASSERT_EQ(ragdoll->Rigidbodies.size(), 5u);
  GameObject* root = ragdoll->ragdollRoot();
  Step();
  EXPECT_GT(doll->transform()->childCount(), 1) << "the old parts go over several frames";
  EXPECT_TRUE(hitsHip()) << "the new hip is there, the old one not in the way";
  Step(3);
  ASSERT_EQ(doll->transform()->childCount(), 1);
  EXPECT_EQ(doll->transform()->GetChild(0), root->transform());
  for (const auto& body : ragdoll->Rigidbodies) {
    ASSERT_NE(body.Get(), nullptr);
    EXPECT_TRUE(body->simulated());
  }
  for (const auto& joint : ragdoll->ListJoint) EXPECT_NE(joint.Get(), nullptr);
}

// Without frames to spread them over (the object deactivated before or during the clearing)
// the parts of a removed ragdoll go at once; none is left behind for good.
TEST_F(RagdollTest, ARemovedRagdollOnAnInactiveObjectLeavesNoPartsBehind) {
  ragdoll->startingBoneName = "root";
  for (const bool deactivateFirst : {true, false}) {
    SCOPED_TRACE(deactivateFirst ? "removed while inactive" : "deactivated while clearing");
    ragdoll->Apply();
    Step();
    if (deactivateFirst) doll->gameObject()->SetActive(false);
    ragdoll->Remove();
    if (!deactivateFirst) {
      Step();
      ASSERT_GT(doll->transform()->childCount(), 0) << "still clearing";
      doll->gameObject()->SetActive(false);
    }
    Step();
    EXPECT_EQ(doll->transform()->childCount(), 0);
    doll->gameObject()->SetActive(true);
    Step();
  }
}
