#pragma once
// The autoplay's aim: the drag's aim vector (as Shooter reads it: pointing right, 1 to 3
// units long, within 70 degrees of straight right) whose arc, the one the preview dots
// draw (launch velocity = aim x shooting power, then gravity), passes through a point.
#include <optional>

#include "platform/core/Vec2.h"

class AutoAim {
 public:
  // The strongest pull that reaches `target` from `origin` on the flatter arc, or none
  // when no pull in the limits does.
  static std::optional<Vec2> Solve(Vec2 origin, Vec2 target, float shootingPower, float gravityY);
  // Where the arc of that aim is after t seconds (the dots' formula).
  static Vec2 PointAt(Vec2 origin, Vec2 aim, float shootingPower, float gravityY, float t);
};
