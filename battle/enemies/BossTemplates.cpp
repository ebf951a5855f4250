/*
 * Builds the object trees that the minibosses, the boss and the boss's effects are made from. Each
 * template is registered under a path together with a builder, which creates the root and its
 * controller first, hangs the parts below it and stores each one in a controller field as it goes.
 * The helpers in the unnamed namespace each add one kind of part. Layers are set at the end of a
 * builder, because the recursive call reaches only objects that are already attached.
 */
#include "battle/enemies/BossTemplates.h"

#include <string>

#include "battle/CharacterRagdoll.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/MinibossController.h"
#include "battle/enemies/ProjectileBossController.h"
#include "battle/enemies/TemplateParts.h"
#include "data/Constants.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "services/GamePlayResource.h"
#include "tools/AutoDespawnParticle.h"

namespace {
// One row for each hit box: the bone name is handed to HitBox, and the tag sorts the box into
// head, trunk or leg for whatever collides with it.
struct HitBoxSpec {
  const char* bone;
  const char* tag;
};
// Named after the bones they follow, so a hit pushes the ragdoll body of that name.
constexpr HitBoxSpec kMinibossBoxes[] = {{"head", "MBossHead"},      {"chest", "MBoss"},         {"hip", "MBoss"},
                                         {"thigh_front", "MBossLeg"}, {"shin_front", "MBossLeg"}, {"thigh_back", "MBossLeg"},
                                         {"shin_back", "MBossLeg"}};
// The same seven bones as the minibosses, but with tags of their own, so a collision can tell a
// hit on the boss from one on a miniboss.
constexpr HitBoxSpec kBossBoxes[] = {{"head", "BossHead"},      {"chest", "Boss"},         {"hip", "Boss"},
                                     {"thigh_front", "BossLeg"}, {"shin_front", "BossLeg"}, {"thigh_back", "BossLeg"},
                                     {"shin_back", "BossLeg"}};

// The bar's back and its fill share this size, so a full bar covers the back exactly.
constexpr float kBarWidth = 1.6f;
constexpr float kBarHeight = 0.14f;
// The giants' helmets are drawn with their heads at this size; the loose head matches.
constexpr float kLooseHeadScale = 0.9f;
// The platform's top edge (20 of its 110 px) is where the feet stand.
constexpr float kPlatformDrop = 0.35f;
// Used with a minus sign, as kBossAhead is: these figures face left, so in front means a smaller
// x.
constexpr float kShieldAhead = 1.5f;  // the floating shield's distance in front of the body
constexpr float kShieldLift = 1.4f;
constexpr float kBossAhead = 0.7f;

// The name is the bare file name: "mb2_shield" loads "sprites/equipment/mb2_shield.svg". AddShield
// allows for a null result.
std::shared_ptr<Sprite> Equipment(const std::string& name) {
  return Sprite::LoadAsset("sprites/equipment/" + name + ".svg");
}

SkeletonAnimation* AddSkeleton(GameObject* go, const char* name, const char* animation, bool loop) {
  auto* skeleton = go->AddComponent<SkeletonAnimation>();
  skeleton->skeletonName = name;
  skeleton->animationName = animation;
  skeleton->loop = loop;
  skeleton->sortingLayerName = "Characters";
  return skeleton;
}

// Makes a one-off burst: nothing is emitted over time, and the whole count comes out at time 0. It
// does not start by itself, so the caller must either play it or set playOnAwake.
ParticleSystem* AddSparkle(GameObject* go, Color colour, int count, float speed) {
  auto* fx = go->AddComponent<ParticleSystem>();
  fx->SetSortingLayerName("Effects");
  fx->looping = false;
  fx->playOnAwake = false;
  fx->duration = 0.6f;
  // Runs on real time, so the sparkle keeps its pace when game time is slowed or stopped.
  fx->useUnscaledTime = true;
  fx->startLifetime = ValueRange{0.35f, 0.7f};
  // Speeds spread from 40% of the given value up to all of it: 3.5 gives 1.4 to 3.5, which fills
  // the burst instead of drawing a ring.
  fx->startSpeed = ValueRange{speed * 0.4f, speed};
  fx->startSize = ValueRange{0.08f, 0.22f};
  fx->startColor = colour;
  fx->rateOverTime = 0;
  fx->bursts = {{0.f, count}};
  fx->spreadAngle = 360;
  fx->radius = 0.3f;
  fx->gravityModifier = 0.2f;
  fx->colorOverLifetime = ColorGradient::Between(Color::White(), Color{1.f, 1.f, 1.f, 0.f});
  return fx;
}

const Template* IceShot() {
  return &Templates::Register("Bullets/Boss/IceShot", [] {
    GameObject* go = GameObject::Create("IceShot");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sprite = Equipment("boss_bullet1");
    renderer->SetSortingLayerName("Effects");
    // Kinematic so that the shot stays in the boss's hand when it is made there; ShootingPlayer
    // switches it to dynamic at the throw.
    go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* collider = go->AddComponent<CircleCollider2D>();
    collider->SetRadius(0.25f);
    // As a trigger it reports what it touches without pushing it.
    collider->SetTrigger(true);
    go->AddComponent<ProjectileBossController>();
    return go;
  });
}

const Template* Impact() {
  return &Templates::Register("Effects/Boss/ShieldImpact", [] {
    GameObject* go = GameObject::Create("ShieldImpact");
    // Unlike the teleport's sparkle, this one starts as soon as a copy appears, so whoever spawns
    // it has nothing more to do.
    AddSparkle(go, Color{0.75f, 0.92f, 1.f, 1.f}, 14, 3.5f)->playOnAwake = true;
    go->AddComponent<AutoDespawnParticle>();
    return go;
  });
}

// The ice that holds the frozen hero, around him from his feet up.
const Template* FreezeBlock() {
  return &Templates::Register("Effects/Boss/FreezeBlock", [] {
    GameObject* go = GameObject::Create("FreezeBlock");
    auto* ice = go->AddComponent<ShapeRenderer>();
    // The points are measured from the hero's feet: the block starts just below them at -0.05 and
    // reaches up to 2.55. The narrow second polygon is a pale gleam on its left side. The object
    // carries no timer, so a copy stays until its user removes it.
    ice->AddPolygon({{-0.8f, -0.05f}, {0.85f, -0.05f}, {0.95f, 1.4f}, {0.6f, 2.45f}, {-0.45f, 2.55f}, {-0.9f, 1.3f}},
                    Color{0.55f, 0.85f, 1.f, 0.45f});
    ice->AddPolygon({{-0.55f, 0.3f}, {-0.35f, 0.3f}, {-0.2f, 2.1f}, {-0.42f, 2.1f}}, Color{1.f, 1.f, 1.f, 0.35f});
    ice->SetSortingLayerName("Effects");
    return go;
  });
}

// Hangs the bar on the "hp" bone, so it follows the animated figure and not only the root. HPShow
// is the parent of both strips, and switching it shows or hides them together.
void AddHpBar(MinibossController* mb, Transform* at) {
  BoneFollower* bars = TemplateParts::Follow("HPShow", at, "hp", false);
  TemplateParts::Bar("BarBack", bars->transform(), 0.f, Color{0.1f, 0.1f, 0.12f, 0.85f}, 0, kBarWidth, kBarHeight);
  mb->PrgHP = TemplateParts::Bar("PrgHP", bars->transform(), 0.f, Color{0.85f, 0.15f, 0.12f, 1.f}, 1, kBarWidth,
                                 kBarHeight);
  mb->HPShow = bars->gameObject();
  // The bar starts hidden; HPShow has to be activated before any change to PrgHP can be seen.
  bars->gameObject()->SetActive(false);
}

// Its floating stone: kinematic while it lives, falling once it dies. Shots glance off it.
void AddPlatform(MinibossController* mb, Transform* body) {
  // A child of Body, so it moves with the patrol and stays under the feet.
  GameObject* platform = GameObject::Create("Platform", body);
  platform->tag = "EnemyGround";
  platform->transform()->SetLocalPosition({0.f, -kPlatformDrop});
  auto* look = platform->AddComponent<SpriteRenderer>();
  look->sprite = Equipment("mb_platform");
  look->SetSortingLayerName("Characters");
  look->sortingOrder = -1;
  auto* rigid = platform->AddComponent<Rigidbody2D>();
  rigid->SetBodyType(RigidbodyType2D::Kinematic);
  // Left solid, unlike the hit boxes of the shield and the ice shot, which are triggers.
  platform->AddComponent<BoxCollider2D>()->SetSize({2.4f, 0.4f});
  mb->groundRigid = rigid;
}

// The shield hangs from the root, not from Body, so the patrol does not carry it along and
// ShieldTr can be moved on its own.
void AddShield(MinibossController* mb, Transform* root, const std::string& id) {
  GameObject* shield = GameObject::Create("Shield", root);
  shield->transform()->SetLocalPosition({-kShieldAhead, kShieldLift});
  auto* look = shield->AddComponent<SpriteRenderer>();
  look->sprite = Equipment(id + "_shield");
  look->SetSortingLayerName("Characters");
  look->sortingOrder = 10;
  GameObject* box = GameObject::Create("IceShield", shield->transform());
  box->tag = "IceShield";
  box->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* collider = box->AddComponent<BoxCollider2D>();
  // The box is a little smaller than the picture, so shots at its very edge pass. Without a sprite
  // a size of 1.2 by 1.6 stands in, which gives a box of 0.96 by 1.44.
  const Vec2 size = look->sprite != nullptr ? look->sprite->worldSize() : Vec2{1.2f, 1.6f};
  collider->SetSize({size.x * 0.8f, size.y * 0.9f});
  collider->SetTrigger(true);
  mb->ShieldTr = shield->transform();
}
}  // namespace

