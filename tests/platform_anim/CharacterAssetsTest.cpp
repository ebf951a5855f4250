// The committed character skeletons: each loads, holds every animation, event, bone, slot
// and part skin the game asks for by name, draws only sprites that exist, can be dressed
// the way the game dresses it, turns into a ragdoll, and equals the generator's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/BoundingBoxAttachment.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonDataCache.h"
#include "platform/anim/SkeletonRagdoll.h"
#include "platform/anim/SpriteAttachment.h"
#include "platform/anim/tools/GeneratedSkeletons.h"
#include "data/Constants.h"
#include "data/records/DataItemInventory.h"
#include "platform/io/Assets.h"
#include "platform/io/JsonRecord.h"
#include "tests/platform_anim/PhysicsScene.h"

namespace {
// ---- the names the game uses ----

// The equipment identifiers by slot, read from the built-in equipment dataset itself, so a
// new item without its part skins fails here.
std::vector<std::string> IdsOf(Category category) {
  DataItemInventory catalogue;
  std::string error;
  EXPECT_TRUE(JsonRecord::Parse(Constants::STR_DATA_EQUIP, catalogue, &error)) << error;
  std::vector<std::string> ids;
  if (catalogue.ItemInventories) {
    for (const ItemInventoryBase& item : *catalogue.ItemInventories)
      if (item.Category == category) ids.push_back(item.ID);
  }
  return ids;
}
const std::vector<std::string> kHelmets = IdsOf(Category::Helmet);
const std::vector<std::string> kShields = IdsOf(Category::Shield);
const std::vector<std::string> kArmors = IdsOf(Category::Armor);
const std::vector<std::string> kWeapons = IdsOf(Category::Weapon);
const std::vector<std::string> kKinds = {"spear", "cross",    "bow",    "sword", "bomb", "lance",
                                         "minion", "skeleton", "flower", "mage",  "ninja"};
const std::set<std::string> kNoShield = {"cross", "bow", "bomb"};

const std::vector<std::string> kSoldierAnimations = {
    "idle", "run", "shield_run", "atk", "shield_atk", "shield_idle", "hurt", "income_hurt", "blink", "income",
    "income_idle", "income_to_idle", "income_to_normal"};

struct Expected {
  std::vector<std::string> animations;
  std::map<std::string, std::vector<std::string>> events;     // animation -> events it carries
  std::map<std::string, std::vector<std::string>> noEvents;   // animation -> events it must not carry
  std::vector<std::string> bones;
  std::vector<std::string> slots;
  std::vector<std::string> skins;
  std::vector<std::string> emptySkins;
  std::vector<std::string> shieldSkins;  // each with the "shield_box_ragdoll" box
};

std::map<std::string, Expected> AllExpected() {
  std::map<std::string, Expected> all;
  const std::vector<std::string> characterBones = {"hip", "chest", "head"};

  Expected hero;
  hero.animations = {"idle", "atk", "revive", "hurt", "income_to_idle_UI", "idle_UI"};
  hero.events = {{"revive", {"breakwp"}}};
  hero.bones = characterBones;
  hero.slots = {"shield_box_ragdoll"};
  hero.skins = {"head/1"};
  hero.emptySkins = {"head/none", "armor/none", "hat/none", "shield/none", "wp/none"};
  for (const auto& id : kArmors) hero.skins.push_back("armor/" + id);
  for (const auto& id : kHelmets) hero.skins.push_back("hat/" + id);
  for (const auto& id : kWeapons) hero.skins.push_back("wp/" + id);
  for (const auto& id : kShields) hero.shieldSkins.push_back("shield/" + id);
  all["hero"] = hero;

  for (const std::string& kind : kKinds) {
    Expected e;
    e.animations = kSoldierAnimations;
    e.bones = characterBones;
    e.slots = {"shield_box_ragdoll"};
    e.skins = {"head/1", "hat/" + kind + "_helmet", "wp/" + kind + "_weapon"};
    for (int level = 0; level <= 6; ++level) e.skins.push_back("armor/" + std::to_string(level));
    e.emptySkins = {"head/none", "hat/none", "shield/none", "wp/none"};
    if (!kNoShield.count(kind)) e.shieldSkins = {"shield/" + kind + "_shield"};
    // Where a strike or a timed shot happens, and where one must not (a ranged kind's
    // "onatk" would strike the hero in melee; the bomb's would strike twice).
    if (kind == "sword" || kind == "skeleton" || kind == "lance" || kind == "flower" || kind == "mage")
      e.events["atk"] = {"onatk"};
    if (kind == "mage") e.events["atk"] = {"onfx", "onatk"};
    if (kind == "spear" || kind == "cross" || kind == "bow" || kind == "bomb" || kind == "ninja")
      e.noEvents["atk"] = {"onatk"};
    e.noEvents["shield_atk"] = {"onatk"};
    e.events["blink"] = {"onblink"};
    all[kind] = e;
  }

  for (const std::string id : {"mb1", "mb2", "mb3"}) {
    Expected e;
    e.animations = {"income_to_idle", "idle", "hurt", "atk"};
    e.bones = {id == "mb2" ? "hip2" : "hip", "head"};
    e.skins = {"armor/0", "head/1", "wp/" + id + "_weapon"};
    e.emptySkins = {"head/none", "wp/none"};
    all[id] = e;
  }

  Expected boss;
  boss.animations = {"income_to_idle", "idle", "skill1", "atk", "hurt"};
  boss.events = {{"skill1", {"onfx"}}, {"atk", {"onatk"}}};
  boss.bones = characterBones;
  all["boss"] = boss;

  Expected shield;
  shield.animations = {"on", "idle", "shake", "off"};
  shield.skins = {"target1/on", "target1/none", "target2/on", "target2/none"};
  all["boss_shield"] = shield;
  return all;
}

std::vector<std::string> EventsOf(const Animation& a) {
  std::vector<std::string> out;
  for (const EventKey& e : a.events) out.push_back(e.data->name);
  return out;
}
}  // namespace

