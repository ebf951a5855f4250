#include "battle/enemies/HeroTargets.h"

#include <string_view>

#include "battle/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"

namespace {
// Offsets from the hero's feet for a hero who has no markers yet (world units; he faces
// right, the soldiers come from the right).
constexpr Vec2 kAttackOffset{1.6f, 0.f};
constexpr Vec2 kBombAttackOffset{1.3f, 0.f};
constexpr Vec2 kArmourTextOffset{0.f, 2.4f};
constexpr Vec2 kSparkOffset{0.45f, 1.1f};
constexpr Vec2 kBodyOffset{0.f, 1.0f};
constexpr Vec2 kHeadOffset{0.f, 1.85f};
constexpr HeroTargets::Zone kUpperZone{{-0.5f, 2.6f}, {-0.5f, 4.0f}};
constexpr HeroTargets::Zone kLowerZone{{0.6f, -0.6f}, {0.6f, -0.1f}};

bool IsHitTag(std::string_view tag) { return tag == "Player" || tag == "PlayerLeg" || tag == "PlayerHead"; }

Transform* FindBelow(Transform* at, std::string_view name) {
  for (Transform* child : at->children()) {
    if (child->gameObject()->name == name) return child;
    if (Transform* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}
}  // namespace

PlayerController* HeroTargets::Hero() { return PlayerController::Existing(); }

bool HeroTargets::HeroDead() {
  const PlayerController* hero = Hero();
  return hero == nullptr || hero->dead;
}

Vec2 HeroTargets::RootPosition() {
  const PlayerController* hero = Hero();
  if (hero == nullptr) return {};
  const Transform* t = hero->transform();
  return t->parent() != nullptr ? t->parent()->position() : t->position();
}

Transform* HeroTargets::Marker(const char* name) {
  const PlayerController* hero = Hero();
  return hero != nullptr ? FindBelow(hero->transform(), name) : nullptr;
}

namespace {
Vec2 MarkerOr(Transform* marker, Vec2 offset) {
  return marker != nullptr ? marker->position() : HeroTargets::RootPosition() + offset;
}
}  // namespace

Vec2 HeroTargets::EnemyAttackPos() { return MarkerOr(Marker("EnemyAttackPos"), kAttackOffset); }
Vec2 HeroTargets::EnemyBombAttackPos() { return MarkerOr(Marker("EnemyBombAttackPos"), kBombAttackOffset); }
Vec2 HeroTargets::EnemyAttackHPPos() { return MarkerOr(Marker("EnemyAttackHPPos"), kArmourTextOffset); }
Vec2 HeroTargets::ShieldSparkPos() { return MarkerOr(Marker("ShieldSparkGO"), kSparkOffset); }

float HeroTargets::ShieldSparkRotation() {
  const Transform* marker = Marker("ShieldSparkGO");
  return marker != nullptr ? marker->rotation() : 0.f;
}

HeroTargets::Zone HeroTargets::Upper() {
  return {MarkerOr(Marker("UpperBot"), kUpperZone.bot), MarkerOr(Marker("UpperTop"), kUpperZone.top)};
}

HeroTargets::Zone HeroTargets::Lower() {
  return {MarkerOr(Marker("LowerBot"), kLowerZone.bot), MarkerOr(Marker("LowerTop"), kLowerZone.top)};
}

std::vector<Ref<Collider2D>> HeroTargets::colliders() {
  std::vector<Ref<Collider2D>> found;
  if (const PlayerController* hero = Hero()) {
    for (Collider2D* c : hero->gameObject()->GetComponentsInChildren<Collider2D>(false))
      if (IsHitTag(c->tag())) found.emplace_back(c);
  }
  return found;
}

Collider2D* HeroTargets::HeadCollider() {
  if (const PlayerController* hero = Hero()) {
    for (Collider2D* c : hero->gameObject()->GetComponentsInChildren<Collider2D>(false))
      if (c->tag() == "PlayerHead") return c;
  }
  return nullptr;
}

Vec2 HeroTargets::BodyPoint() { return RootPosition() + kBodyOffset; }
Vec2 HeroTargets::HeadPoint() { return RootPosition() + kHeadOffset; }
