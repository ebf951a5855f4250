#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderFixtures.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sys/Log.h"

namespace {
std::unique_ptr<PhysicsWorld> g_world;

// Heavy enough that joints and contacts never move a kinematic body run as dynamic.
constexpr float kKinematicMass = 1e7f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

[[gnu::always_inline]] inline bool Near(float a, float b, float tolerance = 1e-5f) {
  return std::fabs(a - b) <= tolerance * (1.0f + std::fabs(a) + std::fabs(b));
}
[[gnu::always_inline]] inline bool Near(const Affine2D& m, const Affine2D& n) {
  // Most matrices compared are the very same values as last time: that is told first, by
  // their bits (two wide compares instead of six branches; a zero of the other sign is
  // still near).
  if (std::memcmp(&m, &n, sizeof(Affine2D)) == 0) return true;
  return Near(m.a, n.a) && Near(m.b, n.b) && Near(m.c, n.c) && Near(m.d, n.d) && Near(m.tx, n.tx) && Near(m.ty, n.ty);
}

// Whether a body's transform is elsewhere than the last sync left it. A difference of a few
// bits is a rounding (a hit box re-placed on a bone whose pose came out a hair apart), not a
// move: placing the body there would wake it for nothing. Small moves add up against the
// pose last synced, so none is lost.
[[gnu::always_inline]] inline bool MovedByCode(Vec2 pos, float rot, Vec2 synced, float syncedRot) {
  if (pos == synced && rot == syncedRot) return false;
  constexpr float kRounding = 4e-6f;
  return !Near(pos.x, synced.x, kRounding) || !Near(pos.y, synced.y, kRounding) || !Near(rot, syncedRot, kRounding);
}

// R(-degrees) * m: a world matrix seen from a frame turned by `degrees` at `origin`, given
// the cosine and sine of the frame's turn.
Affine2D IntoFrame(const Affine2D& m, Vec2 origin, float cs, float sn) {
  Affine2D out;
  out.a = cs * m.a + sn * m.b;
  out.b = -sn * m.a + cs * m.b;
  out.c = cs * m.c + sn * m.d;
  out.d = -sn * m.c + cs * m.d;
  const float dx = m.tx - origin.x, dy = m.ty - origin.y;
  out.tx = cs * dx + sn * dy;
  out.ty = -sn * dx + cs * dy;
  return out;
}

Affine2D IntoFrame(const Affine2D& m, Vec2 origin, float degrees) {
  const float r = degrees * kDegToRad;
  return IntoFrame(m, origin, std::cos(r), std::sin(r));
}

// The engine's own components on a collider's object (the transform, bodies, colliders,
// joints) have no contact callbacks: calling them is skipped. Their exact types only, so a
// class made from one of them still hears its contacts.
bool HearsNoContacts(const Component& c) {
  const std::type_info* t = &typeid(c);
  return t == &typeid(Transform) || t == &typeid(Rigidbody2D) || t == &typeid(BoxCollider2D) ||
         t == &typeid(CircleCollider2D) || t == &typeid(PolygonCollider2D) || t == &typeid(EdgeCollider2D) ||
         t == &typeid(HingeJoint2D);
}

// Whether a transform's local matrix is its position, rotation and scale (a rect transform
// adds its anchoring).
bool IsPlain(const Transform* t) { return typeid(*t) == typeid(Transform); }

Affine2D PlainLocalMatrix(const Transform* t) {
  return Affine2D::FromTRS(t->localPosition(), t->localRotation(), t->localScale());
}

// The newest pose stamp of a transform and its ancestors; the most when one is not plain
// (a rect transform's anchoring moves it without a stamp).
uint64_t NewestPoseStampUp(const Transform* t) {
  uint64_t newest = 0;
  for (; t != nullptr; t = t->parent()) {
    if (!IsPlain(t)) return UINT64_MAX;
    newest = std::max(newest, t->poseStamp());
  }
  return newest;
}

int DepthOf(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) ++d;
  return d;
}

bool UserDynamic(const PhysicsBody* pb) { return pb != nullptr && pb->userDynamic; }

bool UserStatic(const PhysicsBody* pb) { return pb == nullptr || pb->userStatic; }

// Box2D refuses slivers: weld points closer than its slop, keep a hull with real area.
// (Buffers kept between calls: reshaping runs for every moving bone shape, every step.)
bool ValidPolygon(std::vector<Vec2>& pts) {
  static std::vector<Vec2> welded, hull;
  welded.clear();
  for (const Vec2& p : pts) {
    bool unique = true;
    for (const Vec2& q : welded) {
      if ((p - q).SqrMagnitude() < b2_linearSlop * b2_linearSlop) {
        unique = false;
        break;
      }
    }
    if (unique) welded.push_back(p);
  }
  if (welded.size() < 3) return false;
  ConvexDecomposition::ConvexHullInto(welded, hull);
  if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  if (ConvexDecomposition::SignedArea(hull) < 1e-5f) return false;
  pts.swap(hull);
  return true;
}

using PieceCheck = ColliderFixtures::PieceCheck;

bool SameShapeOfMatrix(const PieceCheck& check, const Affine2D& m) {
  return check.valid && check.mirrors == (m.a * m.d - m.b * m.c < 0) && Near(check.gram[0], m.a * m.a + m.b * m.b) &&
         Near(check.gram[1], m.c * m.c + m.d * m.d) && Near(check.gram[2], m.a * m.c + m.b * m.d);
}

// A polygon piece under a matrix, checked (ValidPolygon) into `pts`; `check` learns which
// corners it kept, or that it was refused.
bool CheckedPiece(const std::vector<Vec2>& piece, const Affine2D& m, std::vector<Vec2>& pts, PieceCheck& check) {
  static std::vector<Vec2> transformed;
  ConvexDecomposition::TransformedInto(piece, m, transformed);
  pts = transformed;
  check.valid = false;
  if (!ValidPolygon(pts)) return false;
  check.kept.clear();
  for (const Vec2& p : pts) {
    // The polygon's corners are copies of the transformed ones: found again exactly.
    const auto at = std::find(transformed.begin(), transformed.end(), p);
    if (at == transformed.end() || transformed.size() > 255) return true;  // (not remembered)
    check.kept.push_back(static_cast<uint8_t>(at - transformed.begin()));
  }
  check.valid = true;
  check.gram[0] = m.a * m.a + m.b * m.b;
  check.gram[1] = m.c * m.c + m.d * m.d;
  check.gram[2] = m.a * m.c + m.b * m.d;
  check.mirrors = m.a * m.d - m.b * m.c < 0;
  return true;
}

// The piece's polygon under a matrix: the remembered corners when the matrix only turns and
// moves it against the one it was checked under, else checked afresh.
bool PiecePolygon(const std::vector<Vec2>& piece, const Affine2D& m, std::vector<Vec2>& pts, PieceCheck& check,
                  bool& reused) {
  reused = SameShapeOfMatrix(check, m);
  if (!reused) return CheckedPiece(piece, m, pts, check);
  // The kept corners count in the transformed order, which a mirroring matrix reverses.
  pts.clear();
  const size_t last = piece.size() - 1;
  for (uint8_t i : check.kept) pts.push_back(m.Apply(piece[check.mirrors ? last - i : i]));
  return true;
}

// The corners of a checked polygon piece, turned and moved, go into the shape as they stand
// with each edge's outward normal and the area's centre: what b2PolygonShape::Set would make
// of them, up to which corner comes first. False (the shape untouched) unless they make a
// strictly convex counter-clockwise polygon, as a piece whose outline came back in another
// order (mirrored) does not.
bool WriteMovedPolygon(b2PolygonShape& poly, const b2Vec2* corners, int count) {
  if (count < 3) return false;
  for (int i = 0; i < count; ++i) {
    const b2Vec2 e1 = corners[i + 1 < count ? i + 1 : 0] - corners[i];
    const b2Vec2 e2 = corners[i + 2 < count ? i + 2 : i + 2 - count] - corners[i + 1 < count ? i + 1 : 0];
    if (!(b2Cross(e1, e2) > 0)) return false;
  }
  // Area-weighted centre of the fan of triangles from the first corner (taken relative to
  // it, so far from the origin nothing is lost).
  const b2Vec2 o = corners[0];
  float area = 0;
  b2Vec2 sum(0, 0);
  for (int i = 1; i + 1 < count; ++i) {
    const b2Vec2 e1 = corners[i] - o, e2 = corners[i + 1] - o;
    const float a = 0.5f * b2Cross(e1, e2);
    area += a;
    sum += a * (1.0f / 3.0f) * (e1 + e2);
  }
  poly.m_count = count;
  for (int i = 0; i < count; ++i) {
    poly.m_vertices[i] = corners[i];
    const b2Vec2 edge = corners[i + 1 < count ? i + 1 : 0] - corners[i];
    b2Vec2 n(edge.y, -edge.x);
    n.Normalize();
    poly.m_normals[i] = n;
  }
  poly.m_centroid = o + (1.0f / area) * sum;
  return true;
}

}  // namespace

PhysicsWorld* PhysicsWorld::Get() { return g_world.get(); }

const std::vector<ColliderShape>& PhysicsWorld::ShapesOf(const Collider2D* c) {
  ColliderFixtures& f = *c->fixtures_;
  if (!f.shapesKnown) {
    f.shapes = c->LocalShapes();
    f.shapesKnown = true;
    f.pieceChecks.clear();
    size_t polygons = 0;
    for (const ColliderShape& s : f.shapes) polygons += s.kind == ColliderShape::Kind::Polygon ? 1 : 0;
    f.pieceChecks.resize(polygons);
  }
  return f.shapes;
}

void PhysicsWorld::Start() {
  if (!g_world) g_world = std::make_unique<PhysicsWorld>();
}

void PhysicsWorld::Stop() { g_world.reset(); }

