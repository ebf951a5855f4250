/*
 * Stores a body's settings and motion and passes them to a Box2D body while one exists. Setting
 * changes are stored first and then handed to the PhysicsWorld, which applies them to the body.
 * Without a body, getters answer from the stored fields or the transform, and forces add up in
 * pending sums. Angles are in degrees here and in radians in Box2D, so they are converted at each
 * crossing.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sys/Log.h"

// Copies settings only. The source's body is not taken over, since both destructors would then ask
// the world to remove the same one; velocities, pending forces and move targets stay behind too.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType_(other.bodyType_),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      useAutoMass_(other.useAutoMass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      constraints_(other.constraints_),
      sleepingAllowed_(other.sleepingAllowed_),
      simulated_(other.simulated_) {}

// Covers a component deleted while it still has a body, so the world is not left pointing at freed
// memory.
Rigidbody2D::~Rigidbody2D() {
  if (PhysicsWorld* w = PhysicsWorld::Get(); w != nullptr && body_ != nullptr) w->RemoveRigidbody(this);
}

void Rigidbody2D::ApplySettings() {
  if (PhysicsWorld* w = PhysicsWorld::Get(); w != nullptr && body_ != nullptr) w->ApplyBodySettings(body_);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (bodyType_ == type) return;
  // The fields must be current before the type changes, because velocity() and angularVelocity()
  // answer from them once the body is kinematic. 2 rad/s is stored as about 114.6 degrees per
  // second.
  if (body_ != nullptr) {
    // The motion carries over into the new type (a static body stops).
    velocity_ = ToVec2(body_->body->GetLinearVelocity());
    angularVelocity_ = body_->body->GetAngularVelocity() * kRadToDeg;
  }
  bodyType_ = type;
  if (type == RigidbodyType2D::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  ApplySettings();
}

// A kinematic body reports the stored velocity, whatever Box2D holds at the moment. Other types
// read Box2D, where forces and contacts change the value.
Vec2 Rigidbody2D::velocity() const {
  if (body_ == nullptr || bodyType_ == RigidbodyType2D::Kinematic) return velocity_;
  return ToVec2(body_->body->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (bodyType_ == RigidbodyType2D::Static) return;
  // Stored even when a body exists, since kinematic reads come from this field.
  velocity_ = v;
  if (body_ != nullptr) body_->body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  if (body_ == nullptr || bodyType_ == RigidbodyType2D::Kinematic) return angularVelocity_;
  return body_->body->GetAngularVelocity() * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (bodyType_ == RigidbodyType2D::Static) return;
  angularVelocity_ = degreesPerSecond;
  if (body_ != nullptr) body_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  ApplySettings();
}

float Rigidbody2D::mass() const {
  // Box2D works out an automatic mass from the fixtures, and only for dynamic bodies; for other
  // types it reports 0. Those, and bodies marked internallyDynamic, answer with the stored mass
  // instead.
  if (useAutoMass_ && body_ != nullptr && body_->body->GetType() == b2_dynamicBody && !body_->internallyDynamic) {
    return body_->body->GetMass();
  }
  return mass_;
}

void Rigidbody2D::SetMass(float mass) {
  // Written as a negated test so that NaN is caught as well: 0, -3 and NaN all become 0.0001.
  if (!(mass > 0)) {
    Log::Warning(Log::Line("Rigidbody2D mass must be above 0 (got ", mass, " on '", name(), "'); using 0.0001"));
    mass = 0.0001f;
  }
  mass_ = mass;
  ApplySettings();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
  useAutoMass_ = automatic;
  ApplySettings();
}

void Rigidbody2D::SetDrag(float drag) {
  // Negative drag becomes 0. With 0 as the first argument NaN does too, since std::max returns the
  // first unless it is less than the second.
  drag_ = std::max(0.0f, drag);
  ApplySettings();
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  ApplySettings();
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  constraints_ = constraints;
  ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  SetConstraints(freeze ? RigidbodyConstraints2D::FreezeRotation : RigidbodyConstraints2D::None);
}

// Before a body exists, forces and impulses are summed apart, because a force acts over a step
// while an impulse changes velocity at once. Forces (2, 0) and (0, 3) wait as (2, 3). With a body,
// the `true` argument wakes it if it sleeps.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (bodyType_ != RigidbodyType2D::Dynamic) return;
  if (body_ == nullptr) {
    (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
    return;
  }
  if (mode == ForceMode2D::Force) {
    body_->body->ApplyForceToCenter(ToB2(force), true);
  } else {
    body_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (bodyType_ != RigidbodyType2D::Dynamic) return;
  // Without a body there is no centre of mass to measure the lever arm from, so the point is
  // dropped and no turning effect is kept.
  if (body_ == nullptr) {
    AddForce(force, mode);
    return;
  }
  if (mode == ForceMode2D::Force) {
    body_->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  } else {
    body_->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (bodyType_ != RigidbodyType2D::Dynamic) return;
  if (body_ == nullptr) {
    (mode == ForceMode2D::Force ? pendingTorque_ : pendingAngularImpulse_) += torque;
    return;
  }
  if (mode == ForceMode2D::Force) {
    body_->body->ApplyTorque(torque, true);
  } else {
    body_->body->ApplyAngularImpulse(torque, true);
  }
}

// With a body this only records a target and flags the body; nothing moves during the call, and a
// later call replaces a target still waiting. Without one the transform moves at once.
void Rigidbody2D::MovePosition(Vec2 worldPosition) {
  if (body_ == nullptr) {
    transform()->SetPosition(worldPosition);
    return;
  }
  hasMoveTarget_ = true;
  moveTarget_ = worldPosition;
  body_->hasTarget = true;
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
  if (body_ == nullptr) {
    transform()->SetRotation(worldDegrees);
    return;
  }
  // Has its own flag beside the position target, so either can be asked for alone.
  hasRotationTarget_ = true;
  rotationTarget_ = worldDegrees;
  body_->hasTarget = true;
}

// Reads the body rather than the transform, so a transform moved by code shows here only after the
// world has synced it.
Vec2 Rigidbody2D::position() const {
  return body_ != nullptr ? ToVec2(body_->body->GetPosition()) : transform()->position();
}

void Rigidbody2D::SetPosition(Vec2 worldPosition) {
  if (PhysicsWorld* w = PhysicsWorld::Get(); w != nullptr && body_ != nullptr) {
    // A teleport sets the whole pose, so the current rotation is passed along to keep it;
    // SetRotation does the same with the position.
    w->TeleportBody(body_, worldPosition, rotation());
  } else {
    transform()->SetPosition(worldPosition);
  }
}

float Rigidbody2D::rotation() const {
  return body_ != nullptr ? body_->body->GetAngle() * kRadToDeg : transform()->rotation();
}

void Rigidbody2D::SetRotation(float worldDegrees) {
  if (PhysicsWorld* w = PhysicsWorld::Get(); w != nullptr && body_ != nullptr) {
    w->TeleportBody(body_, position(), worldDegrees);
  } else {
    transform()->SetRotation(worldDegrees);
  }
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  return body_ != nullptr ? ToVec2(body_->body->GetWorldCenter()) : transform()->position();
}

bool Rigidbody2D::IsSleeping() const { return body_ != nullptr && !body_->body->IsAwake(); }

void Rigidbody2D::Sleep() {
  if (body_ != nullptr) body_->body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (body_ != nullptr) body_->body->SetAwake(true);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  ApplySettings();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  // The body runs only if it is simulated and the component is active and enabled. Turning
  // simulation on for a disabled component just stores the flag, which OnEnable passes on later.
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->SetBodyEnabled(this, simulated_ && isActiveAndEnabled());
}

int Rigidbody2D::attachedColliderCount() const {
  return body_ != nullptr ? static_cast<int>(body_->colliders.size()) : 0;
}

void Rigidbody2D::Awake() {}

// The first enable creates the body; later ones switch the existing one back on, unless simulation
// is off. With no world running nothing happens here, as the world adopts enabled bodies when it
// starts.
void Rigidbody2D::OnEnable() {
  PhysicsWorld* w = PhysicsWorld::Get();
  if (w == nullptr) return;
  if (body_ == nullptr) {
    w->AddRigidbody(this);
  } else {
    w->SetBodyEnabled(this, simulated_);
  }
}

// Switches the body off instead of removing it, so the next OnEnable can reuse it.
void Rigidbody2D::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->SetBodyEnabled(this, false);
}

void Rigidbody2D::OnDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::Get(); w != nullptr && body_ != nullptr) w->RemoveRigidbody(this);
}
