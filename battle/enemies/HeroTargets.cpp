/*
 * Works out where enemies stand, aim and miss in relation to the hero. Nothing is cached: each
 * call looks up the hero and searches its children, so the answers follow a hero who was replaced
 * or changed. Where a marker is missing, a fixed offset from the hero's root stands in. AimPoint
 * chooses between a collider and a deliberate miss, and LaunchVelocity turns such a point into a
 * starting velocity.
 */
#include "battle/enemies/HeroTargets.h"

#include <algorithm>
#include <string_view>

#include "battle/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/sys/Random.h"

namespace {
// Offsets from the hero's feet for a hero who has no markers yet (world units; he faces
// right, the soldiers come from the right).
constexpr Vec2 kAttackOffset{1.6f, 0.f};
constexpr Vec2 kBombAttackOffset{1.3f, 0.f};
constexpr Vec2 kArmourTextOffset{0.f, 2.4f};
constexpr Vec2 kSparkOffset{0.45f, 1.1f};
constexpr Vec2 kBodyOffset{0.f, 1.0f};
constexpr Vec2 kHeadOffset{0.f, 1.85f};
// The zones lie above the head point at 1.85 and below the feet at 0, so a shot meant to miss
// passes over or under the hero.
constexpr HeroTargets::Zone kUpperZone{{-0.5f, 2.6f}, {-0.5f, 4.0f}};
constexpr HeroTargets::Zone kLowerZone{{0.6f, -0.6f}, {0.6f, -0.1f}};
constexpr int kHeadShare = 20;  // percent of aimed shots that go for the head
constexpr int kHeadRedraws = 10;

bool IsHitTag(std::string_view tag) { return tag == "Player" || tag == "PlayerLeg" || tag == "PlayerHead"; }

// Searches depth first and returns the first match, so a name used twice yields the earlier
// branch. The starting object itself is not tested.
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
  // A missing hero counts as dead, so callers need no separate null check.
  return hero == nullptr || hero->dead;
}

Vec2 HeroTargets::RootPosition() {
  const PlayerController* hero = Hero();
  if (hero == nullptr) return {};
  const Transform* t = hero->transform();
  // The parent's position is preferred, since the hero component may sit on a child of the object
  // that moves. Without a hero the result is the origin.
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

Collider2D* HeroTargets::DrawCollider(const std::vector<Ref<Collider2D>>& list) {
  if (list.empty()) return nullptr;
  // The last entry stays out of the draw unless it is alone: five colliders give indices 0 to 3,
  // and one gives index 0.
  const int upper = std::max(static_cast<int>(list.size()) - 1, 1);
  if (Collider2D* c = list[static_cast<size_t>(Random::Range(0, upper))].Get()) return c;
  // The drawn collider may have been destroyed since the list was made. The draw is then repeated
  // among the living ones, and the last entry joins only when no other is left.
  std::vector<Collider2D*> living;
  for (int i = 0; i < upper; ++i)
    if (Collider2D* c = list[static_cast<size_t>(i)].Get()) living.push_back(c);
  if (living.empty()) {
    for (const Ref<Collider2D>& r : list)
      if (Collider2D* c = r.Get()) living.push_back(c);
  }
  if (living.empty()) return nullptr;
  return living[static_cast<size_t>(Random::Range(0, static_cast<int>(living.size())))];
}

namespace {
bool IsHead(const Collider2D* c) { return c != nullptr && c->gameObject()->name == "Head"; }
}  // namespace

Vec2 HeroTargets::AimPoint(float chance) {
  // The roll is 0 to 99 and a chance equal to it still hits, so a chance of 70 misses on 71 to 99,
  // which is 29 rolls in a hundred.
  if (chance < static_cast<float>(Random::Range(0, 100))) return MissPoint();
  const std::vector<Ref<Collider2D>> list = colliders();
  Collider2D* c = DrawCollider(list);
  bool forHead = false;
  if (Random::Range(0, 100) < kHeadShare) {
    forHead = true;
    if (Collider2D* head = HeadCollider()) c = head;
  } else {
    // Body shots redraw when they land on the head. The limit ends the loop for a hero with only a
    // head collider, whose head is then hit after all.
    for (int i = 0; i < kHeadRedraws && IsHead(c); ++i) c = DrawCollider(list);
  }
  if (c != nullptr) return c->transform()->position();
  return forHead ? HeadPoint() : BodyPoint();
}

Vec2 HeroTargets::MissPoint() {
  const Zone zone = Random::value() > 0.5f ? Upper() : Lower();
  return {zone.top.x, Random::Range(zone.bot.y, zone.top.y)};
}

Vec2 HeroTargets::LaunchVelocity(Vec2 from, Vec2 target, float speed, float g) {
  // The flight time comes from the straight distance, and the velocity is solved from it so that
  // the arc ends on the target. Over 10 units to the left at speed 10 with g = -10, t is 1 and the
  // result is (-10, 5): the rise of 5 cancels the fall of 5. g is therefore signed, negative for
  // downward.
  const float t = Vec2::Distance(from, target) / speed;
  // Written as a negation so that a NaN time is caught along with a target at the muzzle. Both
  // would spoil the divisions below, so the shot flies flat to the left.
  if (!(t > 1e-4f)) return {-speed, 0.f};
  return {(target.x - from.x) / t, (target.y - from.y - 0.5f * g * t * t) / t};
}