PhysicsWorld::PhysicsWorld() : world_(ToB2(PhysicsSettings::Get().gravity)) {
  world_.SetContactListener(this);
  world_.SetContactFilter(this);
  world_.SetDestructionListener(this);
  world_.SetAllowSleeping(true);
  world_.SetContinuousPhysics(true);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive the world here (shutdown order): leave them pointing at nothing.
  for (auto& pb : bodies_) {
    if (pb != nullptr && pb->rigidbody != nullptr) pb->rigidbody->body_ = nullptr;
  }
  for (const Attached& a : colliders_) {
    Collider2D* c = a.collider;
    if (c == nullptr || !c->fixtures_) continue;
    c->fixtures_->slot = ColliderFixtures::kNoSlot;
    c->fixtures_->pairKeys.clear();
    c->fixtures_->body = nullptr;
    c->fixtures_->ownStatic = nullptr;
    c->fixtures_->fixtures.clear();
    c->fixtures_->built = false;
    c->fixtures_->dirty = true;
  }
  for (auto& j : joints_) {
    if (j->owner != nullptr) j->owner->joint_ = nullptr;
  }
  world_.SetContactListener(nullptr);
  world_.SetDestructionListener(nullptr);
}

void PhysicsWorld::SetGravity(Vec2 g) { world_.SetGravity(ToB2(g)); }

// ---- bodies ----

PhysicsBody* PhysicsWorld::NewBody(GameObject* owner, Rigidbody2D* rb, b2BodyType type) {
  auto pb = std::make_unique<PhysicsBody>();
  Transform* t = owner->transform();
  const Vec2 pos = t->position();
  const float rot = t->rotation();
  b2BodyDef def;
  def.type = type;
  def.position = ToB2(pos);
  def.angle = rot * kDegToRad;
  def.userData.pointer = reinterpret_cast<uintptr_t>(pb.get());
  pb->body = world_.CreateBody(&def);
  pb->owner = owner;
  pb->rigidbody = rb;
  pb->syncedPosition = pos;
  pb->syncedRotation = rot;
  pb->slot = bodies_.size();
  PhysicsBody* raw = pb.get();
  bodies_.push_back(std::move(pb));
  return raw;
}

void PhysicsWorld::DeleteBody(PhysicsBody* pb) {
  if (pb == nullptr) return;
  world_.DestroyBody(pb->body);  // joints say goodbye, contacts end
  moved_.clear();
  if (pb->teleportedRound == teleportRound_) teleported_.erase(std::remove(teleported_.begin(), teleported_.end(), pb), teleported_.end());
  stepped_.erase(std::remove(stepped_.begin(), stepped_.end(), pb), stepped_.end());
  sleepers_.erase(std::remove(sleepers_.begin(), sleepers_.end(), pb), sleepers_.end());
  // A hole, closed by the next step: a death removes dozens of bodies from a list of thousands.
  if (pb->slot < bodies_.size() && bodies_[pb->slot].get() == pb) {
    bodies_[pb->slot].reset();
    ++bodyHoles_;
  }
}

void PhysicsWorld::CloseListHoles() {
  if (bodyHoles_ != 0) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot = i;
    bodyHoles_ = 0;
  }
  if (colliderHoles_ != 0) {
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), [](const Attached& a) { return a.collider == nullptr; }),
                     colliders_.end());
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i].fixtures->slot = i;
    colliderHoles_ = 0;
    for (auto& pb : bodies_) {
      if (pb != nullptr) pb->ownCheckKnown = false;  // the slots they keep moved
    }
  }
}

[[gnu::always_inline]] inline void PhysicsWorld::MarkTeleported(PhysicsBody* pb) {
  if (pb->teleportedRound == teleportRound_) return;
  pb->teleportedRound = teleportRound_;
  teleported_.push_back(pb);
  if (pb->ownCheckKnown) {
    // (A layer kept there is one the set holds as a bit.)
    if (pb->ownSlot != PhysicsBody::kNoOwnSlot) movedLayers_.bits |= 1u << pb->ownLayer;
    return;
  }
  for (const ColliderFixtures* f : pb->fixtureSets) movedLayers_.Add(f->layer);
}

void PhysicsWorld::AddRigidbody(Rigidbody2D* rb, bool adoptAttachedBelow) {
  if (rb->body_ != nullptr) return;
  GameObject* owner = rb->gameObject();
  if (rigidbodyByObject_.count(owner) != 0) {
    Log::Warning(Log::Line("'", owner->name, "' has more than one Rigidbody2D; only the first one is simulated"));
    return;
  }
  PhysicsBody* pb = NewBody(owner, rb, b2_dynamicBody);
  rb->body_ = pb;
  rigidbodyByObject_[owner] = pb;
  ++bodiesVersion_;
  ApplyBodySettings(pb);
  b2Body* b = pb->body;
  if (b->GetType() != b2_staticBody) {
    b->SetLinearVelocity(ToB2(rb->velocity_));
    b->SetAngularVelocity(rb->angularVelocity_ * kDegToRad);
  }
  if (b->GetType() == b2_dynamicBody && !pb->internallyDynamic) {
    if (rb->pendingForce_ != Vec2{}) b->ApplyForceToCenter(ToB2(rb->pendingForce_), true);
    if (rb->pendingImpulse_ != Vec2{}) b->ApplyLinearImpulseToCenter(ToB2(rb->pendingImpulse_), true);
    if (rb->pendingTorque_ != 0) b->ApplyTorque(rb->pendingTorque_, true);
    if (rb->pendingAngularImpulse_ != 0) b->ApplyAngularImpulse(rb->pendingAngularImpulse_, true);
  }
  rb->pendingForce_ = rb->pendingImpulse_ = {};
  rb->pendingTorque_ = rb->pendingAngularImpulse_ = 0;
  // Colliders below it that now belong to it move over.
  if (adoptAttachedBelow) {
    for (Collider2D* c : owner->GetComponentsInChildren<Collider2D>(true)) {
      if (!c->fixtures_ || c->fixtures_->body == nullptr) continue;
      if (FindRigidbodyFor(c) == pb && c->fixtures_->body != pb) AttachTo(c, pb);
    }
  }
  SetBodyEnabled(rb, rb->simulated_ && rb->isActiveAndEnabled());
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D* rb) {
  PhysicsBody* pb = rb->body_;
  if (pb == nullptr) return;
  rigidbodyByObject_.erase(pb->owner);
  ++bodiesVersion_;
  std::vector<Collider2D*> orphans = pb->colliders;
  for (Collider2D* c : orphans) ReleaseFromBody(c);
  DeleteBody(pb);
  rb->body_ = nullptr;
  // The colliders carry on with the next body up, or as static colliders.
  for (Collider2D* c : orphans) {
    PhysicsBody* next = FindRigidbodyFor(c);
    AttachTo(c, next != nullptr ? next : OwnStaticFor(c));
  }
}

void PhysicsWorld::SetBodyEnabled(Rigidbody2D* rb, bool enabled) {
  if (rb->body_ == nullptr) return;
  b2Body* b = rb->body_->body;
  if (b->IsEnabled() == enabled) return;
  b->SetEnabled(enabled);
}

void PhysicsWorld::ApplyBodySettings(PhysicsBody* pb) {
  Rigidbody2D* rb = pb->rigidbody;
  b2Body* b = pb->body;
  bool anyFixture = false;
  bool allSensors = true;
  for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    anyFixture = true;
    if (!f->IsSensor()) allSensors = false;
  }
  // Box2D only pairs shapes when one body is dynamic. A body that must not move but carries
  // nothing but triggers runs as a very heavy dynamic body without gravity instead, so its
  // triggers meet kinematic and static shapes too; it never pushes anything.
  const RigidbodyType2D type = rb != nullptr ? rb->bodyType_ : RigidbodyType2D::Static;
  pb->userDynamic = type == RigidbodyType2D::Dynamic;
  pb->userStatic = type == RigidbodyType2D::Static;
  const bool heavy = type != RigidbodyType2D::Dynamic && anyFixture && allSensors;
  b2BodyType want = b2_dynamicBody;
  if (!heavy) {
    switch (type) {
      case RigidbodyType2D::Dynamic: want = b2_dynamicBody; break;
      case RigidbodyType2D::Kinematic: want = b2_kinematicBody; break;
      case RigidbodyType2D::Static: want = b2_staticBody; break;
    }
  }
  const bool typeChanged = b->GetType() != want || pb->internallyDynamic != heavy;
  if (b->GetType() != want) b->SetType(want);
  pb->internallyDynamic = heavy;
  const bool fixed = rb != nullptr ? rb->freezeRotation() : true;
  b->SetFixedRotation(heavy && type == RigidbodyType2D::Static ? true : fixed);
  b->SetBullet(false);
  b->SetGravityScale(heavy || rb == nullptr ? 0.0f : rb->gravityScale_);
  b->SetLinearDamping(heavy || rb == nullptr ? 0.0f : rb->drag_);
  b->SetAngularDamping(heavy || rb == nullptr ? 0.0f : rb->angularDrag_);
  // A heavy one sleeps too once it rests (a corpse's hit boxes lying on the field): moving it,
  // reshaping it, or a body that may touch it placed or moved by code wakes it.
  b->SetSleepingAllowed(rb == nullptr || rb->sleepingAllowed_);
  if (want == b2_dynamicBody) ApplyMass(pb);
  if (typeChanged && want != b2_staticBody && type != RigidbodyType2D::Dynamic) {
    const bool kinematic = type == RigidbodyType2D::Kinematic;
    b->SetLinearVelocity(kinematic ? ToB2(rb->velocity_) : b2Vec2(0, 0));
    b->SetAngularVelocity(kinematic ? rb->angularVelocity_ * kDegToRad : 0.0f);
  }
  if (typeChanged) {
    // Pairs are filtered by what the bodies are: look at every pair of this body again.
    for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
  }
}

