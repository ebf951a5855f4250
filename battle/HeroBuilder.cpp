/*
 * Assembles the player's half of the battle scene in code and wires the parts to each other. Build
 * makes the hero object first, since hit boxes, bone followers, anchors and effects become its
 * children and are stored in the hero's fields. The aim surface, the preview dots' container and
 * the floor are separate root objects, so they do not move with him. The aim surface fills the
 * hero's banner fields, and Build then gives its Shooter the skeleton, the hero and the
 * trajectory. The thrown weapon is a registered template, shared by the hero and GamePlayResource.
 */
#include "battle/HeroBuilder.h"

#include <string>

#include "battle/CharacterRagdoll.h"
#include "battle/PlayerController.h"
#include "battle/ProjectileController.h"
#include "battle/Shooter.h"
#include "battle/SkinController.h"
#include "battle/Trajectory.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/BoundingBoxFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonUtilityBone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"

namespace {
// Orders within the "Characters" layer: the skeleton at 10, its auras at 11, a thrown weapon's
// trail at 19, the weapon at 20 and its charge glow at 21. Changing one base shifts its neighbours
// with it.
constexpr int kCharacterOrder = 10;
constexpr int kThrownOrder = 20;  // a stuck weapon shows over the soldier it is in
const Color kGlow = Color::FromBytes(0xff, 0xd5, 0x4f);
const Color kRage = Color::FromBytes(0xe5, 0x39, 0x35, 0xb0);

GameObject* Child(const char* name, GameObject* parent) { return GameObject::Create(name, parent->transform()); }

// Makes a child that tracks a bone of the parent's skeleton. With rotation false it takes the
// bone's position but does not turn with it, which suits anchors that should stay upright.
GameObject* Follow(const char* name, GameObject* parent, const char* bone, bool rotation = true) {
  GameObject* go = Child(name, parent);
  auto* follower = go->AddComponent<BoneFollower>();
  follower->boneName = bone;
  follower->followRotation = rotation;
  return go;
}

// The position is set in world units after parenting, so the parent must already stand in its
// final place. Moving it later would carry the point along.
GameObject* Point(const char* name, GameObject* parent, Vec2 world) {
  GameObject* go = Child(name, parent);
  go->transform()->SetPosition(world);
  return go;
}

// A hidden ring or disc around the hero: the looks of his effects.
GameObject* Aura(const char* name, GameObject* parent, Vec2 local, float radius, Color colour, bool ring) {
  GameObject* go = Child(name, parent);
  go->transform()->SetLocalPosition(local);
  auto* shape = go->AddComponent<ShapeRenderer>();
  shape->SetSortingLayerName("Characters");
  // One above the skeleton, so the effect draws over the hero.
  shape->sortingOrder = kCharacterOrder + 1;
  if (ring) {
    shape->AddRing({0, 0}, radius, 0.08f, colour);
  } else {
    shape->AddCircle({0, 0}, radius, colour);
  }
  // Starts hidden; whoever holds the returned object shows it by activating it.
  go->SetActive(false);
  return go;
}

// The box takes its shape from the skeleton's bounding box in the given slot, while the tag tells
// a hit on the body from one on the legs.
void HitBox(GameObject* hero, const char* name, const char* slot, const char* tag) {
  GameObject* go = Child(name, hero);
  go->tag = tag;
  go->AddComponent<BoundingBoxFollower>()->slotName = slot;
}

Text* Label(const char* name, GameObject* parent, Color colour, Vec2 shift) {
  GameObject* go = GameObject::Create(name, parent->transform());
  auto* rect = go->AddComponent<RectTransform>();
  // Anchors at opposite corners with a zero size delta make the text as large as its parent; the
  // shift then moves the whole rectangle without resizing it.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({});
  rect->SetAnchoredPosition(shift);
  auto* text = go->AddComponent<Text>();
  text->fontSize = 84;
  text->bold = true;
  text->wrap = false;
  text->color = colour;
  // The banner lies over the aim area, so a label that took raycasts would swallow touches meant
  // for aiming.
  text->raycastTarget = false;
  text->SetText("HEADSHOT!");
  return text;
}

// The aim surface: a transparent, screen-wide target on a camera-space canvas under every
// screen, so the battle display's buttons still take their taps.
Shooter* BuildAimSurface(PlayerController& hero) {
  GameObject* canvasObject = GameObject::Create("BattleAim");
  canvasObject->AddComponent<RectTransform>();
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->sortingLayerName = "Effects";
  canvas->sortingOrder = 50;
  canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;

  GameObject* area = GameObject::Create("AimArea", canvasObject->transform());
  auto* rect = area->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({});
  auto* target = area->AddComponent<Image>();
  target->color = Color::Clear();
  auto* shooter = area->AddComponent<Shooter>();
  // The rectangle that receives the touches is also the one the Shooter is given as its canvas
  // area.
  shooter->canvasRT = rect;

  // The banner sits above the hero's head (he stands a sixth of the way across a 24-unit
  // view), a little to his right and low enough to stay clear of the stage track, the run
  // bonuses' column and the left edge, whatever the combo.
  GameObject* banner = GameObject::Create("HeadShotHolder", canvasObject->transform());
  auto* bannerRect = banner->AddComponent<RectTransform>();
  // Both anchors are the same point, so the size delta below is the real size, 640 by 100. Across
  // the 24-unit view 0.27 is about 6.5 units from the left, against 4 for the hero.
  bannerRect->SetAnchors({0.27f, 0.66f}, {0.27f, 0.66f});
  bannerRect->SetSizeDelta({640, 100});
  // The same words in a dark colour, 5 units right and 5 down. It is made before the yellow label
  // so that it lies beneath it.
  hero.TxtHeadshotShadow = Label("TxtHeadshotShadow", banner, Color::FromBytes(0x26, 0x32, 0x38), {5, -5});
  hero.TxtHeadshot = Label("TxtHeadshot", banner, Color::FromBytes(0xff, 0xd5, 0x4f), {0, 0});
  banner->SetActive(false);
  hero.HeadShotHolder = banner;

  // Floating texts need a canvas before the battle display brings its own.
  GamePlayResource* resource = GamePlayResource::Instance();
  // Fills the field only when it is empty, so a canvas set earlier is kept.
  if (!resource->Canvas) resource->Canvas = canvasObject;
  return shooter;
}

// The trajectory object follows the weapon bone without turning. The dots hang under a separate
// root container, so neither the hero's movement nor the bone's shifts them.
Trajectory* BuildTrajectory(GameObject* heroObject) {
  GameObject* go = Follow("Trajectory", heroObject, "weapon", false);
  auto* trajectory = go->AddComponent<Trajectory>();
  GameObject* container = GameObject::Create("DotContainer");
  const std::shared_ptr<Sprite> dot = Sprite::LoadAsset("sprites/battle/trajectory_dot.svg");
  for (int i = 0; i < Shooter::kDots; ++i) {
    GameObject* d = GameObject::Create("Dot" + std::to_string(i), container->transform());
    // Dot 0 has scale 1.7 and dot 10 has 0.9. The formula stays positive up to index 21 (0.02) and
    // turns negative at 22, which bounds how far kDots can grow without a smaller step.
    const float size = 1.7f - 0.08f * static_cast<float>(i);  // shrinking along the arc
    d->transform()->SetLocalScale({size, size});
    auto* sr = d->AddComponent<SpriteRenderer>();
    sr->sprite = dot;
    sr->SetSortingLayerName("Effects");
    // Pushed in creation order, so the index in Dots matches the size: the largest dot comes
    // first.
    trajectory->Dots.push_back(d);
  }
  // Hiding the container hides the whole preview at once, with no need to switch single dots.
  container->SetActive(false);
  trajectory->DotContainer = container;
  return trajectory;
}

// The floor shots land on: a solid box under the battlefield's rows.
void BuildFloor() {
  GameObject* floor = GameObject::Create("Floor");
  floor->tag = "Ground";
  // The position is the box's centre. With a height of 1, half a unit below kFloorTop puts the
  // centre at -5 and the top edge exactly at -4.5. The width of 60 reaches from -30 to 30.
  floor->transform()->SetPosition({0.f, HeroBuilder::kFloorTop - 0.5f});
  floor->AddComponent<BoxCollider2D>()->SetSize({60.f, 1.f});
}
}  // namespace

