/*
 * Registers a builder for each shot, soldier, miniboss and boss, and hands the resulting templates
 * to the spawner. One builder serves all soldiers, steered by a Kind row, and wires the controller
 * to the parts it creates on the skeleton's bones. Assign makes the shots first because the
 * soldier and miniboss builders are given them. The templates are kept in function statics, so a
 * second call reuses them and only repeats the layer rules, the effects and the spawner's fields.
 */
#include "battle/enemies/EnemyTemplates.h"

#include <string>
#include <vector>

#include "battle/CharacterRagdoll.h"
#include "battle/SkinController.h"
#include "battle/enemies/BossTemplates.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/EnemyProjectileController.h"
#include "battle/enemies/SpawnPointController.h"
#include "battle/enemies/TemplateParts.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/BoundingBoxFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonUtilityBone.h"
#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "services/GamePlayResource.h"

namespace {
// What tells one soldier kind's template from another's.
struct Kind {
  const char* name;      // the template's name under "Enemies/"
  EnemyType type;
  const char* skeleton;  // assets/skeletons/<skeleton>.json
  const char* helmet;    // part names; "none" for no part
  const char* shield;
  // The rows in Assign fill this struct by position, so the order of the members matters: a new
  // one belongs at the end, with a default, or the existing rows shift.
  const char* animation = "idle";  // what the copy starts with
  // False lets the opening animation play once, as the flower's "income" does.
  bool loop = true;
  bool melee = false;        // kept only where the set-up does not decide it by id
  bool chapter2 = false;     // keeps its own parts, wears no defence pieces
};

// The hit boxes every soldier carries, named after the bones they follow (so a hit on one
// pushes the ragdoll body of that name) and tagged for the hero's projectile.
struct HitBox {
  const char* bone;
  const char* tag;
};
// Soldier looks for the name "head" in this table to fill the controller's head collider, so
// renaming that row would leave it unset.
constexpr HitBox kHitBoxes[] = {{"head", "EnemyHead"},      {"chest", "Enemy"},         {"hip", "Enemy"},
                                {"thigh_front", "EnemyLeg"}, {"shin_front", "EnemyLeg"}, {"thigh_back", "EnemyLeg"},
                                {"shin_back", "EnemyLeg"}};

constexpr float kBarWidth = 0.8f;
constexpr float kLooseHeadRadius = 0.4f;  // the soldiers' drawn head
constexpr int kLooseHeadOrder = 40;
const Color kInk = Color::FromBytes(0x2f, 0x36, 0x40);
constexpr float kBarHeight = 0.07f;

// Rotation is turned off for the points that carry text and bars, so that these do not tilt with
// the bone.
BoneFollower* Follow(const char* name, Transform* parent, const char* bone, bool rotation = true) {
  return TemplateParts::Follow(name, parent, bone, rotation);
}

Transform* AddBar(const char* name, Transform* parent, float y, Color colour, int order) {
  return TemplateParts::Bar(name, parent, y, colour, order, kBarWidth, kBarHeight);
}

GameObject* AddGlow(const char* name, Transform* parent, float radius, Color colour) {
  GameObject* go = GameObject::Create(name, parent);
  auto* shape = go->AddComponent<ShapeRenderer>();
  shape->AddCircle({0, 0}, radius, colour);
  shape->AddCircle({0, 0}, radius * 0.55f, Color{1.f, 1.f, 1.f, colour.a});
  shape->SetSortingLayerName("Effects");
  go->SetActive(false);
  return go;
}

// This template has neither a sprite nor a collider. Both depend on the weapon thrown, and
// EnemyProjectileController::Create adds them when it is given a look.
const Template* Shot() {
  return &Templates::Register("Bullets/Enemy/EnemyBullet", [] {
    GameObject* go = GameObject::Create("EnemyBullet");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSortingLayerName("Effects");
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<EnemyProjectileController>();
    return go;
  });
}

// Unlike the common shot, this one brings its own sprite and collider, so it can be created
// without a look. The circle is a trigger, so contacts are reported to the controller without
// pushing the hero.
const Template* MageShot() {
  return &Templates::Register("Bullets/Enemy/MageBullet", [] {
    GameObject* go = GameObject::Create("MageBullet");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::LoadAsset("sprites/equipment/mage_bullet1.svg");
    renderer->SetSortingLayerName("Effects");
    go->AddComponent<Rigidbody2D>();
    auto* collider = go->AddComponent<CircleCollider2D>();
    collider->SetRadius(0.2f);
    collider->SetTrigger(true);
    go->AddComponent<EnemyProjectileController>();
    return go;
  });
}

const Template* Soldier(const Kind& kind, const Template* shot, const Template* mageShot) {
  // The rows in Assign are temporaries, so the builder captures its own copy. The copy still holds
  // bare character pointers, which is why the names must be string literals or otherwise outlive
  // the template.
  return &Templates::Register(std::string("Enemies/") + kind.name, [kind, shot, mageShot] {
    GameObject* root = GameObject::Create(kind.name);
    GameObject* body = GameObject::Create("Enemy", root->transform());
    Transform* at = body->transform();

    auto* skeleton = body->AddComponent<SkeletonAnimation>();
    skeleton->skeletonName = kind.skeleton;
    skeleton->animationName = kind.animation;
    skeleton->loop = kind.loop;
    skeleton->sortingLayerName = "Characters";

    auto* skin = body->AddComponent<SkinController>();
    skin->EnemyType = kind.type;
    skin->skeletonAnimation = skeleton;

    auto* ragdoll = body->AddComponent<CharacterRagdoll>();
    // Solid parts: the corpse lands on the floor and lies there until it is put away.
    ragdoll->isTrigger = false;

    auto* enemy = body->AddComponent<EnemyController>();
    enemy->Parent = root;
    enemy->SkeletonAnimation = skeleton;
    enemy->SkinController = skin;
    enemy->Ragdoll = ragdoll;
    enemy->BulletPrefab = shot;
    enemy->MageBulletPrefab = mageShot;
    const std::string type(EnemyTypeName(kind.type));
    // The weapon part is derived from the type, so a type name of "sword" gives "sword_weapon".
    // Helmet and shield are spelled out in the row because a kind may have "none".
    enemy->WeaponName = type + "_weapon";
    enemy->HelmetName = kind.helmet;
    enemy->ShieldName = kind.shield;
    enemy->isMelee = kind.melee;
    enemy->IsChapter2 = kind.chapter2;

    BoneFollower* head = Follow("Head", at, "head");
    enemy->HeadFollower = head;
    enemy->headTransform = head->transform();
    // The head a lethal headshot carries off (its helmet flies off on its own): the ink
    // disc the skeleton draws. Shown only then.
    GameObject* loose = GameObject::Create("HeadSprite", head->transform());
    // The renderer sits one order above the skull disc, which is a child object, so whatever
    // sprite it is given covers the disc.
    auto* looseRenderer = loose->AddComponent<SpriteRenderer>();
    looseRenderer->SetSortingLayerName("Characters");
    looseRenderer->sortingOrder = kLooseHeadOrder + 1;
    auto* skull = GameObject::Create("Skull", loose->transform())->AddComponent<ShapeRenderer>();
    skull->AddCircle({0.f, 0.f}, kLooseHeadRadius, kInk);
    skull->SetSortingLayerName("Characters");
    skull->sortingOrder = kLooseHeadOrder;
    // Two switches hide the loose head. Activating the object shows the ink disc at once, while
    // the sprite renderer stays off until it is enabled separately.
    looseRenderer->SetEnabled(false);
    loose->SetActive(false);
    enemy->headSprite = looseRenderer;
    BoneFollower* neck = Follow("Neck", at, "neck");
    // The blood point hangs from the neck rather than the head, so hiding or moving the head does
    // not take it along.
    enemy->Headblood = GameObject::Create("Headblood", neck->transform());

    for (const HitBox& box : kHitBoxes) {
      Collider2D* collider = TemplateParts::HitBox(box.bone, box.tag, at);
      // The conversion to a string makes this compare the letters; two character pointers would be
      // compared by address.
      if (std::string(box.bone) == "head") {
        enemy->HeadCollider = collider;
        if (kind.type == EnemyType::flower) enemy->FlowerHead = collider->gameObject();
      }
    }

    GameObject* ground = GameObject::Create("Ground", at);
    ground->tag = "EnemyGround";
    // The ground box has a body of its own, and a kinematic one, so gravity does not pull it away
    // from the soldier.
    auto* groundBody = ground->AddComponent<Rigidbody2D>();
    groundBody->SetBodyType(RigidbodyType2D::Kinematic);
    auto* groundBox = ground->AddComponent<BoxCollider2D>();
    // With a height of 0.3 and an offset of 0.15 the box reaches from 0 to 0.3 above the soldier's
    // origin, and 0.55 to either side. Changing the height without halving it into the offset
    // would sink or lift its lower edge.
    groundBox->SetSize({1.1f, 0.3f});
    groundBox->SetOffset({0.f, 0.15f});
    groundBox->SetTrigger(true);
    enemy->groundRigid = groundBody;

    GameObject* shieldBone = GameObject::Create("ShieldBone", at);
    auto* utility = shieldBone->AddComponent<SkeletonUtilityBone>();
    utility->boneName = "shield";
    enemy->ShieldSkeletonUtilityBone = utility;
    enemy->ShieldT = shieldBone->transform();
    enemy->WeaponT = Follow("WeaponT", at, "weapon_tip")->transform();
    enemy->HatT = Follow("HatT", at, "hat")->transform();
    enemy->HPTextShow = Follow("HPTextShow", at, "hp", false)->transform();

    BoneFollower* bars = Follow("HPDefShow", at, "hp", false);
    AddBar("BarBack", bars->transform(), 0.f, Color{0.1f, 0.1f, 0.12f, 0.8f}, 0);
    // The health and defence bars sit half a bar height above and below the bone, at 0.035 and
    // -0.035, so they stack without overlapping. Their order of 1 draws them over the back, which
    // has 0.
    enemy->PrgHp = AddBar("PrgHp", bars->transform(), kBarHeight * 0.5f, Color{0.85f, 0.15f, 0.12f, 1.f}, 1);
    enemy->PrgDef = AddBar("PrgDef", bars->transform(), -kBarHeight * 0.5f, Color{0.2f, 0.6f, 1.f, 1.f}, 1);
    enemy->HPDefShow = bars->gameObject();
    bars->gameObject()->SetActive(false);

    // The glow is parented to the weapon point, so this has to come after WeaponT is set. The
    // ninja's glow hangs from the body instead.
    if (kind.type == EnemyType::mage)
      enemy->MageBullet = AddGlow("MageBullet", enemy->WeaponT.Get(), 0.22f, Color{0.55f, 0.35f, 1.f, 0.8f});
    if (kind.type == EnemyType::ninja)
      enemy->NinjaBlink = AddGlow("NinjaBlink", at, 0.7f, Color{0.35f, 0.3f, 0.45f, 0.55f});
    ragdoll->colliderLayer = EnemyTemplates::kSoldierLayer;
    // This must stay the last step: it reaches only the objects that exist by now, and a part
    // added later would keep its old layer and could meet other soldiers. The ragdoll is told the
    // layer through its own field.
    Constants::SetLayerRecursively(root, EnemyTemplates::kSoldierLayer);
    return root;
  });
}

}  // namespace