void PhysicsWorld::ApplyMass(PhysicsBody* pb) {
  Rigidbody2D* rb = pb->rigidbody;
  b2Body* b = pb->body;
  if (pb->internallyDynamic) {
    b2MassData md;
    md.mass = kKinematicMass;
    md.center.SetZero();
    md.I = kKinematicMass;
    b->SetMassData(&md);
    return;
  }
  if (rb == nullptr) return;
  if (rb->useAutoMass_) {
    b->ResetMassData();
    return;
  }
  float m0 = 0, i0 = 0;
  b2Vec2 c0(0, 0);
  for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    m0 += md.mass;
    c0 += md.mass * md.center;
    i0 += md.I;
  }
  b2MassData md;
  md.mass = rb->mass_;
  if (m0 > 0) {
    md.center = (1.0f / m0) * c0;
    md.I = i0 * (rb->mass_ / m0);
  } else {
    md.center.SetZero();
    md.I = 0;
  }
  b->SetMassData(&md);
}

// (Inlined: the body sync calls it for every bone that moved.)
[[gnu::always_inline]] inline void PhysicsWorld::PutBody(PhysicsBody* pb, Vec2 position, float degrees) {
  b2Body* b = pb->body;
  b->SetTransform(ToB2(position), degrees * kDegToRad);
  // Waking every moved bone would make it an island of its own each step; sleeping bodies
  // a moved non-dynamic one may now touch are woken before the step instead.
  if (b->GetType() == b2_dynamicBody) {
    b->SetAwake(true);
  } else {
    MarkTeleported(pb);
  }
}

void PhysicsWorld::TeleportBody(PhysicsBody* pb, Vec2 position, float degrees) {
  PutBody(pb, position, degrees);
  Transform* t = pb->owner->transform();
  t->SetPositionAndRotation(position, degrees);
  pb->syncedPosition = t->position();
  pb->syncedRotation = t->rotation();
}

// ---- colliders ----

PhysicsBody* PhysicsWorld::FindRigidbodyFor(const Collider2D* c) const {
  for (const Transform* t = c->transform(); t != nullptr; t = t->parent()) {
    auto it = rigidbodyByObject_.find(t->gameObject());
    if (it != rigidbodyByObject_.end()) return it->second;
  }
  return nullptr;
}

PhysicsBody* PhysicsWorld::OwnStaticFor(Collider2D* c) {
  ColliderFixtures& f = *c->fixtures_;
  if (f.ownStatic == nullptr) f.ownStatic = NewBody(c->gameObject(), nullptr, b2_staticBody);
  return f.ownStatic;
}

void PhysicsWorld::AttachCollider(Collider2D* c) {
  if (!c->fixtures_) c->fixtures_ = std::make_unique<ColliderFixtures>();
  ColliderFixtures& f = *c->fixtures_;
  if (f.body != nullptr) return;
  if (f.slot == ColliderFixtures::kNoSlot) {
    f.slot = colliders_.size();
    colliders_.push_back({c, &f});
  }
  f.layer = c->gameObject()->layer;
  // Things made in a creation batch wake together, a collider before the body that comes
  // after it on the same object: that body is made first, so the collider is built once, on
  // it, not on a body above or a static body of its own only to move at once.
  // The object is waking (its body has not heard OnEnable yet), so nothing below it is
  // simulated yet and there is nothing for the body to take over.
  Rigidbody2D* own = c->GetComponent<Rigidbody2D>();
  if (own != nullptr && own->body_ == nullptr && own->isActiveAndEnabled()) {
    AddRigidbody(own, false);
    if (f.body != nullptr) return;  // the new body took it
  }
  PhysicsBody* target = FindRigidbodyFor(c);
  AttachTo(c, target != nullptr ? target : OwnStaticFor(c));
}

void PhysicsWorld::AttachTo(Collider2D* c, PhysicsBody* target) {
  ColliderFixtures& f = *c->fixtures_;
  if (f.body != nullptr) ReleaseFromBody(c);
  if (f.ownStatic != nullptr && f.ownStatic != target) {
    PhysicsBody* own = f.ownStatic;
    f.ownStatic = nullptr;
    DeleteBody(own);
  }
  f.body = target;
  f.onOwner = target->owner == c->gameObject();
  target->ownCheckKnown = false;
  movedLayers_.Add(f.layer);
  target->colliders.push_back(c);
  target->fixtureSets.push_back(&f);
  BuildFixtures(c, RelativeMatrix(c, *target));
}

void PhysicsWorld::ReleaseFromBody(Collider2D* c, bool bodyGoesToo) {
  ColliderFixtures& f = *c->fixtures_;
  PhysicsBody* pb = f.body;
  if (pb == nullptr) return;
  DestroyFixtures(c);
  auto& list = pb->colliders;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  auto& sets = pb->fixtureSets;
  sets.erase(std::remove(sets.begin(), sets.end(), &f), sets.end());
  pb->ownCheckKnown = false;
  f.body = nullptr;
  if (!bodyGoesToo) BodyShapesChanged(pb);
}

void PhysicsWorld::DetachCollider(Collider2D* c) {
  if (!c->fixtures_) return;
  ColliderFixtures& f = *c->fixtures_;
  // A body that is itself going away (its object is destroyed, or it is the collider's own
  // static body) is not set up again for the shapes it keeps: a death removes dozens.
  const PhysicsBody* pb = f.body;
  const bool bodyGoesToo = pb != nullptr && (pb == f.ownStatic || (pb->rigidbody != nullptr && pb->owner->isPendingDestroy()));
  ReleaseFromBody(c, bodyGoesToo);
  if (f.ownStatic != nullptr) {
    PhysicsBody* own = f.ownStatic;
    f.ownStatic = nullptr;
    DeleteBody(own);
  }
  if (f.slot != ColliderFixtures::kNoSlot) {
    colliders_[f.slot] = {nullptr, nullptr};
    f.slot = ColliderFixtures::kNoSlot;
    ++colliderHoles_;
  }
}

void PhysicsWorld::ForgetCollider(Collider2D* c, bool deliverExits) {
  const uint32_t serial = c->serial();
  // Exits for what it touched go to the survivors now, while both colliders still exist, in
  // the order of the pairs' keys.
  std::vector<PendingEvent> exits;
  if (c->fixtures_ && !c->fixtures_->pairKeys.empty()) {
    std::vector<uint64_t> keys = c->fixtures_->pairKeys;
    std::sort(keys.begin(), keys.end());
    for (uint64_t key : keys) {
      auto it = pairs_.find(key);
      if (it == pairs_.end()) continue;
      ContactPair& p = it->second;
      if (p.reported && deliverExits && Engine::InFrame()) {
        PendingEvent e;
        e.a = p.a;
        e.b = p.b;
        e.phase = Phase::Exit;
        e.trigger = p.trigger;
        exits.push_back(std::move(e));
      }
      ErasePair(it);
    }
  }
  for (const PendingEvent& e : exits) {
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (a == nullptr || b == nullptr) continue;
    Collider2D* survivor = a == c ? b : a;
    if (survivor->isPendingDestroy() || survivor->gameObject()->isPendingDestroy()) continue;
    DeliverSide(survivor, c, Phase::Exit, e.trigger, {}, {});
  }
  if (c->fixtures_) c->fixtures_->ForgetIgnored(serial, PhysicsSettings::Get().ignoredGeneration);
}

// A body whose fixtures changed shape in place: the broad phase sees the new boxes, a
// dynamic body wakes with its new mass, and a non-dynamic one is handled as teleported.
void PhysicsWorld::RefreshReshapedBody(PhysicsBody* pb) {
  b2Body* b = pb->body;
  b->SetTransform(b->GetPosition(), b->GetAngle());
  if (b->GetType() == b2_dynamicBody) {
    b->SetAwake(true);
    if (pb->rigidbody != nullptr) ApplyMass(pb);
  } else {
    MarkTeleported(pb);
  }
}

void PhysicsWorld::ColliderChanged(Collider2D* c, bool geometryOnly) {
  if (c->fixtures_) c->fixtures_->shapesKnown = false;
  if (!c->fixtures_ || c->fixtures_->body == nullptr) return;
  PhysicsBody* pb = c->fixtures_->body;
  const Affine2D rel = RelativeMatrix(c, *pb);
  // A new size or outline with the same pieces keeps the fixtures and their contacts.
  if (geometryOnly && !c->fixtures_->dirty && ReshapeInPlace(c, rel)) {
    RefreshReshapedBody(pb);
    return;
  }
  BuildFixtures(c, rel);
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
  ColliderFixtures& f = *c->fixtures_;
  if (f.body != nullptr) {
    for (b2Fixture* fx : f.fixtures) f.body->body->DestroyFixture(fx);
  }
  f.fixtures.clear();
  f.built = false;
}

Affine2D PhysicsWorld::RelativeMatrix(const Collider2D* c, const PhysicsBody& pb) const {
  const Transform* bodyT = pb.owner->transform();
  const Affine2D bodyWorld = bodyT->LocalToWorld();
  const Affine2D colliderWorld = c->gameObject() == pb.owner ? bodyWorld : c->transform()->LocalToWorld();
  return IntoFrame(colliderWorld, bodyWorld.Translation(), bodyT->rotation());
}