TEST(CharacterAssets, EveryCharacterHoldsEveryNameTheGameUses) {
  SkeletonDataCache::Clear();
  for (const auto& [name, want] : AllExpected()) {
    SCOPED_TRACE(name);
    auto data = SkeletonDataCache::Get(name);
    ASSERT_TRUE(data) << name << " does not load";
    for (const auto& a : want.animations) {
      const Animation* anim = data->FindAnimation(a);
      ASSERT_NE(anim, nullptr) << "animation " << a;
      EXPECT_GT(anim->duration(), 0.1f) << a;
      EXPECT_LT(anim->duration(), 3.0f) << a;
    }
    for (const auto& [a, events] : want.events) {
      const Animation* anim = data->FindAnimation(a);
      ASSERT_NE(anim, nullptr) << a;
      const auto have = EventsOf(*anim);
      EXPECT_EQ(have, events) << "events of " << a;
      // Strictly inside: an event at the very end would come with the completion.
      for (const EventKey& e : anim->events) EXPECT_LT(e.time, anim->duration()) << a << " " << e.data->name;
    }
    for (const auto& [a, events] : want.noEvents) {
      const auto have = EventsOf(*data->FindAnimation(a));
      for (const auto& e : events) EXPECT_EQ(std::count(have.begin(), have.end(), e), 0) << e << " in " << a;
    }
    for (const auto& b : want.bones) EXPECT_NE(data->FindBone(b), nullptr) << "bone " << b;
    for (const auto& s : want.slots) EXPECT_NE(data->FindSlot(s), nullptr) << "slot " << s;
    for (const auto& s : want.skins) {
      const Skin* skin = data->FindSkin(s);
      ASSERT_NE(skin, nullptr) << "skin " << s;
      EXPECT_FALSE(skin->empty()) << s;
    }
    for (const auto& s : want.emptySkins) {
      const Skin* skin = data->FindSkin(s);
      ASSERT_NE(skin, nullptr) << "skin " << s;
      EXPECT_TRUE(skin->empty()) << s;
    }
    const int boxSlot = data->FindSlotIndex("shield_box_ragdoll");
    for (const auto& s : want.shieldSkins) {
      const Skin* skin = data->FindSkin(s);
      ASSERT_NE(skin, nullptr) << "skin " << s;
      const Attachment* box = skin->GetAttachment(boxSlot, "shield_box_ragdoll");
      ASSERT_NE(box, nullptr) << s << " has no shield_box_ragdoll";
      EXPECT_EQ(box->type(), AttachmentType::BoundingBox) << s;
    }
  }
}

TEST(CharacterAssets, AimBonesPointUpInTheSetUpPose) {
  // The aim code writes rotation = direction + 90 (the flower's a turn lower), so the aim
  // bone stands at 90 in its parent's space when the character aims straight ahead.
  struct Case {
    const char* skeleton;
    const char* bone;
    float rotation;
  } cases[] = {{"hero", "hip", 90}, {"spear", "hip", 90}, {"bow", "hip", 90}, {"flower", "hip", -270},
               {"mb1", "hip", 90},  {"mb2", "hip2", 90}};
  for (const Case& c : cases) {
    auto data = SkeletonDataCache::Get(c.skeleton);
    ASSERT_TRUE(data);
    const BoneData* b = data->FindBone(c.bone);
    ASSERT_NE(b, nullptr) << c.skeleton;
    EXPECT_FLOAT_EQ(b->rotation, c.rotation) << c.skeleton;
    EXPECT_FLOAT_EQ(data->bones[b->parent].rotation, 0) << c.skeleton;
  }
}