void EnemyTemplates::Assign(SpawnPointController& spawner) {
  // Each pair of layers needs its own call: living with living, corpse with corpse, and corpse
  // with living. Leaving one out would let those two groups collide again.
  Physics2D::IgnoreLayerCollision(kSoldierLayer, kSoldierLayer);
  Physics2D::IgnoreLayerCollision(kCorpseLayer, kCorpseLayer);
  Physics2D::IgnoreLayerCollision(kCorpseLayer, kSoldierLayer);
  static const Template* shot = Shot();
  static const Template* mageShot = MageShot();
  // The lambda needs no capture because the shots are statics, but they must be declared above it
  // and above the first soldier.
  const auto soldier = [](const Kind& kind) { return Soldier(kind, shot, mageShot); };
  // A row that stops after the shield takes the defaults: a looping "idle", melee false and its
  // defence pieces worn.
  static const Template* sword = soldier({"SwordEnemy", EnemyType::sword, "sword", "sword_helmet", "sword_shield"});
  static const Template* spear = soldier({"SpearEnemy", EnemyType::spear, "spear", "spear_helmet", "spear_shield"});
  static const Template* bow = soldier({"BowEnemy", EnemyType::bow, "bow", "bow_helmet", "none"});
  static const Template* bomb = soldier({"BombEnemy", EnemyType::bomb, "bomb", "bomb_helmet", "none"});
  static const Template* lance = soldier({"LanceEnemy", EnemyType::lance, "lance", "lance_helmet", "lance_shield"});
  static const Template* cross = soldier({"CrossEnemy", EnemyType::cross, "cross", "cross_helmet", "none"});
  // The last four values are the opening animation, loop, melee and chapter2, so a minion starts
  // out running.
  static const Template* minion =
      soldier({"Minion", EnemyType::minion, "minion", "minion_helmet", "none", "run", true, true, true});
  static const Template* skeleton =
      soldier({"Skeleton", EnemyType::skeleton, "skeleton", "skeleton_helmet", "none", "idle", true, true, true});
  static const Template* flower =
      soldier({"Flower", EnemyType::flower, "flower", "flower_helmet", "none", "income", false, false, true});
  static const Template* mage =
      soldier({"Mage", EnemyType::mage, "mage", "mage_helmet", "none", "idle", true, false, true});
  static const Template* ninja =
      soldier({"Ninja", EnemyType::ninja, "ninja", "ninja_helmet", "none", "idle", true, false, true});
  static const Template* boss = BossTemplates::Boss();
  static const Template* mb1 = BossTemplates::Miniboss("mb1", shot);
  static const Template* mb2 = BossTemplates::Miniboss("mb2", shot);
  static const Template* mb3 = BossTemplates::Miniboss("mb3", shot);
  // This is not kept in a static, so a resource object created since the last call gets its
  // effects too. The instance is dereferenced and must exist by now.
  BossTemplates::AssignEffects(*GamePlayResource::Instance());
  // The fields are set on each call because the spawner may be a new one. A new enemy needs both a
  // static above and a line here.
  spawner.SwordEnemyPrefab = sword;
  spawner.SpearEnemyPrefab = spear;
  spawner.BowEnemyPrefab = bow;
  spawner.BombEnemyPrefab = bomb;
  spawner.LanceEnemyPrefab = lance;
  spawner.CrossEnemyPrefab = cross;
  spawner.MinionPrefab = minion;
  spawner.SkeletonPrefab = skeleton;
  spawner.FlowerPrefab = flower;
  spawner.MagePrefab = mage;
  spawner.NinjaPrfab = ninja;
  spawner.BossPrefab = boss;
  spawner.MB1Prefab = mb1;
  spawner.MB2Prefab = mb2;
  spawner.MB3Prefab = mb3;
}
