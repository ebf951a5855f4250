#pragma once
// One point where two colliders touch, in world units.
#include "platform/core/Vec2.h"

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;             // unit, pointing from the other collider towards this one
  float separation = 0;    // negative when overlapping
};
