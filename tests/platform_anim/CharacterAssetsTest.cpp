// The committed character skeletons: each loads, holds every animation, event, bone, slot
// and part skin the game asks for by name, draws only sprites that exist, can be dressed
// the way the game dresses it, turns into a ragdoll, and equals the generator's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/BoundingBoxAttachment.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonDataCache.h"
#include "platform/anim/Skeleton.h"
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
  hero.events = {{"revive", {"breakwp"}}, {"atk", {"onshoot"}}};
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
    // A thrown weapon, an arrow or a bolt leaves the hand at "onshoot".
    if (kind == "spear" || kind == "cross" || kind == "bow" || kind == "ninja") e.events["atk"] = {"onshoot"};
    if (kind == "spear" || kind == "cross" || kind == "bow" || kind == "bomb" || kind == "ninja")
      e.noEvents["atk"] = {"onatk"};
    if (kind == "bomb") e.noEvents["atk"].push_back("onshoot");
    if (kind == "lance") e.events["shield_atk"] = {"onshoot"};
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
    e.events = {{"atk", {"onshoot"}}};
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

// ---- attacks as the player sees them ----

namespace {
// A live skeleton of `name` dressed in `parts` (part skin names), in its set-up pose.
struct Posed {
  std::shared_ptr<const SkeletonData> data;
  std::unique_ptr<Skeleton> skeleton;
  Posed(const std::string& name, const std::vector<std::string>& parts) : data(SkeletonDataCache::Get(name)) {
    if (!data) return;
    skeleton = std::make_unique<Skeleton>(data);
    auto skin = std::make_shared<Skin>("composed");
    for (const auto& p : parts)
      if (const Skin* part = data->FindSkin(p)) skin->AddSkin(*part);
    skeleton->SetSkin(skin);
    skeleton->SetToSetupPose();
  }
  void At(const Animation& a, float t) {
    skeleton->SetToSetupPose();
    a.Apply(*skeleton, t, 1);
    skeleton->UpdateWorldTransform();
  }
  bool Shows(const std::string& slot) const { return skeleton->FindSlot(slot)->attachment() != nullptr; }
  Vec2 Where(const std::string& bone) const { return skeleton->FindBone(bone)->worldPosition(); }
};

float EventTime(const Animation& a, const std::string& name) {
  for (const EventKey& e : a.events)
    if (e.data->name == name) return e.time;
  return -1;
}
}  // namespace