const Template& HeroBuilder::WeaponTemplate() {
  // A static local, so the registration runs on the first call and later calls return the same
  // template. This lets callers keep its address.
  static const Template& weapon = Templates::Register("Hero/Weapon", [] {
    GameObject* root = GameObject::Create("Weapon");
    auto* body = root->AddComponent<Rigidbody2D>();
    // Kinematic, so gravity and collisions do not move a new weapon by themselves.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* sr = root->AddComponent<SpriteRenderer>();
    sr->SetSortingLayerName("Characters");
    sr->sortingOrder = kThrownOrder;
    auto* projectile = root->AddComponent<ProjectileController>();
    projectile->sprite = sr;

    GameObject* charge = Child("maxForceEffect", root);
    auto* glow = charge->AddComponent<ShapeRenderer>();
    glow->SetSortingLayerName("Characters");
    glow->sortingOrder = kThrownOrder + 1;
    glow->AddCircle({0, 0}, 0.14f, kGlow.WithAlpha(0.85f));
    glow->AddRing({0, 0}, 0.24f, 0.05f, kGlow.WithAlpha(0.6f));
    projectile->maxForceEffect = charge;

    GameObject* tail = Child("trailEffect", root);
    auto* trail = tail->AddComponent<TrailRenderer>();
    trail->SetSortingLayerName("Characters");
    trail->sortingOrder = kThrownOrder - 1;
    // The trail keeps the last 0.18 s of the path: at 20 units a second it is about 3.6 units
    // long.
    trail->time = 0.18f;
    trail->startWidth = 0.12f;
    trail->startColor = Color::White().WithAlpha(0.7f);
    projectile->trailEffect = tail;

    projectile->RaycastPoint = Child("RaycastPoint", root)->transform();
    return root;
  });
  return weapon;
}

