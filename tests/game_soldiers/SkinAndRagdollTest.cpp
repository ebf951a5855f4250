// The skin composer's order and its "none", "null" and "nell" rules on a small skeleton of
// its own, and a soldier's ragdoll: bodies from the pelvis down without the stop bones,
// masses falling by the factor, hinge limits, the burst.
#include <memory>

#include "SoldierFixture.h"
#include "platform/anim/CircleAttachment.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonJson.h"
#include "platform/anim/Skin.h"
#include "platform/core/Time.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/sys/Log.h"

namespace {
// One slot per part; each part skin shows a circle whose radius names it. The armour also
// puts a circle in the weapon slot, which the weapon part must replace.
const char* kPartsJson = R"({
  "skeleton": "parts", "version": 1,
  "bones": [{"name": "root"}],
  "slots": [
    {"name": "armor", "bone": "root", "attachment": "armor"},
    {"name": "head", "bone": "root", "attachment": "head"},
    {"name": "hat", "bone": "root", "attachment": "hat"},
    {"name": "shield", "bone": "root", "attachment": "shield"},
    {"name": "weapon", "bone": "root", "attachment": "weapon"}
  ],
  "skins": [
    {"name": "default", "attachments": []},
    {"name": "armor/3", "attachments": [
      {"slot": "armor", "name": "armor", "type": "circle", "radius": 0.3},
      {"slot": "weapon", "name": "weapon", "type": "circle", "radius": 0.33}]},
    {"name": "head/1", "attachments": [{"slot": "head", "name": "head", "type": "circle", "radius": 0.1}]},
    {"name": "head/none", "attachments": []},
    {"name": "hat/cap", "attachments": [{"slot": "hat", "name": "hat", "type": "circle", "radius": 0.2}]},
    {"name": "hat/none", "attachments": []},
    {"name": "shield/round", "attachments": [{"slot": "shield", "name": "shield", "type": "circle", "radius": 0.4}]},
    {"name": "shield/none", "attachments": []},
    {"name": "wp/blade", "attachments": [{"slot": "weapon", "name": "weapon", "type": "circle", "radius": 0.5}]},
    {"name": "wp/none", "attachments": []}
  ]
})";

// The radius shown in a slot, 0 for nothing.
float Shown(const Skeleton& skeleton, const char* slot) {
  const Attachment* a = skeleton.slots()[static_cast<size_t>(skeleton.data().FindSlotIndex(slot))].attachment();
  return a != nullptr ? static_cast<const CircleAttachment*>(a)->radius : 0.f;
}
}  // namespace

TEST_F(SoldierTest, GenerateSkinComposesArmourHeadHatShieldWeaponByTheNoneNullAndNellRules) {
  Boot();
  GameObject* go = GameObject::Create("Dressed");
  auto* skeleton = go->AddComponent<SkeletonAnimation>();
  skeleton->SetSkeletonData(SkeletonJson::Parse(kPartsJson, "parts.json"));
  auto* skin = go->AddComponent<SkinController>();
  struct Case {
    const char* hat;
    const char* armor;
    const char* weapon;
    const char* shield;
    bool gotHat, isBow;
    float armorR, headR, hatR, shieldR, weaponR;
  } cases[] = {
      {"cap", "3", "blade", "round", true, false, 0.3f, 0.1f, 0.2f, 0.4f, 0.5f},  // the weapon wins over the armour
      {"cap", "3", "null", "round", true, false, 0.3f, 0.1f, 0.2f, 0.4f, 0.33f},  // no weapon part: the armour's stays
      {"cap", "3", "none", "round", true, false, 0.3f, 0.1f, 0.2f, 0.4f, 0.33f},  // an empty part adds nothing
      {"nell", "3", "blade", "round", true, false, 0.3f, 0.1f, 0, 0.4f, 0.5f},    // head, no hat
      {"null", "3", "blade", "round", true, false, 0.3f, 0, 0, 0.4f, 0.5f},       // neither head nor hat
      {"cap", "3", "blade", "round", false, false, 0.3f, 0, 0.2f, 0.4f, 0.5f},    // the head off
      {"cap", "3", "blade", "round", true, true, 0.3f, 0.1f, 0.2f, 0, 0.5f},      // a bow's skin: no shield
      {"none", "null", "blade", "null", true, false, 0, 0.1f, 0, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hat) + "/" + c.armor + "/" + c.weapon + "/" + c.shield);
    skin->GenerateSkin(c.hat, c.armor, c.weapon, c.shield, c.gotHat, c.isBow);
    const Skeleton& s = *skeleton->skeleton();
    ASSERT_NE(s.skin(), nullptr);
    EXPECT_EQ(s.skin()->name(), "My Generated Skin");
    EXPECT_FLOAT_EQ(Shown(s, "armor"), c.armorR);
    EXPECT_FLOAT_EQ(Shown(s, "head"), c.headR);
    EXPECT_FLOAT_EQ(Shown(s, "hat"), c.hatR);
    EXPECT_FLOAT_EQ(Shown(s, "shield"), c.shieldR);
    EXPECT_FLOAT_EQ(Shown(s, "weapon"), c.weaponR);
  }
  // A part the skeleton lacks is logged and left out; the rest is still worn.
  Log::StartCapture();
  skin->GenerateSkin("crown", "3", "blade", "round", true, false);
  EXPECT_TRUE(Log::CapturedContains("has no part skin 'hat/crown'"));
  EXPECT_FLOAT_EQ(Shown(*skeleton->skeleton(), "hat"), 0.f);
  EXPECT_FLOAT_EQ(Shown(*skeleton->skeleton(), "weapon"), 0.5f);

  // AddSkinEntries: every entry copied, a later one replacing an earlier on the same slot.
  const SkeletonData& data = *skeleton->skeletonData();
  Skin into("into");
  SkinController::AddSkinEntries(*data.FindSkin("wp/blade"), into);
  SkinController::AddSkinEntries(*data.FindSkin("armor/3"), into);
  ASSERT_EQ(into.size(), 2u);
  EXPECT_FLOAT_EQ(static_cast<const CircleAttachment*>(into.GetAttachment(data.FindSlotIndex("weapon"), "weapon"))->radius,
                  0.33f);
}

