#pragma once
// A body in the 2D simulation. It drives its object's WORLD pose after each physics step
// wherever the object sits in the hierarchy, and follows the transform when code moves it
// between steps. Colliders on the object and its children (down to the next body) are its
// shapes. Units: world units, seconds, degrees counter-clockwise for rotations.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/physics/PhysicsEnums.h"

struct PhysicsBody;

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  // Settings only: the copy gets its own body when it wakes.
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // With useAutoMass off (the default) the mass is this value whatever the colliders; with it
  // on, the mass comes from the colliders' areas and densities.
  float mass() const;
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool automatic);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints);
  bool freezeRotation() const { return constraints_ == RigidbodyConstraints2D::FreezeRotation; }
  void SetFreezeRotation(bool freeze);

  // Force: applied over the next step (one step changes the velocity by force x step / mass).
  // Impulse: changes the velocity at once by impulse / mass. Kinematic and static bodies
  // ignore both.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // Torque turns the angular velocity by torque x step / inertia (radians) per step.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Kinematic movement over the next step: the body travels to the target (pushing what is in
  // the way) rather than jumping. On a dynamic body it places the body at the next step.
  void MovePosition(Vec2 worldPosition);
  void MoveRotation(float worldDegrees);

  // The body's pose (its object's world pose between steps). Setting it teleports the body
  // and its object at once.
  Vec2 position() const;
  void SetPosition(Vec2 worldPosition);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 worldCenterOfMass() const;

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void Sleep();
  void WakeUp();
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void SetSleepingAllowed(bool allowed);

  // Off: the body and its colliders leave the simulation until turned back on.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  int attachedColliderCount() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  friend class PhysicsWorld;
  void ApplySettings();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  bool useAutoMass_ = false;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  bool sleepingAllowed_ = true;
  bool simulated_ = true;

  // Kept while no body exists (and the authority for kinematic bodies).
  Vec2 velocity_{};
  float angularVelocity_ = 0;  // degrees per second
  Vec2 pendingForce_{};
  Vec2 pendingImpulse_{};
  float pendingTorque_ = 0;
  float pendingAngularImpulse_ = 0;
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_{};
  bool hasRotationTarget_ = false;
  float rotationTarget_ = 0;

  PhysicsBody* body_ = nullptr;
};