void PhysicsWorld::BuildFixtures(Collider2D* c, const Affine2D& relative) {
  ColliderFixtures& f = *c->fixtures_;
  DestroyFixtures(c);
  f.relative = relative;
  f.dirty = false;
  f.built = true;
  PhysicsBody* pb = f.body;
  if (pb == nullptr) return;
  pb->ownCheckKnown = false;
  b2FixtureDef def;
  def.density = c->density_;
  def.friction = c->material_.friction;
  def.restitution = c->material_.bounciness;
  def.isSensor = c->isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  const float sx = std::sqrt(relative.a * relative.a + relative.b * relative.b);
  const float sy = std::sqrt(relative.c * relative.c + relative.d * relative.d);
  bool skipped = false;
  f.shapesKnown = false;  // read afresh at every build
  size_t piece = 0;
  std::vector<Vec2> pts;
  for (const ColliderShape& s : ShapesOf(c)) {
    switch (s.kind) {
      case ColliderShape::Kind::Polygon: {
        if (!CheckedPiece(s.points, relative, pts, f.pieceChecks[piece++])) {
          skipped = true;
          break;
        }
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < pts.size(); ++i) v[i] = ToB2(pts[i]);
        b2PolygonShape poly;
        poly.Set(v, static_cast<int32>(pts.size()));
        f.pieceChecks[piece - 1].direct = static_cast<size_t>(poly.m_count) == pts.size();
        def.shape = &poly;
        f.fixtures.push_back(pb->body->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Circle: {
        const float r = s.radius * std::max(sx, sy);
        if (!(r > b2_linearSlop)) {
          skipped = true;
          break;
        }
        b2CircleShape circle;
        circle.m_p = ToB2(relative.Apply(s.center));
        circle.m_radius = r;
        def.shape = &circle;
        f.fixtures.push_back(pb->body->CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Edges: {
        for (size_t i = 0; i + 1 < s.points.size(); ++i) {
          const Vec2 p1 = relative.Apply(s.points[i]);
          const Vec2 p2 = relative.Apply(s.points[i + 1]);
          if ((p2 - p1).SqrMagnitude() < b2_linearSlop * b2_linearSlop) continue;
          b2EdgeShape edge;
          edge.SetTwoSided(ToB2(p1), ToB2(p2));
          def.shape = &edge;
          f.fixtures.push_back(pb->body->CreateFixture(&def));
        }
        break;
      }
    }
  }
  if (skipped) {
    Log::Warning(Log::Line("Collider on '", c->gameObject()->name,
                           "' has a shape too small or flat to simulate; that shape is left out"));
  }
  BodyShapesChanged(pb);
}

void PhysicsWorld::BodyShapesChanged(PhysicsBody* pb) { ApplyBodySettings(pb); }

void PhysicsWorld::RefilterAll() {
  for (b2Body* b = world_.GetBodyList(); b != nullptr; b = b->GetNext()) {
    for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
  }
}

void PhysicsWorld::RefilterPair(const Collider2D* a, const Collider2D* b, bool ignored) {
  if (a == nullptr || b == nullptr || a->fixtures_->fixtures.empty() || b->fixtures_->fixtures.empty()) return;
  if (ignored) {
    // New pairs ask the filter anyway; only a contact that already exists must be dropped.
    // (Touching proxies for nothing would make the next step look at them all again.)
    bool existing = false;
    for (b2Fixture* fa : a->fixtures_->fixtures) {
      for (b2ContactEdge* e = fa->GetBody()->GetContactList(); e != nullptr && !existing; e = e->next) {
        b2Fixture* x = e->contact->GetFixtureA();
        b2Fixture* y = e->contact->GetFixtureB();
        b2Fixture* other = x == fa ? y : (y == fa ? x : nullptr);
        if (other != nullptr && ColliderOf(other) == b) existing = true;
      }
    }
    if (!existing) return;
  }
  for (b2Fixture* f : a->fixtures_->fixtures) f->Refilter();
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (a == nullptr || b == nullptr || a == b) return a != b;
  // Most pairs the broad phase offers are told apart by what Box2D's bodies already say,
  // before our records are opened (a Box2D static body is one asked to be static, and a
  // non-dynamic one was not asked to be dynamic): two static shapes, or two solid shapes
  // neither of which can be pushed (one skeleton's bones against another's).
  const b2BodyType ta = fa->GetBody()->GetType(), tb = fb->GetBody()->GetType();
  if (ta == b2_staticBody && tb == b2_staticBody) return false;
  if (ta != b2_dynamicBody && tb != b2_dynamicBody && !fa->IsSensor() && !fb->IsSensor()) return false;
  const PhysicsSettings& s = PhysicsSettings::Get();
  if (!s.LayersMeet(a->fixtures_->layer, b->fixtures_->layer)) return false;
  if (a->fixtures_->Ignores(b->serial(), s.ignoredGeneration)) return false;
  // Two static shapes never meet; solid shapes of two bodies that cannot push each other
  // need no contact at all. Triggers meet anything with a moving body on either side.
  const PhysicsBody* pa = a->fixtures_->body;
  const PhysicsBody* pbB = b->fixtures_->body;
  if (UserStatic(pa) && UserStatic(pbB)) return false;
  if (!fa->IsSensor() && !fb->IsSensor() && !UserDynamic(pa) && !UserDynamic(pbB)) return false;
  return true;
}

// ---- joints ----

b2Body* PhysicsWorld::GroundBody() {
  if (ground_ == nullptr) {
    b2BodyDef def;
    ground_ = world_.CreateBody(&def);
  }
  return ground_;
}

void PhysicsWorld::RequestJoint(HingeJoint2D* j) {
  if (std::find(pendingJoints_.begin(), pendingJoints_.end(), j) == pendingJoints_.end()) pendingJoints_.push_back(j);
}

void PhysicsWorld::DropJoint(HingeJoint2D* j) {
  pendingJoints_.erase(std::remove(pendingJoints_.begin(), pendingJoints_.end(), j), pendingJoints_.end());
  PhysicsJoint* pj = j->joint_;
  if (pj == nullptr) return;
  j->joint_ = nullptr;
  world_.DestroyJoint(pj->joint);
  ForgetJoint(pj);
}

// Out of the list in one move (its order means nothing): a death drops a few dozen joints
// from a list of hundreds.
void PhysicsWorld::ForgetJoint(PhysicsJoint* pj) {
  const size_t at = pj->slot;
  if (at >= joints_.size() || joints_[at].get() != pj) return;
  if (at + 1 != joints_.size()) {
    joints_[at] = std::move(joints_.back());
    joints_[at]->slot = at;
  }
  joints_.pop_back();
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  auto* pj = reinterpret_cast<PhysicsJoint*>(joint->GetUserData().pointer);
  if (pj == nullptr) return;
  if (pj->owner != nullptr) {
    pj->owner->joint_ = nullptr;
    pj->owner->broken_ = true;
  }
  ForgetJoint(pj);
}

void PhysicsWorld::UpdateJointLimits(HingeJoint2D* j) {
  if (j->joint_ == nullptr) return;
  b2RevoluteJoint* rj = j->joint_->joint;
  float lo = j->limits_.min * kDegToRad, hi = j->limits_.max * kDegToRad;
  if (lo > hi) std::swap(lo, hi);
  rj->SetLimits(lo, hi);
  rj->EnableLimit(j->useLimits_);
  rj->EnableMotor(j->useMotor_);
  rj->SetMotorSpeed(j->motor_.motorSpeed * kDegToRad);
  rj->SetMaxMotorTorque(j->motor_.maxMotorTorque);
  rj->GetBodyA()->SetAwake(true);
  rj->GetBodyB()->SetAwake(true);
}

bool PhysicsWorld::TryBuildJoint(HingeJoint2D* j) {
  if (j->broken_ || !j->wanted_) return true;  // nothing more to do
  Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
  if (own == nullptr) {
    if (!j->warnedNoBody_) {
      Log::Warning(Log::Line("HingeJoint2D on '", j->gameObject()->name, "' waits for a Rigidbody2D on the same object"));
      j->warnedNoBody_ = true;
    }
    return false;
  }
  Rigidbody2D* other = j->connectedBody_.Get();
  if (j->hadConnectedBody_ && other == nullptr) {
    j->broken_ = true;  // the body it was to join is gone
    return true;
  }
  if (own->body_ == nullptr || (other != nullptr && other->body_ == nullptr)) return false;
  if (other == own) {
    Log::Error(Log::Line("HingeJoint2D on '", j->gameObject()->name, "' is connected to its own body"));
    return true;
  }
  if (j->joint_ != nullptr) {
    PhysicsJoint* pj = j->joint_;
    j->joint_ = nullptr;
    world_.DestroyJoint(pj->joint);
    ForgetJoint(pj);
  }
  b2Body* bodyB = own->body_->body;
  b2Body* bodyA = other != nullptr ? other->body_->body : GroundBody();
  const Vec2 worldAnchor = j->transform()->TransformPoint(j->anchor_);
  if (j->autoConfigure_) {
    j->connectedAnchor_ = other != nullptr ? other->transform()->InverseTransformPoint(worldAnchor) : worldAnchor;
  }
  const Vec2 worldConnected = other != nullptr ? other->transform()->TransformPoint(j->connectedAnchor_) : j->connectedAnchor_;
  auto pj = std::make_unique<PhysicsJoint>();
  pj->owner = j;
  b2RevoluteJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.localAnchorA = bodyA->GetLocalPoint(ToB2(worldConnected));
  def.localAnchorB = bodyB->GetLocalPoint(ToB2(worldAnchor));
  def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
  float lo = j->limits_.min * kDegToRad, hi = j->limits_.max * kDegToRad;
  if (lo > hi) std::swap(lo, hi);
  def.enableLimit = j->useLimits_;
  def.lowerAngle = lo;
  def.upperAngle = hi;
  def.enableMotor = j->useMotor_;
  def.motorSpeed = j->motor_.motorSpeed * kDegToRad;
  def.maxMotorTorque = j->motor_.maxMotorTorque;
  def.collideConnected = j->enableCollision_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(pj.get());
  pj->joint = static_cast<b2RevoluteJoint*>(world_.CreateJoint(&def));
  j->referenceAngle_ = def.referenceAngle * kRadToDeg;
  j->joint_ = pj.get();
  pj->slot = joints_.size();
  joints_.push_back(std::move(pj));
  return true;
}

void PhysicsWorld::BuildPendingJoints() {
  if (pendingJoints_.empty()) return;
  std::vector<HingeJoint2D*> waiting;
  std::vector<HingeJoint2D*> todo;
  todo.swap(pendingJoints_);
  for (HingeJoint2D* j : todo) {
    if (!TryBuildJoint(j)) waiting.push_back(j);
  }
  for (HingeJoint2D* j : pendingJoints_) waiting.push_back(j);
  pendingJoints_ = std::move(waiting);
}

// ---- contacts ----

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
  if (a == nullptr || b == nullptr) return false;
  auto it = pairs_.find(PhysicsSettings::PairKey(a->serial(), b->serial()));
  return it != pairs_.end() && it->second.reported;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (ca == nullptr || cb == nullptr) return;
  const uint64_t key = PhysicsSettings::PairKey(ca->serial(), cb->serial());
  ContactPair& pair = pairs_[key];
  if (pair.a == nullptr) {
    pair.a = ca->serial() < cb->serial() ? ca : cb;
    pair.b = pair.a == ca ? cb : ca;
    AddPair(key, pair);
  }
  const bool fresh = pair.contacts.empty();
  pair.contacts.push_back(contact);
  if (fresh) {
    pair.began = true;
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    CaptureBegin(pair, contact);
  }
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  if (ca == nullptr || cb == nullptr) return;
  auto it = pairs_.find(PhysicsSettings::PairKey(ca->serial(), cb->serial()));
  if (it == pairs_.end()) return;
  auto& list = it->second.contacts;
  list.erase(std::remove(list.begin(), list.end(), contact), list.end());
}

void PhysicsWorld::AddPair(uint64_t key, ContactPair& pair) {
  pair.a->fixtures_->pairKeys.push_back(key);
  pair.b->fixtures_->pairKeys.push_back(key);
}

std::map<uint64_t, PhysicsWorld::ContactPair>::iterator PhysicsWorld::ErasePair(std::map<uint64_t, ContactPair>::iterator it) {
  const uint64_t key = it->first;
  for (Collider2D* c : {it->second.a, it->second.b}) {
    auto& keys = c->fixtures_->pairKeys;
    auto k = std::find(keys.begin(), keys.end(), key);
    if (k != keys.end()) {
      *k = keys.back();
      keys.pop_back();
    }
  }
  return pairs_.erase(it);
}

void PhysicsWorld::CaptureBegin(ContactPair& pair, b2Contact* contact) {
  pair.beginPoints.clear();
  const b2Body* bodyA = pair.a->fixtures_->body->body;
  const b2Body* bodyB = pair.b->fixtures_->body->body;
  pair.beginRelativeVelocity = ToVec2(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
  if (pair.trigger) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  // Box2D's normal points from fixture A to fixture B; ours points towards pair.a.
  const bool aIsFixtureA = ColliderOf(contact->GetFixtureA()) == pair.a;
  const Vec2 n = aIsFixtureA ? -ToVec2(wm.normal) : ToVec2(wm.normal);
  for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
    pair.beginPoints.push_back({ToVec2(wm.points[i]), n, wm.separations[i]});
  }
}

void PhysicsWorld::CurrentPoints(const ContactPair& pair, std::vector<ContactPoint2D>& out) const {
  out.clear();
  if (pair.trigger) return;
  if (pair.contacts.empty()) {
    out = pair.beginPoints;
    return;
  }
  for (b2Contact* contact : pair.contacts) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const bool aIsFixtureA = ColliderOf(contact->GetFixtureA()) == pair.a;
    const Vec2 n = aIsFixtureA ? -ToVec2(wm.normal) : ToVec2(wm.normal);
    for (int i = 0; i < contact->GetManifold()->pointCount; ++i) out.push_back({ToVec2(wm.points[i]), n, wm.separations[i]});
  }
}

Vec2 PhysicsWorld::CurrentRelativeVelocity(const ContactPair& pair) const {
  const ColliderFixtures* fa = pair.a->fixtures_.get();
  const ColliderFixtures* fb = pair.b->fixtures_.get();
  const Vec2 va = fa != nullptr && fa->body != nullptr ? ToVec2(fa->body->body->GetLinearVelocity()) : Vec2{};
  const Vec2 vb = fb != nullptr && fb->body != nullptr ? ToVec2(fb->body->body->GetLinearVelocity()) : Vec2{};
  return vb - va;
}

void PhysicsWorld::DispatchContacts() {
  // The event list is taken out while it is delivered (a callback may step the world again);
  // its entries keep their point buffers from step to step.
  std::vector<PendingEvent> events = std::move(events_);
  size_t count = 0;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    ContactPair& p = it->second;
    const bool touching = !p.contacts.empty() || p.began;
    Phase phase = Phase::Enter;
    bool emit = true;
    if (touching) {
      phase = p.reported ? Phase::Stay : Phase::Enter;
      // Bodies at rest are not told they go on touching (Box2D does not look at their contacts
      // either): a pile of corpses asleep on the floor costs nothing here.
      if (phase == Phase::Stay && !AnyAwake(p)) emit = false;
    } else if (p.reported) {
      phase = Phase::Exit;
    } else {
      emit = false;
    }
    if (emit) {
      if (count == events.size()) events.emplace_back();
      PendingEvent& e = events[count++];
      e.phase = phase;
      e.key = it->first;
      e.heard = AnyoneHears(p.a) || AnyoneHears(p.b);
      e.pointsTaken = e.heard;
      if (touching && !e.heard) {
        e.points.clear();
        e.relativeVelocity = phase == Phase::Enter ? p.beginRelativeVelocity : CurrentRelativeVelocity(p);
      } else if (touching) {
        CurrentPoints(p, e.points);
        e.relativeVelocity = phase == Phase::Enter ? p.beginRelativeVelocity : CurrentRelativeVelocity(p);
      } else {
        e.points.clear();
        e.relativeVelocity = CurrentRelativeVelocity(p);
      }
      p.reported = touching;
      e.a = p.a;
      e.b = p.b;
      e.trigger = p.trigger;
    }
    p.began = false;
    if (p.contacts.empty() && !p.reported) {
      it = ErasePair(it);
    } else {
      ++it;
    }
  }
  const uint64_t callbacksWhenGathered = callbacks_;
  for (size_t i = 0; i < count; ++i) Deliver(events[i], callbacksWhenGathered);
  if (events.capacity() >= events_.capacity()) events_ = std::move(events);
}