TEST_F(SoldierTest, ASoldiersRagdollHangsFromThePelvisWithFallingMassesAndHingeLimitsAndBursts) {
  Play();
  EnemyController* ec = Spawn(EnemyData("e1", 4), FarSlot(0));
  game().Frames(4);
  CharacterRagdoll* ragdoll = ec->Ragdoll.Get();
  ASSERT_NE(ragdoll, nullptr);
  ragdoll->Apply();
  ASSERT_TRUE(ragdoll->isActive);
  ASSERT_FALSE(ragdoll->Rigidbodies.empty());
  EXPECT_EQ(ragdoll->Rigidbodies.front()->gameObject()->name, "pelvis");
  EXPECT_EQ(ragdoll->RootRigidbody(), ragdoll->Rigidbodies.front().Get());
  struct Mass {
    const char* bone;
    float mass;  // 20 at the pelvis, x 0.4 for each bone down
  } masses[] = {{"pelvis", 20.f}, {"hip", 8.f},       {"chest", 3.2f},      {"neck", 1.28f},
                {"head", 0.512f}, {"thigh_front", 8.f}, {"shin_front", 3.2f}, {"arm_front", 1.28f}};
  for (const Mass& m : masses) {
    Rigidbody2D* body = ragdoll->GetRigidByName(m.bone);
    ASSERT_NE(body, nullptr) << m.bone;
    EXPECT_NEAR(body->mass(), m.mass, 1e-4f) << m.bone;
  }
  for (const char* stopped : {"hat", "weapon", "weapon_tip", "shield", "hp"})
    EXPECT_EQ(ragdoll->GetRigidByName(stopped), nullptr) << stopped << " gets no body, and a push on it does nothing";
  EXPECT_EQ(ragdoll->ListJoint.size(), ragdoll->Rigidbodies.size() - 1);
  for (const auto& joint : ragdoll->ListJoint) {
    EXPECT_TRUE(joint->useLimits());
    EXPECT_FLOAT_EQ(joint->limits().min, -20.f);
    EXPECT_FLOAT_EQ(joint->limits().max, 20.f);
  }

  // The burst of a lightning kill: joints gone, each body pushed once by (-25..25, 45).
  ragdoll->DestroyAllJoint();
  ragdoll->DestroyAllJoint();
  game().Frames(1);
  for (const auto& joint : ragdoll->ListJoint) EXPECT_EQ(joint.Get(), nullptr);
  std::vector<Vec2> before;
  for (const auto& body : ragdoll->Rigidbodies) before.push_back(body->velocity());
  const double stepAt = Time::fixedTime();
  ragdoll->Explose({2.5f, 4.5f});
  while (Time::fixedTime() == stepAt) game().Frames(1);
  const float dt = Time::fixedDeltaTime;
  const float g = Physics2D::gravity().y;
  for (size_t i = 0; i < ragdoll->Rigidbodies.size(); ++i) {
    Rigidbody2D* body = ragdoll->Rigidbodies[i].Get();
    const Vec2 dv = body->velocity() - before[i];
    const Vec2 force{dv.x * body->mass() / dt, (dv.y - g * body->gravityScale() * dt) * body->mass() / dt};
    EXPECT_LE(std::abs(force.x), 25.f + 0.5f) << body->gameObject()->name;
    EXPECT_NEAR(force.y, 45.f, 0.5f) << body->gameObject()->name;
  }
}