PlayerController* HeroBuilder::Build(Vec2 feet) {
  GameObject* heroObject = GameObject::Create("Player");
  // Set before any child is made: the anchors below are given in world units worked out from the
  // same feet, and a later move would shift them a second time.
  heroObject->transform()->SetPosition(feet);
  auto* skeleton = heroObject->AddComponent<SkeletonAnimation>();
  skeleton->skeletonName = "hero";
  skeleton->animationName = "idle";
  skeleton->loop = true;
  skeleton->sortingLayerName = "Characters";
  skeleton->sortingOrder = kCharacterOrder;
  // The ragdoll takes the skeleton's own start and stop bones.
  auto* ragdoll = heroObject->AddComponent<CharacterRagdoll>();
  auto* skin = heroObject->AddComponent<SkinController>();
  skin->skeletonAnimation = skeleton;
  auto* hero = heroObject->AddComponent<PlayerController>();
  hero->SkinController = skin;
  hero->SkeletonGraphic = skeleton;
  hero->Ragdoll = ragdoll;
  hero->rootSkeleton = heroObject;
  // Both holders get the address of the one shared template, so they agree on what is thrown.
  hero->WeaponPrefab = &WeaponTemplate();
  GamePlayResource::Instance()->WeaponPrefab = hero->WeaponPrefab;

  // Hit boxes, named after the bones they follow so the ragdoll's body of that name is the
  // one a hit pushes.
  hero->MakeHead();
  HitBox(heroObject, "chest", "box_chest", "Player");
  HitBox(heroObject, "hip", "box_hip", "Player");
  HitBox(heroObject, "thigh_front", "box_thigh_front", "PlayerLeg");
  HitBox(heroObject, "shin_front", "box_shin_front", "PlayerLeg");
  HitBox(heroObject, "thigh_back", "box_thigh_back", "PlayerLeg");
  HitBox(heroObject, "shin_back", "box_shin_back", "PlayerLeg");

  // The weapon in his hand: it knocks enemy shots away ("PlayerWeapon").
  GameObject* weapon = Follow("WeaponT", heroObject, "weapon");
  // Kinematic, because the bone follower decides where the weapon goes and physics must not pull
  // it away. The box below is a child and moves with it.
  weapon->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* weaponBox = Child("WeaponBox", weapon);
  weaponBox->tag = "PlayerWeapon";
  auto* box = weaponBox->AddComponent<BoxCollider2D>();
  box->SetTrigger(true);
  box->SetSize({1.2f, 0.16f});
  // Half the length, so the box runs from the bone's origin to 1.2 along the weapon. The aim
  // effect sits at that same 1.2, on the far end; a change of length needs all three numbers
  // changed.
  box->SetOffset({0.6f, 0.f});
  hero->WeaponT = weapon;
  hero->AimEffect = Aura("AimEffect", weapon, {1.2f, 0.f}, 0.22f, kGlow, true);

  GameObject* shieldBone = Child("ShieldBone", heroObject);
  auto* utility = shieldBone->AddComponent<SkeletonUtilityBone>();
  utility->boneName = "shield";
  shieldBone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  hero->ShieldSkeletonUtilityBone = utility;

  hero->ShieldT = Follow("ShieldT", heroObject, "shield")->transform();
  Follow("ShieldSparkGO", heroObject, "shield");  // where a struck shield sparks
  hero->HatT = Follow("HatT", heroObject, "hat")->transform();
  hero->Headblood = Follow("Headblood", heroObject, "neck");
  // No rotation here or on the chest anchor below, so what is placed there does not tilt with the
  // hero's pose.
  hero->EnemyAttackHPPos = Follow("EnemyAttackHPPos", heroObject, "hp", false)->transform();
  hero->MeleeBloodGO = Follow("MeleeBloodGO", heroObject, "chest", false)->transform();
  // Where soldiers stop to strike (world units).
  hero->EnemyAttackPos = Point("EnemyAttackPos", heroObject, {feet.x + 1.6f, feet.y})->transform();
  // 0.3 nearer than the other stop: with the feet at x = -8 the two points are -6.4 and -6.7. Both
  // are children of the hero object and not of a bone, so his animation does not move them.
  hero->EnemyBombAttackPos = Point("EnemyBombAttackPos", heroObject, {feet.x + 1.3f, feet.y})->transform();
  // The misses' zones: over his head, and in the ground just before him.
  hero->UpperBot = Point("UpperBot", heroObject, {feet.x - 0.5f, feet.y + 2.6f})->transform();
  // Each zone is a vertical span between its Bot and Top at one x. With the feet at y = -3 the
  // upper one runs from -0.4 to 1 and the lower one from -3.6 to -3.1.
  hero->UpperTop = Point("UpperTop", heroObject, {feet.x - 0.5f, feet.y + 4.f})->transform();
  hero->LowerBot = Point("LowerBot", heroObject, {feet.x + 0.6f, feet.y - 0.6f})->transform();
  hero->LowerTop = Point("LowerTop", heroObject, {feet.x + 0.6f, feet.y - 0.1f})->transform();

  // Centred 1.6 up with a radius of 1.6, the ring runs from his feet to 3.2 above them. The next
  // ring is smaller, at 1.3, so the two stay distinct when both show.
  hero->MultishotEffect = Aura("MultishotEffect", heroObject, {0.f, 1.6f}, 1.6f, kRage, true);
  hero->GachaEffect = Aura("GachaEffect", heroObject, {0.f, 1.6f}, 1.3f, kGlow.WithAlpha(0.5f), true);
  hero->ManaSkillEffect = Aura("ManaSkillEffect", heroObject, {0.f, 0.05f}, 0.9f, kGlow.WithAlpha(0.35f), false);
  hero->ManaSkillIdleEffect = Aura("ManaSkillIdleEffect", heroObject, {0.f, 0.05f}, 0.9f, kGlow.WithAlpha(0.2f), true);

  // Needs the finished hero, whose banner fields it fills. The Shooter comes back without its
  // partners, and the three assignments below supply them.
  Shooter* shooter = BuildAimSurface(*hero);
  shooter->skeletonGraphic = skeleton;
  shooter->PlayerController = hero;
  shooter->Trajectory = BuildTrajectory(heroObject);
  BuildFloor();
  return hero;
}