bool PhysicsWorld::AnyAwake(const ContactPair& pair) {
  for (const b2Contact* contact : pair.contacts)
    if (contact->GetFixtureA()->GetBody()->IsAwake() || contact->GetFixtureB()->GetBody()->IsAwake()) return true;
  return false;
}

bool PhysicsWorld::AnyoneHears(const Collider2D* c) {
  const GameObject* own = c->gameObject();
  // Pairs touching step after step ask again and again: the answer is kept until either
  // object's components change (or the collider moves to another body).
  ColliderFixtures* f = c->fixtures_.get();
  const bool cacheable = f != nullptr && f->body != nullptr;
  const GameObject* bodyObject = nullptr;
  if (cacheable) {
    bodyObject = f->body->rigidbody != nullptr && f->body->owner != own ? f->body->owner : nullptr;
  } else if (const Rigidbody2D* body = c->attachedRigidbody(); body != nullptr && body->gameObject() != own) {
    bodyObject = body->gameObject();
  }
  if (cacheable && f->hearsBody == f->body && f->hearsAt != 0 && own->componentsStamp() <= f->hearsAt &&
      (bodyObject == nullptr || bodyObject->componentsStamp() <= f->hearsAt))
    return f->hears;
  bool hears = false;
  for (const GameObject* go : {own, bodyObject}) {
    if (hears || go == nullptr || !go->activeInHierarchy()) continue;
    for (const auto& comp : go->components()) {
      if (!HearsNoContacts(*comp)) {
        hears = true;
        break;
      }
    }
  }
  if (cacheable) {
    f->hearsAt = GameObject::ComponentsClock();
    f->hearsBody = f->body;
    f->hears = hears;
  }
  return hears;
}

void PhysicsWorld::Deliver(PendingEvent& e, uint64_t callbacksWhenGathered) {
  // Nobody heard it when it was gathered and no callback has run since to add a listener.
  if (!e.heard && callbacks_ == callbacksWhenGathered) return;
  Collider2D* a = e.a.Get();
  Collider2D* b = e.b.Get();
  if (a == nullptr || b == nullptr) return;
  if (!e.pointsTaken) {
    // A callback gave one of them a listener since: its points now (the step's own still).
    e.pointsTaken = true;
    auto it = pairs_.find(e.key);
    if (e.phase != Phase::Exit && it != pairs_.end()) CurrentPoints(it->second, e.points);
  }
  DeliverSide(a, b, e.phase, e.trigger, e.points, e.relativeVelocity);
  // The first side's callbacks may have destroyed either collider at once.
  a = e.a.Get();
  b = e.b.Get();
  if (a == nullptr || b == nullptr) return;
  for (ContactPoint2D& p : e.points) p.normal = -p.normal;  // seen from b now
  DeliverSide(b, a, e.phase, e.trigger, e.points, -e.relativeVelocity);
}