TEST(CharacterAssets, EverySpriteDrawnExists) {
  for (const GeneratedSkeleton& g : GenerateAllSkeletons()) {
    auto data = SkeletonDataCache::Get(g.name);
    ASSERT_TRUE(data) << g.name;
    for (const auto& skin : data->skins)
      for (const SkinEntry& e : skin->Entries())
        if (e.attachment->type() == AttachmentType::Sprite) {
          const auto& sprite = static_cast<const SpriteAttachment&>(*e.attachment);
          EXPECT_TRUE(Assets::Exists(sprite.assetPath())) << g.name << " " << skin->name() << ": " << sprite.assetPath();
        }
  }
}

TEST(CharacterAssets, SoldiersCanBeDressedTheWayTheGameDressesThem) {
  // Every combination the set-up and the damage can ask for: levels 0 to 6, with or without
  // helmet and shield, with or without weapon and head.
  for (const std::string& kind : kKinds) {
    auto data = SkeletonDataCache::Get(kind);
    ASSERT_TRUE(data) << kind;
    for (int level = 0; level <= 6; ++level)
      for (const std::string& hat : {kind + "_helmet", std::string("none")})
        for (const std::string& shield : {kind + "_shield", std::string("none")})
          for (const std::string& weapon : {kind + "_weapon", std::string("none")})
            for (const bool head : {true, false}) {
              std::vector<std::string> parts = {"armor/" + std::to_string(level), head ? "head/1" : "head/none",
                                                "hat/" + hat, "wp/" + weapon};
              if (!kNoShield.count(kind)) parts.push_back("shield/" + shield);
              for (const auto& p : parts) EXPECT_NE(data->FindSkin(p), nullptr) << kind << ": " << p;
            }
  }
}

class CharacterRagdolls : public PhysicsScene {};

TEST_F(CharacterRagdolls, EveryCharacterFallsApartFromItsSuggestedBones) {
  for (const GeneratedSkeleton& g : GenerateAllSkeletons()) {
    auto data = SkeletonDataCache::Get(g.name);
    ASSERT_TRUE(data);
    if (data->ragdollStartBone.empty()) continue;  // the boss's shield is no body
    SCOPED_TRACE(g.name);
    GameObject* go = GameObject::Create(g.name);
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->skeletonName = g.name;
    s->animationName = "idle";
    s->skeleton()->scaleX = -1;
    auto* r = go->AddComponent<SkeletonRagdoll>();
    r->startingBoneName = data->ragdollStartBone;
    r->stopBoneNames = data->ragdollStopBones;
    r->Apply();
    ASSERT_TRUE(r->isActive);
    EXPECT_GE(r->Rigidbodies.size(), 15u);
    EXPECT_EQ(r->ListJoint.size(), r->Rigidbodies.size() - 1);
    for (const char* part : {"head", "chest", "hip"}) EXPECT_NE(r->GetRigidByName(part), nullptr) << part;
    for (const auto& stop : data->ragdollStopBones) EXPECT_EQ(r->GetRigidByName(stop), nullptr) << stop;
    EXPECT_FLOAT_EQ(r->RootRigidbody()->mass(), 20);
    EXPECT_FLOAT_EQ(r->GetRigidByName("hip")->mass(), 8);
    EXPECT_FLOAT_EQ(r->GetRigidByName("chest")->mass(), 3.2f);
    Step(30);
    EXPECT_LT(r->RootRigidbody()->position().y, 1.0f);  // fallen through (its colliders are triggers)
    Object::Destroy(go);
    Step();
  }
}

TEST(CharacterAssets, CommittedFilesEqualTheGeneratorsOutput) {
  const auto generated = GenerateAllSkeletons();
  EXPECT_EQ(generated.size(), 17u);
  for (const GeneratedSkeleton& g : generated) {
    auto text = Assets::ReadText(SkeletonDataCache::PathFor(g.name));
    ASSERT_TRUE(text) << g.name;
    EXPECT_TRUE(*text == g.text) << "assets/skeletons/" << g.name
                                 << ".json is stale: run skeleton_gen assets/skeletons and commit";
  }
  // And nothing else lies in the folder unaccounted for.
  for (const std::string& f : Assets::List("skeletons")) {
    if (f.size() < 5 || f.substr(f.size() - 5) != ".json") continue;
    const std::string name = f.substr(0, f.size() - 5);
    EXPECT_TRUE(std::any_of(generated.begin(), generated.end(), [&](const auto& g) { return g.name == name; })) << f;
  }
}
