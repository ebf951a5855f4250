#pragma once
// Internal to the physics room: a hinge joint as the simulation holds it.
#include <cstddef>

#include "platform/physics/Box2DBridge.h"

class HingeJoint2D;

struct PhysicsJoint {
  b2RevoluteJoint* joint = nullptr;
  HingeJoint2D* owner = nullptr;
  size_t slot = 0;  // index in the world's joint list
};