void PhysicsWorld::DeliverSide(Collider2D* self, Collider2D* other, Phase phase, bool trigger,
                               const std::vector<ContactPoint2D>& points, Vec2 relativeVelocity) {
  GameObject* objects[2] = {self->gameObject(), nullptr};
  Rigidbody2D* ownBody = self->attachedRigidbody();
  if (ownBody != nullptr && ownBody->gameObject() != objects[0]) objects[1] = ownBody->gameObject();
  // Most contacts (parts lying on the ground) have no one to hear them: found out before
  // anything is set up for them.
  if (!AnyoneHears(self)) return;
  // Borrowed scratch: callbacks may deliver contacts of their own (a nested step).
  std::vector<ObjectId> receivers = std::move(receivers_);
  receivers.clear();
  for (GameObject* go : objects) {
    if (go == nullptr || !go->activeInHierarchy()) continue;
    for (const auto& comp : go->components()) {
      if (!HearsNoContacts(*comp)) receivers.push_back(comp->id());
    }
  }
  Collision2D collision;
  collision.contacts = std::move(contactScratch_);
  struct GiveBack {
    PhysicsWorld& world;
    std::vector<ObjectId>& receivers;
    std::vector<ContactPoint2D>& contacts;
    ~GiveBack() {
      if (receivers.capacity() > world.receivers_.capacity()) world.receivers_ = std::move(receivers);
      if (contacts.capacity() > world.contactScratch_.capacity()) world.contactScratch_ = std::move(contacts);
    }
  } giveBack{*this, receivers, collision.contacts};
  if (receivers.empty()) return;
  const Ref<Collider2D> otherRef(other);
  const Ref<Collider2D> selfRef(self);
  if (!trigger) {
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.gameObject = other->gameObject();
    collision.otherCollider = self;
    collision.otherRigidbody = ownBody;
    collision.contacts.assign(points.begin(), points.end());
    collision.relativeVelocity = relativeVelocity;
  } else {
    collision.contacts.clear();
  }
  for (const ObjectId& id : receivers) {
    auto* comp = static_cast<Component*>(ObjectRegistry::Resolve(id));
    if (comp == nullptr) continue;
    Collider2D* o = otherRef.Get();
    if (o == nullptr || selfRef.Get() == nullptr) return;
    ++callbacks_;
    if (trigger) {
      switch (phase) {
        case Phase::Enter: comp->OnTriggerEnter2D(o); break;
        case Phase::Stay: comp->OnTriggerStay2D(o); break;
        case Phase::Exit: comp->OnTriggerExit2D(o); break;
      }
    } else {
      switch (phase) {
        case Phase::Enter: comp->OnCollisionEnter2D(collision); break;
        case Phase::Stay: comp->OnCollisionStay2D(collision); break;
        case Phase::Exit: comp->OnCollisionExit2D(collision); break;
      }
    }
  }
}

// ---- the step ----

namespace {
// A fixture of a body that code moved this step, near a sleeping fixture it may touch.
class MovedNeighbourQuery : public b2QueryCallback {
 public:
  MovedNeighbourQuery(b2ContactFilter& filter, b2Fixture* sleeper, uint64_t round)
      : filter_(filter), sleeper_(sleeper), round_(round) {}
  bool ReportFixture(b2Fixture* f) override {
    const auto* pb = reinterpret_cast<const PhysicsBody*>(f->GetBody()->GetUserData().pointer);
    if (pb != nullptr && pb->teleportedRound == round_ && filter_.ShouldCollide(sleeper_, f)) {
      found = true;
      return false;
    }
    return true;
  }
  bool found = false;

 private:
  b2ContactFilter& filter_;
  b2Fixture* sleeper_;
  uint64_t round_;
};

}  // namespace

bool PhysicsWorld::LayerSet::Meets(int layer) const {
  if (outside || layer < 0 || layer > 31) return outside || bits != 0;
  return (PhysicsSettings::Get().layerMasks[layer] & bits) != 0;
}

namespace {
void Grow(b2AABB& box, bool& any, const b2AABB& with) {
  if (!any) {
    box = with;
    any = true;
  } else {
    box.Combine(with);
  }
}
}  // namespace

void PhysicsWorld::WakeSleepersNearMovedBodies() {
  // A sleeper is woken only by a moved shape it may touch: first on a layer that meets one
  // of theirs, then within the box around them all, then by a shape the filter lets through.
  // (The layers are gathered as bodies are marked moved, the box once a sleeper is found.)
  const LayerSet& movedLayers = movedLayers_;
  b2AABB reach{b2Vec2(0, 0), b2Vec2(0, 0)};
  bool reachKnown = false;
  for (PhysicsBody* sleeper : sleepers_) {
    b2Body* b = sleeper->body;
    if (b->GetType() != b2_dynamicBody || b->IsAwake() || !b->IsEnabled()) continue;
    bool wake = false;
    for (b2Fixture* f = b->GetFixtureList(); f != nullptr && !wake; f = f->GetNext()) {
      const Collider2D* c = ColliderOf(f);
      if (c != nullptr && !movedLayers.Meets(c->fixtures_->layer)) continue;
      if (!reachKnown) {
        bool any = false;
        for (const PhysicsBody* pb : teleported_) {
          if (!pb->body->IsEnabled()) continue;  // no boxes in the broad phase
          for (b2Fixture* m = pb->body->GetFixtureList(); m != nullptr; m = m->GetNext()) {
            for (int i = 0; i < m->GetShape()->GetChildCount(); ++i) Grow(reach, any, m->GetAABB(i));
          }
        }
        if (!any) return;
        reachKnown = true;
      }
      if (!b2TestOverlap(reach, f->GetAABB(0))) continue;
      MovedNeighbourQuery q(*this, f, teleportRound_);
      world_.QueryAABB(&q, f->GetAABB(0));
      wake = q.found;
    }
    if (wake) b->SetAwake(true);
  }
}

void PhysicsWorld::LearnChain(const Transform* parent) {
  ParentChain& c = chain_;
  auto mirrors = [](const Transform* t) { return t->localScale().x * t->localScale().y < 0; };
  auto even = [](const Transform* t) {
    const Vec2 s = t->localScale();
    return s.y > 0 && std::fabs(s.x) == s.y;
  };
  if (c.known && parent != nullptr && parent->parent() == c.parent) {
    // One level down from the last chain (a limb below the one before): add the new parent.
    c.plain = c.plain && IsPlain(parent);
    c.even = c.even && even(parent);
    c.scale *= parent->localScale().y;
    c.locals.insert(c.locals.begin(), PlainLocalMatrix(parent));
    const float local = parent->localRotation();
    c.rotation = c.parent == nullptr ? local : c.rotation + (c.mirrored ? -local : local);
    c.mirrored = c.mirrored != mirrors(parent);
    c.parent = parent;
    return;
  }
  c.known = true;
  c.parent = parent;
  c.plain = true;
  c.even = true;
  c.scale = 1;
  c.locals.clear();
  c.nodes.clear();
  for (const Transform* p = parent; p != nullptr; p = p->parent()) {
    c.plain = c.plain && IsPlain(p);
    c.even = c.even && even(p);
    c.scale *= p->localScale().y;
    c.locals.push_back(PlainLocalMatrix(p));
    c.nodes.push_back(p);
  }
  // rotation() and IsMirrored() of the parent, summed from the root down in their order.
  c.rotation = 0;
  c.mirrored = false;
  for (size_t i = c.nodes.size(); i-- > 0;) {
    const Transform* p = c.nodes[i];
    const float local = p->localRotation();
    c.rotation = i + 1 == c.nodes.size() ? local : c.rotation + (c.mirrored ? -local : local);
    c.mirrored = c.mirrored != mirrors(p);
  }
}

uint64_t PhysicsWorld::NewestPoseStamp(const Transform* t, bool plain) {
  StampMemo& m = stamps_;
  if (t == m.node) return m.newest;
  const Transform* p = t->parent();
  uint64_t up = 0;
  if (p == nullptr) {
    up = 0;
  } else if (p == m.node) {
    up = m.newest;  // a child of the last one (a ragdoll's parts hang below one another)
  } else if (p == m.parent) {
    up = m.parentNewest;  // a sibling of the last one (a skeleton's bones)
  } else {
    up = NewestPoseStampUp(p);
  }
  m.parent = p;
  m.parentNewest = up;
  m.node = t;
  m.newest = plain ? std::max(up, t->poseStamp()) : UINT64_MAX;
  return m.newest;
}

