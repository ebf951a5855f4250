#pragma once
// Internal to the physics room: a hinge joint as the simulation holds it.
#include "platform/physics/Box2DBridge.h"

class HingeJoint2D;

struct PhysicsJoint {
  b2RevoluteJoint* joint = nullptr;
  HingeJoint2D* owner = nullptr;
};
