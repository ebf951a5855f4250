/*
 * Answers ray and overlap queries on the Box2D world and changes the physics settings. Settings
 * are written to PhysicsSettings first and then passed to the world if there is one, so they can
 * be set before it exists. Queries gather fixtures from Box2D, filter them by trigger and layer,
 * and map them back to colliders through the fixture's user data. A collider made of several
 * fixtures is reported once. Without a world, queries find nothing.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderFixtures.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// Rays are cut at this length: far beyond any battlefield, small enough for float maths.
constexpr float kLongestRay = 1e5f;

bool Passes(b2Fixture* f, int layerMask) {
  const auto* c = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
  if (c == nullptr) return false;
  if (f->IsSensor() && !PhysicsSettings::Get().queriesHitTriggers) return false;
  const int layer = c->gameObject()->layer;
  // A layer outside 0..31 has no bit in the mask, so it passes under every mask; shifting by it
  // would be undefined.
  if (layer < 0 || layer > 31) return true;
  // Unsigned, so a mask with its top bit set shifts in zeros. Layer 2 under ~(1 << 2) gives 0 and
  // is left out.
  return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(int mask, bool all) : mask_(mask), all_(all) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!Passes(f, mask_)) return -1.0f;  // as if it were not there
    hits.push_back({f, point, normal, fraction});
    // Returning 1 keeps the ray at full length so every fixture is reported; returning the
    // fraction cuts it here, so only nearer ones can follow.
    return all_ ? 1.0f : fraction;
  }
  struct Hit {
    b2Fixture* fixture;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction;
  };
  std::vector<Hit> hits;

 private:
  int mask_;
  bool all_;
};

class AabbCollector : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    fixtures.push_back(f);
    return true;
  }
  std::vector<b2Fixture*> fixtures;
};

// Gives candidates only: Box2D compares bounding boxes, which it keeps slightly enlarged, so
// callers must still test the real shape.
std::vector<b2Fixture*> FixturesNear(b2World& world, Vec2 lo, Vec2 hi) {
  AabbCollector q;
  b2AABB box;
  box.lowerBound = ToB2(lo);
  box.upperBound = ToB2(hi);
  world.QueryAABB(&q, box);
  return q.fixtures;
}

// The fraction refers to the length actually cast: 0.25 of a ray of 40 is a distance of 10. The
// collider must not be null, which Passes has ruled out.
RaycastHit2D MakeHit(Collider2D* c, Vec2 point, Vec2 normal, float fraction, float length) {
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  h.point = point;
  h.normal = normal;
  h.fraction = fraction;
  h.distance = fraction * length;
  return h;
}

std::vector<RaycastHit2D> Cast(Vec2 origin, Vec2 direction, float distance, int layerMask, bool all) {
  PhysicsWorld* w = PhysicsWorld::Get();
  std::vector<RaycastHit2D> out;
  if (w == nullptr) return out;
  const Vec2 dir = direction.Normalized();
  // Written as a negation so that a NaN distance is refused along with zero and negative ones.
  if (dir == Vec2{} || !(distance > 0)) return out;
  const float length = std::min(distance, kLongestRay);
  const Vec2 end = origin + dir * length;
  // Colliders around the origin: a ray starting inside one hits it at once.
  std::vector<Collider2D*> inside;
  if (PhysicsSettings::Get().queriesStartInColliders) {
    for (b2Fixture* f : FixturesNear(w->world(), origin, origin)) {
      if (!Passes(f, layerMask) || !f->TestPoint(ToB2(origin))) continue;
      Collider2D* c = ColliderOf(f);
      if (std::find(inside.begin(), inside.end(), c) == inside.end()) inside.push_back(c);
    }
    // Box2D reports fixtures in no useful order; sorting by serial makes the answer repeatable.
    std::sort(inside.begin(), inside.end(), [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
  }
  for (Collider2D* c : inside) {
    // Box2D reports no hit for a ray that starts inside a solid shape, so one is made up at the
    // origin, with the normal pointing back along the ray.
    out.push_back(MakeHit(c, origin, -dir, 0, length));
    if (!all) return out;
  }
  RayCollector rc(layerMask, all);
  w->world().RayCast(&rc, ToB2(origin), ToB2(end));
  // Reports arrive in the order of Box2D's tree, not by distance. Sorting puts the nearest hit
  // first for both kinds of query.
  std::stable_sort(rc.hits.begin(), rc.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const auto& h : rc.hits) {
    Collider2D* c = ColliderOf(h.fixture);
    // Later fixtures of the same collider are farther away, and a collider the ray started inside
    // is already listed.
    if (std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& r) { return r.collider == c; })) continue;
    out.push_back(MakeHit(c, ToVec2(h.point), ToVec2(h.normal), h.fraction, length));
    if (!all) break;
  }
  return out;
}
}  // namespace

Vec2 Physics2D::gravity() { return PhysicsSettings::Get().gravity; }

void Physics2D::SetGravity(Vec2 g) {
  PhysicsSettings::Get().gravity = g;
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
  PhysicsSettings& s = PhysicsSettings::Get();
  // Both layers' masks change together to keep the table symmetric: for layers 3 and 5, bit 5
  // changes in mask 3 and bit 3 in mask 5.
  const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  if (ignore) {
    s.layerMasks[layerA] &= ~bitB;
    s.layerMasks[layerB] &= ~bitA;
  } else {
    s.layerMasks[layerA] |= bitB;
    s.layerMasks[layerB] |= bitA;
  }
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) { return !PhysicsSettings::Get().LayersMeet(layerA, layerB); }

void Physics2D::IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore) {
  if (a == nullptr || b == nullptr || a == b) return;
  const uint32_t generation = PhysicsSettings::Get().ignoredGeneration;
  ColliderFixtures& fa = *a->fixtures_;
  ColliderFixtures& fb = *b->fixtures_;
  if (ignore) {
    // The first record's answer stands for both: on false the other record and the refilter are
    // skipped. This relies on the two records being changed only as a pair.
    if (!fa.Ignore(b->serial(), &fb, generation)) return;
    fb.Ignore(a->serial(), &fa, generation);
  } else {
    if (!fa.Unignore(b->serial(), generation)) return;
    fb.Unignore(a->serial(), generation);
  }
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->RefilterPair(a, b, ignore);
}

void Physics2D::IgnoreCollisionAmong(const std::vector<Collider2D*>& colliders) {
  for (const Collider2D* c : colliders) {
    // Each collider can gain one entry for every other one in the list. An empty list never gets
    // here, so the subtraction cannot wrap.
    if (c != nullptr) c->fixtures_->ignored.reserve(c->fixtures_->ignored.size() + colliders.size() - 1);
  }
  // Visits each pair once, six for four colliders; IgnoreCollision passes over nulls and repeated
  // entries.
  for (size_t i = 0; i < colliders.size(); ++i)
    for (size_t j = i + 1; j < colliders.size(); ++j) IgnoreCollision(colliders[i], colliders[j]);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
  if (a == nullptr || b == nullptr) return false;
  // One side is enough, as IgnoreCollision updates both records.
  return a->fixtures_->Ignores(b->serial(), PhysicsSettings::Get().ignoredGeneration);
}

bool Physics2D::queriesHitTriggers() { return PhysicsSettings::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsSettings::Get().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return PhysicsSettings::Get().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool hit) { PhysicsSettings::Get().queriesStartInColliders = hit; }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits = Cast(origin, direction, distance, layerMask, false);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  return Cast(origin, direction, distance, layerMask, true);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (w == nullptr) return nullptr;
  Collider2D* best = nullptr;
  for (b2Fixture* f : FixturesNear(w->world(), point, point)) {
    if (!Passes(f, layerMask) || !f->TestPoint(ToB2(point))) continue;
    Collider2D* c = ColliderOf(f);
    // The lowest serial wins where colliders overlap, so the result does not depend on Box2D's
    // order.
    if (best == nullptr || c->serial() < best->serial()) best = c;
  }
  return best;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  PhysicsWorld* w = PhysicsWorld::Get();
  // The negated test also refuses a NaN radius.
  if (w == nullptr || !(radius >= 0)) return out;
  b2CircleShape circle;
  circle.m_p.SetZero();
  // A zero radius becomes a tiny circle, so the query still works as a point test.
  circle.m_radius = std::max(radius, 1e-6f);
  b2Transform at;
  at.Set(ToB2(center), 0);
  for (b2Fixture* f : FixturesNear(w->world(), center - Vec2{radius, radius}, center + Vec2{radius, radius})) {
    if (!Passes(f, layerMask)) continue;
    Collider2D* c = ColliderOf(f);
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
  // Runs the full query and takes its first entry, the collider with the lowest serial.
  std::vector<Collider2D*> all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

void Physics2D::ResetSettings() {
  PhysicsSettings::Get().Reset();
  // The world is told only after the reset, so it receives the restored gravity and refilters
  // against the restored settings.
  if (PhysicsWorld* w = PhysicsWorld::Get()) {
    w->SetGravity(PhysicsSettings::Get().gravity);
    w->RefilterAll();
  }
}