void PhysicsWorld::SyncBodiesFromTransforms(float dt) {
  // Nothing moves a transform during this loop, so the ancestors' matrices of one body serve
  // its siblings, which come next. The sums are LocalToWorld's and rotation()'s, in their order.
  chain_.known = false;
  stamps_ = {};
  sleepers_.clear();
  // A body code moved goes where its transform now is.
  auto place = [this](PhysicsBody* pb, Vec2 pos, float rot) {
    PutBody(pb, pos, rot);
    pb->syncedPosition = pos;
    pb->syncedRotation = rot;
  };
  // The collider list, the step's number and the pose clock are read once: nothing in this
  // loop changes them, which the compiler cannot know across Box2D's calls.
  Attached* const attached = colliders_.data();
  const size_t attachedCount = colliders_.size();
  const uint64_t step = stepNumber_;
  const uint64_t poseClock = Transform::PoseClock();
  // Then its move target, its own colliders, and whether the step may move it.
  // (`residualSame`: the residual is what it was at the last sync, bit for bit.)
  auto after = [&, this, dt](PhysicsBody* pb, Vec2 pos, float rot, bool residualSame) __attribute__((always_inline)) {
    b2Body* b = pb->body;
    if (Rigidbody2D* rb = pb->rigidbody; pb->hasTarget && rb != nullptr && (rb->hasMoveTarget_ || rb->hasRotationTarget_)) {
      const Vec2 targetPos = rb->hasMoveTarget_ ? rb->moveTarget_ : pos;
      const float targetRot = rb->hasRotationTarget_ ? rb->rotationTarget_ : rot;
      if (rb->bodyType_ == RigidbodyType2D::Kinematic) {
        // Travel there during the step so what is in the way gets pushed; land exactly after.
        b->SetLinearVelocity(ToB2((targetPos - pos) / dt));
        b->SetAngularVelocity((targetRot - rot) * kDegToRad / dt);
        b->SetAwake(true);
        pb->snapToTarget = true;
      } else if (rb->bodyType_ == RigidbodyType2D::Dynamic) {
        b->SetTransform(ToB2(targetPos), targetRot * kDegToRad);
        b->SetAwake(true);
        rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
      } else {
        rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
      }
      pb->hasTarget = rb->hasMoveTarget_ || rb->hasRotationTarget_;
    }
    // Colliders on the body's own object that keep their layer and shape need nothing more
    // this step (the collider sync passes them by). What was found of a body's one collider
    // holds while neither it nor the body's residual and layer changed.
    if (pb->rigidbody != nullptr) {
      const int layer = pb->owner->layer;
      if (pb->ownCheckKnown && residualSame && layer == pb->ownLayer) {
        if (pb->ownSlot < attachedCount) attached[pb->ownSlot].checkedStep = step;
      } else {
        // (A layer the set of moved layers cannot hold as a bit is not remembered.)
        bool allPassed = pb->fixtureSets.size() <= 1 && layer >= 0 && layer <= 31;
        for (ColliderFixtures* f : pb->fixtureSets) {
          if (f->onOwner && !f->dirty && f->layer == layer && Near(pb->residual, f->relative) && f->slot < attachedCount) {
            attached[f->slot].checkedStep = step;
          } else {
            allPassed = false;
          }
        }
        pb->ownCheckKnown = allPassed;
        pb->ownLayer = layer;
        pb->ownSlot = pb->fixtureSets.empty() ? PhysicsBody::kNoOwnSlot : static_cast<uint32_t>(pb->fixtureSets[0]->slot);
      }
    }
    // Only what Box2D may move is looked at after the step: a kinematic body at rest stays,
    // and a sleeper only if something woke it by then.
    if (b->GetType() == b2_dynamicBody && !b->IsAwake()) {
      pb->preStepPosition = b->GetPosition();
      pb->preStepAngle = b->GetAngle();
      sleepers_.push_back(pb);
    } else if (b->GetType() == b2_dynamicBody || pb->snapToTarget || b->GetLinearVelocity() != b2Vec2(0, 0) ||
               b->GetAngularVelocity() != 0) {
      pb->preStepPosition = b->GetPosition();
      pb->preStepAngle = b->GetAngle();
      stepped_.push_back(pb);
    }
  };
  const size_t count = bodies_.size();
  for (size_t i = 0; i < count; ++i) {
    // The bodies' objects lie all over the heap: ask for the next ones' a few bodies ahead,
    // one link of the chain at a time: the record (both its lines; the second holds what a
    // moved bone writes), then its object, Box2D's body and the object's transform. (The
    // last few bodies go without.)
    if (i + 8 < count) {
      if (const char* record = reinterpret_cast<const char*>(bodies_[i + 8].get())) {
        __builtin_prefetch(record);
        __builtin_prefetch(record + 64);
      }
      if (const PhysicsBody* ahead = bodies_[i + 4].get()) {
        if (ahead->owner != nullptr) __builtin_prefetch(&ahead->owner->layer);
        __builtin_prefetch(ahead->body);  // (its flags are read first)
        // (Maybe stale: a prefetch reads nothing.)
        if (const Transform* t = ahead->transform) __builtin_prefetch(t->PoseFields());
      }
    }
    PhysicsBody* pb = bodies_[i].get();
    if (pb == nullptr) continue;
    b2Body* b = pb->body;
    pb->snapToTarget = false;
    if (!b->IsEnabled()) continue;
    // The transform kept in the record is good while the object's components stay (it is
    // one of them): the object and its transform are then read side by side, not one after
    // the other.
    if (pb->owner->componentsStamp() != pb->transformAt) {
      pb->transform = pb->owner->transform();
      pb->transformPlain = IsPlain(pb->transform);
      pb->transformAt = pb->owner->componentsStamp();
    }
    Transform* t = pb->transform;
    // Neither the object nor an ancestor moved since the last sync (a body at rest, or one
    // whose pose the last step wrote): its pose and matrix stand.
    // (Its own stamp first: most objects that moved moved themselves.)
    if (!pb->hasTarget && pb->syncedAt != 0 && t->poseStamp() <= pb->syncedAt && NewestPoseStamp(t, pb->transformPlain) <= pb->syncedAt) {
      after(pb, pb->syncedPosition, pb->syncedRotation, true);
      continue;
    }
    pb->syncedAt = poseClock;
    Affine2D world;
    float rot;
    if (!chain_.known || chain_.parent != t->parent()) LearnChain(t->parent());
    const ParentChain& chain = chain_;
    if (chain.plain && chain.even && pb->transformPlain) {
      // The world matrix is a turn by `rot` times the chain's scale and mirror times the
      // object's own scale: the translation is summed as LocalToWorld sums it (bit for bit),
      // and what is left once the turn is taken out is known without working it out.
      Vec2 at = t->localPosition();
      for (const Affine2D& local : chain.locals) at = local.Apply(at);
      rot = chain.parent == nullptr ? t->localRotation()
                                    : chain.rotation + (chain.mirrored ? -t->localRotation() : t->localRotation());
      const Vec2 pos = at;
      const bool moved = MovedByCode(pos, rot, pb->syncedPosition, pb->syncedRotation);
      if (moved) place(pb, pos, rot);
      const Vec2 s = t->localScale();
      const float ra = chain.scale * (chain.mirrored ? -s.x : s.x), rd = chain.scale * s.y;
      // Compared as bits (no matrix built to compare: one just written and read back wider
      // than it was written stalls the load), and stored only when it changed.
      uint32_t was[6];
      std::memcpy(was, &pb->residual, sizeof was);
      const bool residualSame =
          ((was[0] ^ std::bit_cast<uint32_t>(ra)) | (was[3] ^ std::bit_cast<uint32_t>(rd)) | was[1] | was[2] | was[4] | was[5]) == 0;
      if (!residualSame) pb->residual = {ra, 0, 0, rd, 0, 0};
      pb->residualKnown = false;
      after(pb, pos, rot, residualSame);
      continue;
    }
    if (chain.plain && pb->transformPlain) {
      world = PlainLocalMatrix(t);
      for (const Affine2D& local : chain.locals) world = local * world;
      rot = chain.parent == nullptr ? t->localRotation()
                                    : chain.rotation + (chain.mirrored ? -t->localRotation() : t->localRotation());
    } else {
      world = t->LocalToWorld();
      rot = t->rotation();
    }
    const Vec2 pos = world.Translation();
    const bool moved = MovedByCode(pos, rot, pb->syncedPosition, pb->syncedRotation);
    if (moved) place(pb, pos, rot);
    // The residual depends on the linear part and the rotation only: most bodies keep both.
    // A body just placed has the turn's cosine and sine from Box2D, which took the same angle.
    float* from = pb->residualFrom;
    bool residualSame = true;
    if (!pb->residualKnown || from[0] != world.a || from[1] != world.b || from[2] != world.c || from[3] != world.d ||
        from[4] != rot) {
      residualSame = false;
      pb->residual = moved ? IntoFrame(world, pos, b->GetTransform().q.c, b->GetTransform().q.s) : IntoFrame(world, pos, rot);
      from[0] = world.a;
      from[1] = world.b;
      from[2] = world.c;
      from[3] = world.d;
      from[4] = rot;
      pb->residualKnown = true;
    }
    after(pb, pos, rot, residualSame);
  }
}

void PhysicsWorld::SyncColliders() {
  // Index loop: re-attaching may create or delete static bodies, never colliders.
  const uint64_t step = stepNumber_;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    // Colliders the body sync already found unchanged (most of them) are not looked at again:
    // a run of them is passed in a tight loop (the list does not change while it runs).
    {
      const Attached* at = colliders_.data();
      const size_t n = colliders_.size();
      while (i < n && at[i].checkedStep == step) ++i;
      if (i == n) break;
    }
    Collider2D* c = colliders_[i].collider;
    if (c == nullptr) continue;
    ColliderFixtures& f = *c->fixtures_;
    PhysicsBody* current = f.body;
    if (current == nullptr) continue;
    const bool onOwnBody = current->rigidbody != nullptr && current->owner == c->gameObject();
    if (!onOwnBody) {
      // A collider right below its body's object keeps it while no body came or went and it
      // hangs there still (the body parts of one skeleton): no search up the hierarchy.
      const Transform* parent = c->transform()->parent();
      PhysicsBody* want = current;
      if (f.parentBodyVersion != bodiesVersion_ || parent == nullptr || current->rigidbody == nullptr ||
          parent != current->owner->transform()) {
        want = FindRigidbodyFor(c);
        const bool belowIt = want != nullptr && parent != nullptr && want->owner == parent->gameObject();
        f.parentBodyVersion = belowIt ? bodiesVersion_ : 0;
      }
      if (want != current && !(want == nullptr && current == f.ownStatic)) {
        AttachTo(c, want != nullptr ? want : OwnStaticFor(c));
        continue;
      }
    }
    const int layer = c->gameObject()->layer;
    if (layer != f.layer) {
      f.layer = layer;
      current->ownCheckKnown = false;
      movedLayers_.Add(layer);  // (more than the moved bodies' layers does no harm)
      for (b2Fixture* fx : f.fixtures) fx->Refilter();
    }
    const bool enabled = current->body->IsEnabled();
    if (!enabled && !f.dirty) continue;
    // The body's pose and matrix were just taken from its transform.
    Affine2D rel;
    if (!enabled) {
      rel = RelativeMatrix(c, *current);
    } else if (c->gameObject() == current->owner) {
      rel = current->residual;
    } else {
      rel = IntoFrame(c->transform()->LocalToWorld(), current->syncedPosition, current->syncedRotation);
    }
    if (!f.dirty && Near(rel, f.relative)) continue;
    if (!f.dirty && ReshapeInPlace(c, rel)) {
      if (!current->reshaped) {
        current->reshaped = true;
        reshaped_.push_back(current);
      }
    } else {
      BuildFixtures(c, rel);
    }
  }
  // Reshaped fixtures get their boxes in the broad phase refreshed, once per body, in the
  // order the colliders come (never by address: the same run must give the same results).
  for (PhysicsBody* pb : reshaped_) {
    pb->reshaped = false;
    RefreshReshapedBody(pb);
  }
  reshaped_.clear();
}

