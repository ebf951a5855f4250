/*
 * Holds a collider's settings and passes changes on to the physics world when there is one.
 * Setters store the value first, then call ColliderChanged, with true for geometry and false for
 * trigger, density or material. Enabling attaches the collider and disabling detaches it. Geometry
 * can be read from two sides: LocalShapes and bounds work from BuildShapes, so they answer without
 * a world, while OverlapPoint and SimulatedShapes read the Box2D fixtures and find nothing when
 * there are none.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/ColliderFixtures.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
uint32_t g_nextSerial = 1;
}

Collider2D::Collider2D() : serial_(g_nextSerial++), fixtures_(std::make_unique<ColliderFixtures>()) {}

// A copy takes the settings but gets its own serial and an empty fixtures record, so neither the
// original's attachment nor its ignored pairs carry over.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      offset_(other.offset_),
      density_(other.density_),
      material_(other.material_),
      serial_(g_nextSerial++),
      fixtures_(std::make_unique<ColliderFixtures>()) {}

Collider2D::~Collider2D() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) {
    w->DetachCollider(this);
    w->ForgetCollider(this, false);  // too late for callbacks: the derived part is gone
  } else {
    // Even without a world, other colliders' ignore lists may point at this record, which is freed
    // right after.
    fixtures_->ForgetIgnored(serial_, PhysicsSettings::Get().ignoredGeneration);
  }
}

void Collider2D::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->ColliderChanged(this, false);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetDensity(float density) {
  // A negative density is stored as 0.
  density_ = std::max(0.0f, density);
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->ColliderChanged(this, false);
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D material) {
  material_ = material;
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->ColliderChanged(this, false);
}

void Collider2D::ShapeChanged() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->ColliderChanged(this, true);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // While attached, the recorded body answers; otherwise the hierarchy is searched.
  if (fixtures_->body != nullptr) return fixtures_->body->rigidbody;
  return gameObject() != nullptr ? GetComponentInParent<Rigidbody2D>(true) : nullptr;
}

const std::string& Collider2D::tag() const {
  // Static, because the caller receives a reference that must outlive this call.
  static const std::string kUntagged = "Untagged";
  return gameObject() != nullptr ? gameObject()->tag : kUntagged;
}

std::vector<ColliderShape> Collider2D::LocalShapes() const {
  std::vector<ColliderShape> out;
  BuildShapes(out);
  return out;
}

Bounds Collider2D::bounds() const {
  const Affine2D m = transform()->LocalToWorld();
  bool any = false;
  Vec2 lo, hi;
  auto add = [&](Vec2 p) {
    if (!any) {
      lo = hi = p;
      any = true;
      return;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  // Lengths of the transformed x and y axes, so rotation does not affect them.
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  for (const ColliderShape& s : LocalShapes()) {
    if (s.kind == ColliderShape::Kind::Circle) {
      const Vec2 c = m.Apply(s.center);
      // With scales 2 and 3, a radius of 0.5 becomes 1.5, giving a box 3 wide and 3 high.
      const float r = s.radius * std::max(sx, sy);
      add(c - Vec2{r, r});
      add(c + Vec2{r, r});
    } else {
      for (const Vec2& p : s.points) add(m.Apply(p));
    }
  }
  // Without shapes the box has no size and sits at the object's position.
  if (!any) return Bounds(m.Translation(), {0, 0});
  return Bounds::FromMinMax(lo, hi);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  for (b2Fixture* f : fixtures_->fixtures) {
    // Box2D's edges contain no point, so a collider made only of edges gives false.
    if (f->TestPoint(ToB2(worldPoint))) return true;
  }
  return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  const PhysicsWorld* w = PhysicsWorld::Get();
  return w != nullptr && w->IsTouching(this, other);
}

int Collider2D::simulatedShapeCount() const { return static_cast<int>(fixtures_->fixtures.size()); }

std::vector<ColliderShape> Collider2D::SimulatedShapes() const {
  std::vector<ColliderShape> out;
  for (b2Fixture* f : fixtures_->fixtures) {
    const b2Body* b = f->GetBody();
    ColliderShape s;
    switch (f->GetType()) {
      case b2Shape::e_polygon: {
        const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
        s.kind = ColliderShape::Kind::Polygon;
        // Fixture vertices are stored in the body's frame; GetWorldPoint applies its rotation and
        // position.
        for (int i = 0; i < poly->m_count; ++i) s.points.push_back(ToVec2(b->GetWorldPoint(poly->m_vertices[i])));
        break;
      }
      case b2Shape::e_circle: {
        const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
        s.kind = ColliderShape::Kind::Circle;
        s.center = ToVec2(b->GetWorldPoint(circle->m_p));
        // Taken as it is, since a body's transform has no scale.
        s.radius = circle->m_radius;
        break;
      }
      case b2Shape::e_edge: {
        const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
        s.kind = ColliderShape::Kind::Edges;
        // Each edge fixture gives its own two-point shape, so a chain is not joined up again.
        s.points = {ToVec2(b->GetWorldPoint(edge->m_vertex1)), ToVec2(b->GetWorldPoint(edge->m_vertex2))};
        break;
      }
      default:
        // Moves on to the next fixture, past the push_back, so the result can be shorter than
        // simulatedShapeCount.
        continue;
    }
    out.push_back(std::move(s));
  }
  return out;
}

void Collider2D::Awake() {}

void Collider2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->AttachCollider(this);
}

void Collider2D::OnDisable() {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (w == nullptr) return;
  w->DetachCollider(this);
  // Going for good: what it touched hears the exit now, while it still exists.
  if (isPendingDestroy() || gameObject()->isPendingDestroy()) w->ForgetCollider(this, true);
}

void Collider2D::OnDestroy() {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (w == nullptr) return;
  w->DetachCollider(this);
  // True asks for the exit callbacks, which the destructor can no longer allow.
  w->ForgetCollider(this, true);
}