// A throw or a shot keeps what it lets go of in hand (or on the string) through the whole
// wind-up, lets go exactly at "onshoot", where the game makes the shot, and has it back
// before the end so the next attack starts armed.
TEST(CharacterAssets, ThrowsKeepTheWeaponInHandUntilTheyLetGo) {
  struct Case {
    const char* skeleton;
    const char* animation;
    const char* slot;
    std::vector<std::string> parts;
  } cases[] = {
      {"hero", "atk", "weapon", {"wp/eq22"}},
      {"spear", "atk", "weapon", {"wp/spear_weapon"}},
      {"ninja", "atk", "weapon", {"wp/ninja_weapon"}},
      {"lance", "shield_atk", "weapon", {"wp/lance_weapon"}},
      {"bow", "atk", "arrow", {"wp/bow_weapon"}},
      {"cross", "atk", "arrow", {"wp/cross_weapon"}},
      {"mb1", "atk", "weapon", {"wp/mb1_weapon"}},
      {"mb2", "atk", "arrow", {"wp/mb2_weapon"}},
      {"mb3", "atk", "weapon", {"wp/mb3_weapon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.skeleton) + " " + c.animation + " " + c.parts.front());
    Posed p(c.skeleton, c.parts);
    ASSERT_TRUE(p.skeleton);
    const Animation* a = p.data->FindAnimation(c.animation);
    ASSERT_NE(a, nullptr);
    const float release = EventTime(*a, "onshoot");
    ASSERT_GT(release, 0.1f) << "a throw needs a wind-up before it lets go";
    for (float t = 0; t < release - 1e-4f; t += 1.0f / 60) {
      p.At(*a, t);
      EXPECT_TRUE(p.Shows(c.slot)) << "empty-handed at " << t << " before the release at " << release;
    }
    p.At(*a, release + 0.01f);
    EXPECT_FALSE(p.Shows(c.slot)) << "still in hand after the release";
    p.At(*a, a->duration());
    EXPECT_TRUE(p.Shows(c.slot)) << "not armed again by the end";
  }
}

// The mage's orb and the boss's ice shard gather on the weapon's head from the charge and
// are gone when the shot leaves ("onatk").
TEST(CharacterAssets, ChargedShotsShowTheirChargeUntilTheShot) {
  struct Case {
    const char* skeleton;
    std::vector<std::string> parts;
    float from;
  } cases[] = {{"mage", {"wp/mage_weapon"}, 0.1f}, {"boss", {}, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skeleton);
    Posed p(c.skeleton, c.parts);
    ASSERT_TRUE(p.skeleton);
    const Animation* a = p.data->FindAnimation("atk");
    ASSERT_NE(a, nullptr);
    const float shot = EventTime(*a, "onatk");
    ASSERT_GT(shot, c.from);
    p.At(*a, 0);
    EXPECT_FALSE(p.Shows("charge"));
    for (float t = c.from; t < shot - 1e-4f; t += 1.0f / 60) {
      p.At(*a, t);
      EXPECT_TRUE(p.Shows("charge")) << t;
    }
    p.At(*a, shot + 0.01f);
    EXPECT_FALSE(p.Shows("charge"));
  }
}

// Every attack winds up where it can be seen: before the strike or the release, the part
// that delivers it travels back (against the way the character faces) or up, far enough
// to read on a phone.
TEST(CharacterAssets, AttacksWindUpBeforeTheyStrike) {
  struct Case {
    const char* skeleton;
    const char* animation;
    const char* event;
    const char* bone;
    float backX, upY;  // the wind-up direction, in the character's own (unmirrored) space
    float distance;    // at least this far, in the character's own units
  } cases[] = {
      {"hero", "atk", "onshoot", "weapon_tip", -1, 0, 0.25f},
      {"spear", "atk", "onshoot", "weapon_tip", -1, 0, 0.25f},
      {"ninja", "atk", "onshoot", "weapon", -1, 0, 0.25f},
      {"lance", "shield_atk", "onshoot", "weapon_tip", -1, 0, 0.2f},
      {"lance", "atk", "onatk", "weapon_tip", -1, 0, 0.3f},
      {"bow", "atk", "onshoot", "hand_back", -1, 0, 0.4f},     // the string drawn
      {"cross", "atk", "onshoot", "weapon_tip", 0, 1, 0.4f},   // raised from the carry
      {"sword", "atk", "onatk", "weapon_tip", 0, 1, 1.0f},
      {"skeleton", "atk", "onatk", "weapon_tip", 0, 1, 1.0f},
      {"minion", "atk", "onatk", "weapon_tip", -1, 0, 0.15f},
      {"mage", "atk", "onatk", "weapon_tip", 0, 1, 0.4f},
      {"flower", "atk", "onatk", "head", -1, 0, 0.1f},
      {"mb1", "atk", "onshoot", "weapon_tip", -1, 0, 0.4f},
      {"mb2", "atk", "onshoot", "hand_back", -1, 0, 0.45f},
      {"mb3", "atk", "onshoot", "weapon_tip", -1, 0, 0.8f},
      {"boss", "atk", "onatk", "weapon_tip", -1, 0, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.skeleton) + " " + c.animation);
    Posed p(c.skeleton, {});
    ASSERT_TRUE(p.skeleton);
    const Animation* a = p.data->FindAnimation(c.animation);
    ASSERT_NE(a, nullptr);
    const float strike = EventTime(*a, c.event);
    ASSERT_GT(strike, 0) << "no " << c.event;
    p.At(*a, 0);
    const Vec2 start = p.Where(c.bone);
    float furthest = 0;
    for (float t = 0; t <= strike; t += 1.0f / 60) {
      p.At(*a, t);
      const Vec2 d = p.Where(c.bone) - start;
      furthest = std::max(furthest, d.x * c.backX + d.y * c.upY);
    }
    EXPECT_GE(furthest, c.distance);
  }
}

// The game turns the aim bone before "atk" and leaves it there for the shot; an attack that
// keyed it would swing the shooter off its aim.
TEST(CharacterAssets, AttacksLeaveTheAimBoneToTheGame) {
  std::vector<std::pair<std::string, std::string>> aimed = {{"hero", "atk"}};
  for (const std::string& kind : kKinds)
    if (kind != "mage") aimed.push_back({kind, "atk"});  // the mage's shot is aimed as it leaves
  aimed.push_back({"lance", "shield_atk"});
  for (const char* id : {"mb1", "mb2", "mb3"}) aimed.push_back({id, "atk"});
  for (const auto& [name, animation] : aimed) {
    auto data = SkeletonDataCache::Get(name);
    ASSERT_TRUE(data) << name;
    const Animation* a = data->FindAnimation(animation);
    ASSERT_NE(a, nullptr) << name;
    const std::string aimBone = name == "mb2" ? "hip2" : "hip";
    EXPECT_EQ(a->BoneMask(data->FindBoneIndex(aimBone)), 0) << name << " " << animation << " keys " << aimBone;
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
  EXPECT_EQ(generated.size(), 18u);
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