bool PhysicsWorld::ReshapeInPlace(Collider2D* c, const Affine2D& relative) {
  ColliderFixtures& f = *c->fixtures_;
  if (!f.built || f.body == nullptr) return false;
  // Every new shape is worked out before any fixture changes, so a refusal changes nothing.
  struct Change {
    b2Fixture* fixture;
    b2Vec2 points[b2_maxPolygonVertices];
    int count;
    float radius;
    PieceCheck* check;  // polygons
    bool direct;        // the corners go into the shape as they are
  };
  static std::vector<Change> changes;
  static std::vector<Vec2> pts;
  changes.clear();
  size_t next = 0;
  auto take = [&](b2Shape::Type type) -> b2Fixture* {
    if (next >= f.fixtures.size() || f.fixtures[next]->GetType() != type) return nullptr;
    return f.fixtures[next++];
  };
  const float sx = std::sqrt(relative.a * relative.a + relative.b * relative.b);
  const float sy = std::sqrt(relative.c * relative.c + relative.d * relative.d);
  size_t piece = 0;
  for (const ColliderShape& s : ShapesOf(c)) {
    switch (s.kind) {
      case ColliderShape::Kind::Polygon: {
        PieceCheck& check = f.pieceChecks[piece++];
        bool reused = false;
        if (!PiecePolygon(s.points, relative, pts, check, reused)) return false;
        b2Fixture* fx = take(b2Shape::e_polygon);
        if (fx == nullptr) return false;
        Change& ch = changes.emplace_back();
        ch.fixture = fx;
        ch.count = static_cast<int>(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) ch.points[i] = ToB2(pts[i]);
        ch.radius = 0;
        ch.check = &check;
        ch.direct = reused && check.direct;
        break;
      }
      case ColliderShape::Kind::Circle: {
        const float r = s.radius * std::max(sx, sy);
        if (!(r > b2_linearSlop)) return false;
        b2Fixture* fx = take(b2Shape::e_circle);
        if (fx == nullptr) return false;
        Change& ch = changes.emplace_back();
        ch.fixture = fx;
        ch.check = nullptr;
        ch.direct = false;
        ch.points[0] = ToB2(relative.Apply(s.center));
        ch.count = 1;
        ch.radius = r;
        break;
      }
      case ColliderShape::Kind::Edges: {
        for (size_t i = 0; i + 1 < s.points.size(); ++i) {
          const Vec2 p1 = relative.Apply(s.points[i]);
          const Vec2 p2 = relative.Apply(s.points[i + 1]);
          if ((p2 - p1).SqrMagnitude() < b2_linearSlop * b2_linearSlop) return false;
          b2Fixture* fx = take(b2Shape::e_edge);
          if (fx == nullptr) return false;
          Change& ch = changes.emplace_back();
          ch.fixture = fx;
          ch.check = nullptr;
          ch.direct = false;
          ch.points[0] = ToB2(p1);
          ch.points[1] = ToB2(p2);
          ch.count = 2;
          ch.radius = 0;
        }
        break;
      }
    }
  }
  if (next != f.fixtures.size()) return false;
  for (Change& ch : changes) {
    b2Shape* shape = ch.fixture->GetShape();
    switch (shape->GetType()) {
      case b2Shape::e_polygon: {
        auto* poly = static_cast<b2PolygonShape*>(shape);
        if (!ch.direct || !WriteMovedPolygon(*poly, ch.points, ch.count)) {
          poly->Set(ch.points, ch.count);
          if (ch.check != nullptr) ch.check->direct = !ch.direct && poly->m_count == ch.count;
        }
        break;
      }
      case b2Shape::e_circle: {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p = ch.points[0];
        circle->m_radius = ch.radius;
        break;
      }
      case b2Shape::e_edge:
        static_cast<b2EdgeShape*>(shape)->SetTwoSided(ch.points[0], ch.points[1]);
        break;
      default:
        break;
    }
  }
  f.relative = relative;
  if (f.body != nullptr) f.body->ownCheckKnown = false;
  return true;
}

void PhysicsWorld::WriteBack(PhysicsBody* pb) {
  Transform* t = pb->owner->transform();
  t->SetPositionAndRotation(ToVec2(pb->body->GetPosition()), pb->body->GetAngle() * kRadToDeg);
  pb->syncedPosition = t->position();
  pb->syncedRotation = t->rotation();
  pb->syncedAt = Transform::PoseClock();
  pb->writtenStep = stepNumber_;
}

void PhysicsWorld::KeepBodiesBelow(const Transform* parent) {
  for (const Transform* child : parent->children()) {
    auto it = rigidbodyByObject_.find(child->gameObject());
    if (it == rigidbodyByObject_.end()) {
      if (child->childCount() > 0) KeepBodiesBelow(child);
      continue;
    }
    PhysicsBody* below = it->second;
    // One the step moved is written in its turn (the list is in depth order) and keeps what
    // is below it then; a kinematic or static one follows its object, as one moved by code.
    if (below->writtenStep == stepNumber_ || !below->body->IsEnabled() || below->body->GetType() != b2_dynamicBody ||
        below->internallyDynamic)
      continue;
    // What hangs below it is back where it was with it, to a rounding the sync does not take
    // for a move.
    WriteBack(below);
  }
}

void PhysicsWorld::SyncTransformsFromBodies() {
  moved_.clear();
  // Sleepers something woke (a moved neighbour, a contact, a joint) may have moved too; the
  // rest lie where they were (Box2D moves no sleeping body).
  for (PhysicsBody* pb : sleepers_) {
    if (pb->body->IsAwake() && pb->body->IsEnabled()) stepped_.push_back(pb);
  }
  for (PhysicsBody* pb : stepped_) {
    b2Body* b = pb->body;
    if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    if (Rigidbody2D* rb = pb->rigidbody; rb != nullptr && rb->bodyType_ == RigidbodyType2D::Kinematic) {
      if (pb->snapToTarget) {
        const b2Vec2 p = rb->hasMoveTarget_ ? ToB2(rb->moveTarget_) : b->GetPosition();
        const float a = rb->hasRotationTarget_ ? rb->rotationTarget_ * kDegToRad : b->GetAngle();
        b->SetTransform(p, a);
        rb->hasMoveTarget_ = rb->hasRotationTarget_ = false;
        pb->snapToTarget = false;
        pb->hasTarget = false;
      }
      // A kinematic body keeps the velocity it was given, whatever the step did.
      const b2Vec2 v = ToB2(rb->velocity_);
      const float w = rb->angularVelocity_ * kDegToRad;
      // (Setting a moving velocity also wakes the body; the write is skipped only when it
      // would change nothing.)
      if (b->GetLinearVelocity() != v || (!b->IsAwake() && (v.x != 0 || v.y != 0))) b->SetLinearVelocity(v);
      if (b->GetAngularVelocity() != w || (!b->IsAwake() && w != 0)) b->SetAngularVelocity(w);
    } else if (pb->internallyDynamic) {
      b->SetLinearVelocity(b2Vec2(0, 0));  // a static body run as dynamic stays put
      b->SetAngularVelocity(0);
    }
    if (b->GetPosition() != pb->preStepPosition || b->GetAngle() != pb->preStepAngle) {
      pb->depth = DepthOf(pb->owner->transform());
      pb->writtenStep = stepNumber_;  // to be written below
      moved_.push_back(pb);
    }
  }
  // Parents first, so a body below another body lands where its own body says.
  std::stable_sort(moved_.begin(), moved_.end(), [](const PhysicsBody* x, const PhysicsBody* y) { return x->depth < y->depth; });
  // Writing a body's object carries the objects below it along; a dynamic body there that
  // did not move in the step (asleep, or at rest on the floor) goes back where its body is
  // at once, before anything below it is written. Otherwise the next sync would take the
  // carry for a move by code: a loose part of a burst ragdoll would be dragged by its
  // neighbour, and a resting ragdoll woken every step by the rounding of its parts' poses.
  for (PhysicsBody* pb : moved_) {
    WriteBack(pb);
    if (const Transform* t = pb->owner->transform(); t->childCount() > 0) KeepBodiesBelow(t);
  }
  moved_.clear();
  stepped_.clear();
  sleepers_.clear();
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0)) return;
  CloseListHoles();
  ++stepNumber_;
  SyncBodiesFromTransforms(dt);
  SyncColliders();
  if (!teleported_.empty()) {
    WakeSleepersNearMovedBodies();
    ++teleportRound_;  // every body on the list is off it at once
    teleported_.clear();
    movedLayers_ = {};
  }
  BuildPendingJoints();
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  SyncTransformsFromBodies();
  DispatchContacts();
}

void PhysicsWorld::AdoptScene() {
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<HingeJoint2D*> joints;
  GameObject::ForEach([&](GameObject* go) {
    if (!go->activeInHierarchy()) return;
    for (Rigidbody2D* rb : go->GetComponents<Rigidbody2D>()) {
      if (rb->isActiveAndEnabled()) bodies.push_back(rb);
    }
    for (Collider2D* c : go->GetComponents<Collider2D>()) {
      if (c->isActiveAndEnabled()) colliders.push_back(c);
    }
    for (HingeJoint2D* j : go->GetComponents<HingeJoint2D>()) {
      if (j->isActiveAndEnabled()) joints.push_back(j);
    }
  });
  for (Rigidbody2D* rb : bodies) AddRigidbody(rb);
  for (Collider2D* c : colliders) AttachCollider(c);
  for (HingeJoint2D* j : joints) {
    j->wanted_ = true;
    RequestJoint(j);
  }
}
