#pragma once
// Pins this object's Rigidbody2D to a connected body (or to a fixed point in the world when
// none is set) at an anchor, letting it turn. The angle is measured from the relative pose at
// the moment the joint is made (the reference angle), optionally kept within limits.
// The joint is made at the next physics step after it is enabled or reconfigured, and breaks
// for good when either body is destroyed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Vec2.h"

class Rigidbody2D;
struct PhysicsJoint;

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 0;
};

struct JointMotor2D {
  float motorSpeed = 0;       // degrees per second
  float maxMotorTorque = 10000;
};

class HingeJoint2D : public Component {
 public:
  HingeJoint2D() = default;
  HingeJoint2D(const HingeJoint2D& other);
  ~HingeJoint2D() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  // In this object's local space.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  // In the connected body's object's local space (world space without a connected body).
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 anchor);
  // On: the connected anchor is placed under the anchor when the joint is made.
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool collide);

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);

  // This body's rotation minus the connected body's, when the joint was made (degrees).
  float referenceAngle() const { return referenceAngle_; }
  // The current relative rotation minus the reference angle (degrees).
  float jointAngle() const;
  float jointSpeed() const;  // degrees per second
  // The simulation holds the joint now.
  bool isConnected() const { return joint_ != nullptr; }
  // A body it joined was destroyed; the joint will not come back.
  bool isBroken() const { return broken_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override { v(connectedBody_); }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  friend class PhysicsWorld;
  void Reconfigure();
  void ApplyLimitsAndMotor();

  Ref<Rigidbody2D> connectedBody_;
  bool hadConnectedBody_ = false;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConfigure_ = true;
  bool enableCollision_ = false;
  bool useLimits_ = false;
  JointAngleLimits2D limits_{};
  bool useMotor_ = false;
  JointMotor2D motor_{};
  float referenceAngle_ = 0;
  bool broken_ = false;
  bool wanted_ = false;  // enabled and waiting for (or holding) its simulated joint
  bool warnedNoBody_ = false;
  PhysicsJoint* joint_ = nullptr;
};