const Template* BossTemplates::Miniboss(const std::string& id, const Template* shot) {
  // The id is captured by value because the builder may run after the caller's string is gone. The
  // shot is captured as a bare pointer, so that template must outlive this one.
  return &Templates::Register("Enemies/" + id, [id, shot] {
    GameObject* root = GameObject::Create(id);
    auto* mb = root->AddComponent<MinibossController>();
    mb->ID = id;
    mb->WeaponName = id + "_weapon";
    mb->IsArcher = id == "mb2";
    mb->WeaponScale = 1.f;
    mb->projectile = shot;

    GameObject* body = GameObject::Create("Body", root->transform());
    mb->BodyTr = body->transform();
    GameObject* figure = GameObject::Create("Skeleton", body->transform());
    Transform* at = figure->transform();
    mb->Skeleton = AddSkeleton(figure, id.c_str(), "idle", true);
    auto* ragdoll = figure->AddComponent<CharacterRagdoll>();
    // It stays until the scene goes: the corpse comes to rest on the ground, not through it.
    ragdoll->isTrigger = false;
    mb->Ragdoll = ragdoll;

    BoneFollower* head = TemplateParts::Follow("Head", at, "head");
    mb->HeadFollower = head;
    GameObject* loose = GameObject::Create("HeadSprite", head->transform());
    auto* looseLook = loose->AddComponent<SpriteRenderer>();
    looseLook->sprite = Equipment(id + "_helmet");
    looseLook->SetSortingLayerName("Characters");
    looseLook->sortingOrder = 20;
    loose->transform()->SetLocalScale({kLooseHeadScale, kLooseHeadScale});
    // The loose head starts switched off, since the skeleton draws the head while the miniboss is
    // whole. It hangs from the head follower, so it is already in the right place when it is
    // switched on.
    loose->SetActive(false);
    mb->HeadSr = looseLook;
    for (const HitBoxSpec& box : kMinibossBoxes) TemplateParts::HitBox(box.bone, box.tag, at);
    mb->weaponTransform = TemplateParts::Follow("WeaponT", at, "weapon_tip")->transform();
    mb->HPTextShow = TemplateParts::Follow("HPTextShow", at, "hp", false)->transform();
    AddHpBar(mb, at);
    AddPlatform(mb, body->transform());
    // "mb1" gets no shield and its ShieldTr stays empty, so code that uses that field has to test
    // it.
    if (id != "mb1") AddShield(mb, root->transform(), id);
    Constants::SetLayerRecursively(root, EnemyTemplates::kSoldierLayer);
    // The recursive call above touches only objects that exist now, so the ragdoll is told the
    // layer for its own colliders separately.
    ragdoll->colliderLayer = EnemyTemplates::kSoldierLayer;
    return root;
  });
}

