/*
 * Keeps a hinge's settings and asks PhysicsWorld to make, update or drop the simulated joint.
 * Body, anchor and collision changes request the joint anew, while limits and motor go through
 * UpdateJointLimits. Without a world the settings are only stored.
 */
#include "platform/physics/HingeJoint2D.h"

#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

// Copies settings only. The joint pointer, reference angle and the wanted and broken marks start
// at their defaults, so two components never share one simulated joint.
HingeJoint2D::HingeJoint2D(const HingeJoint2D& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      hadConnectedBody_(other.hadConnectedBody_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      autoConfigure_(other.autoConfigure_),
      enableCollision_(other.enableCollision_),
      useLimits_(other.useLimits_),
      limits_(other.limits_),
      useMotor_(other.useMotor_),
      motor_(other.motor_) {}

HingeJoint2D::~HingeJoint2D() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->DropJoint(this);
}

void HingeJoint2D::Reconfigure() {
  // While disabled, changes are only stored; OnEnable then requests a joint with all of them.
  if (!wanted_) return;
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->RequestJoint(this);
}

void HingeJoint2D::ApplyLimitsAndMotor() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->UpdateJointLimits(this);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  // Records that a body was chosen, which the reference alone cannot tell once it yields null.
  hadConnectedBody_ = body != nullptr;
  broken_ = false;
  Reconfigure();
}

void HingeJoint2D::SetAnchor(Vec2 anchor) {
  anchor_ = anchor;
  Reconfigure();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  Reconfigure();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigure_ = automatic;
  Reconfigure();
}

void HingeJoint2D::SetEnableCollision(bool collide) {
  enableCollision_ = collide;
  Reconfigure();
}

void HingeJoint2D::SetUseLimits(bool use) {
  useLimits_ = use;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  limits_ = limits;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetUseMotor(bool use) {
  useMotor_ = use;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  motor_ = motor;
  ApplyLimitsAndMotor();
}

// Box2D works in radians; without a simulated joint the answer is 0.
float HingeJoint2D::jointAngle() const { return joint_ != nullptr ? joint_->joint->GetJointAngle() * kRadToDeg : 0.0f; }

float HingeJoint2D::jointSpeed() const { return joint_ != nullptr ? joint_->joint->GetJointSpeed() * kRadToDeg : 0.0f; }

void HingeJoint2D::OnEnable() {
  wanted_ = true;
  Reconfigure();
}

void HingeJoint2D::OnDisable() {
  // Cleared first, so later setter calls do not request the joint again.
  wanted_ = false;
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->DropJoint(this);
}

void HingeJoint2D::OnDestroy() {
  wanted_ = false;
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->DropJoint(this);
}

