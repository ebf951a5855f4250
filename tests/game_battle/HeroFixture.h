#pragma once
// The battle fixture with the hero's side: gear to wear, what the hero's display and the
// battle's effects are asked to show, a target soldier with tagged hit boxes, thrown weapons
// and enemy shots made on demand.
#include <map>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/BattleEffects.h"
#include "battle/HeroGearDisplay.h"
#include "battle/ProjectileController.h"
#include "battle/SkinController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "battle/enemies/EnemyProjectileController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

class FakeHeroViews : public Component, public HeroGearDisplay, public BattleEffects {
 public:
  std::map<HeroGearDisplay::Gauge, float> fills;
  std::map<ProjectileEffectType, std::string> chanceTexts;
  std::map<ProjectileEffectType, bool> chanceShown;
  int sparks = 0, bloods = 0, somethings = 0;

  void SetGaugeFill(Gauge gauge, float fill) override { fills[gauge] = fill; }
  void SetSkillChance(ProjectileEffectType effect, bool shown, const std::string& text) override {
    chanceShown[effect] = shown;
    chanceTexts[effect] = text;
  }
  GameObject* SpawnSpark(Vec2, float) override {
    ++sparks;
    return nullptr;
  }
  GameObject* SpawnBlood(Vec2, float) override {
    ++bloods;
    return nullptr;
  }
  GameObject* SpawnSomething(const Template*, Vec2, float, float) override {
    ++somethings;
    return nullptr;
  }
};

// A soldier standing still with one box per tag, for the hero's weapon to hit.
struct Target {
  EnemyController* soldier = nullptr;
  std::map<std::string, Collider2D*> boxes;
  Collider2D* operator[](const std::string& tag) { return boxes.at(tag); }
};

class HeroTest : public BattleTest {
 public:
  void BootHero(std::vector<std::string> prefs = {}, int width = 1280, int height = 720) {
    Boot(std::move(prefs), width, height);
    views = GameObject::Create("FakeHeroViews")->AddComponent<FakeHeroViews>();
    // The fakes stand in the screen hub's place.
    battle()->effects.Set(views);
    battle()->heroGear.Set(views);
  }

  // Equips exactly these items (catalogue ids), one per category.
  static void Wear(const std::vector<std::string>& ids) {
    store()->Inventory.clear();
    store()->Equipped.assign(kCategoryCount, -1);
    for (const std::string& id : ids) {
      ItemInventory* item = store()->AddItemToInventory(id);
      ASSERT_NE(item, nullptr) << id;
      store()->Equipped[static_cast<size_t>(item->Category)] = item->IID;
    }
  }

  // A still soldier of that kind at `at`, on the sword's skeleton without parts, with
  // kinematic boxes tagged Enemy, EnemyLeg, EnemyHead, EnemyShield, EnemyGround and
  // EnemyBody; it has no behaviour of its own.
  static Target MakeTarget(Vec2 at, int hp = 1000, EnemyType kind = EnemyType::sword) {
    Target t;
    GameObject* root = GameObject::Create("TargetSoldier");
    root->transform()->SetPosition(at);
    GameObject* body = GameObject::Create("Enemy", root->transform());
    auto* skeleton = body->AddComponent<SkeletonAnimation>();
    skeleton->skeletonName = "sword";
    auto* skin = body->AddComponent<SkinController>();
    skin->EnemyType = kind;
    t.soldier = body->AddComponent<EnemyController>();
    t.soldier->SkinController = skin;
    t.soldier->SkeletonAnimation = skeleton;
    t.soldier->WeaponName = "sword_weapon";
    t.soldier->HelmetName = "none";
    t.soldier->ShieldName = "none";
    t.soldier->Parent = root;
    t.soldier->hp = hp;
    t.soldier->maxhp = static_cast<float>(hp);
    const char* tags[] = {"Enemy", "EnemyLeg", "EnemyHead", "EnemyShield", "EnemyGround", "EnemyBody"};
    float y = 0.f;
    for (const char* tag : tags) {
      GameObject* box = GameObject::Create(tag, body->transform());
      box->tag = tag;
      box->transform()->SetLocalPosition({0.f, y += 0.4f});
      box->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
      auto* c = box->AddComponent<BoxCollider2D>();
      c->SetSize({0.3f, 0.3f});
      c->SetTrigger(true);
      t.boxes[tag] = c;
    }
    return t;
  }

  // A thrown weapon made the way the shot makes it, at a charge and an effect, flying at v.
  static ProjectileController* Throw(float charge, ProjectileEffectType effect = ProjectileEffectType::None,
                                     Vec2 v = {20.f, 0.f}) {
    Shooter::Instance()->aimTime = charge;
    hero()->EffectType = effect;
    ProjectileController* p = hero()->InstantiateWeapon(false);
    p->isShooting = true;
    if (effect == ProjectileEffectType::Bounce) p->bouncing = true;
    p->Shoot(v);
    return p;
  }

  // An enemy shot carrying `damage`, moving at v, out of everyone's way unless placed.
  static EnemyProjectileController* EnemyShot(float damage, Vec2 v = {}, Vec2 at = {0.f, 5.f}) {
    GameObject* go = GameObject::Create("EnemyShot");
    go->transform()->SetPosition(at);
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.f);
    auto* c = go->AddComponent<PolygonCollider2D>();
    c->SetPoints({{-0.3f, -0.05f}, {0.3f, -0.05f}, {0.3f, 0.05f}, {-0.3f, 0.05f}});
    c->SetTrigger(true);
    auto* shot = go->AddComponent<EnemyProjectileController>();
    shot->damage = damage;
    body->SetVelocity(v);
    return shot;
  }

  // The hero's hit collider of that tag.
  static Collider2D* HeroBox(const std::string& tag) {
    for (const auto& ref : hero()->colliders)
      if (Collider2D* c = ref.Get(); c != nullptr && c->tag() == tag) return c;
    return nullptr;
  }

  // The thrown weapons still in play.
  static std::vector<ProjectileController*> Thrown() {
    std::vector<ProjectileController*> out;
    for (ProjectileController* p : GameObject::FindObjectsOfType<ProjectileController>())
      if (!p->gameObject()->isPendingDestroy()) out.push_back(p);
    return out;
  }

  FakeHeroViews* views = nullptr;
};