const Template* BossTemplates::Boss() {
  // A static local needs no capture, so the builder below can use it whenever it runs, and the
  // shot is registered before the boss that refers to it.
  static const Template* ice = IceShot();
  return &Templates::Register("Enemies/b1", [] {
    GameObject* root = GameObject::Create("b1");
    auto* boss = root->AddComponent<BossController>();
    boss->shot = ice;
    // Slow enough to be seen coming and struck down with the weapon.
    boss->force = 12.f;

    GameObject* body = GameObject::Create("Body", root->transform());
    // A little in front of its slot: his raised staff stays on screen at the farthest slots.
    body->transform()->SetLocalPosition({-kBossAhead, 0.f});
    boss->BodyTr = body->transform();
    GameObject* figure = GameObject::Create("Boss", body->transform());
    Transform* at = figure->transform();
    boss->BossAnim = AddSkeleton(figure, "boss", "idle", true);
    boss->Ragdoll = figure->AddComponent<CharacterRagdoll>();
    for (const HitBoxSpec& box : kBossBoxes) TemplateParts::HitBox(box.bone, box.tag, at);
    boss->WeaponT = TemplateParts::Follow("WeaponT", at, "weapon_tip")->transform();

    GameObject* wall = GameObject::Create("Shield", body->transform());
    // The wall has a skeleton of its own, so its animations run apart from the boss's. Being under
    // Body, it still travels with him at each teleport.
    boss->ShieldAnim = AddSkeleton(wall, "boss_shield", "idle", true);
    TemplateParts::HitBox("Circle", "BossCircle", wall->transform(), "box_circle");
    // The object names matter: DamageToShield tells the two weak points apart by "target1" and
    // "target2". The last argument is the name of the box in the wall's skeleton.
    boss->Weakpoint1 = TemplateParts::HitBox("target1", "BossShield", wall->transform(), "box_target1")->gameObject();
    boss->Weakpoint2 = TemplateParts::HitBox("target2", "BossShield", wall->transform(), "box_target2")->gameObject();

    GameObject* sparkle = GameObject::Create("TeleportEffect", body->transform());
    sparkle->transform()->SetLocalPosition({0.f, 1.6f});
    // It waits for Arrive to play it, and by then the root already stands at the new slot, so the
    // burst appears there.
    boss->TeleportEffect = AddSparkle(sparkle, Color{0.6f, 0.85f, 1.f, 1.f}, 40, 4.f);
    Constants::SetLayerRecursively(root, EnemyTemplates::kSoldierLayer);
    boss->Ragdoll->colliderLayer = EnemyTemplates::kSoldierLayer;
    return root;
  });
}

void BossTemplates::AssignEffects(GamePlayResource& hub) {
  hub.Boss1Bullet = IceShot();
  hub.Boss1ShieldBImpact = Impact();
  hub.Boss1Blast = FreezeBlock();
}
