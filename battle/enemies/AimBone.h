#pragma once
// The aim bone of a soldier or a miniboss turned toward the direction of its next shot at a
// fixed rate, one step a frame, before the attack starts ("hip"; the archer miniboss's
// "hip2"; attacks never key it).
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"

class Bone;

class AimBone {
 public:
  // The bone rotation that points a shot along `velocity`: atan2 x (-57.29578) + 270,
  // less 360 above 360.
  static float Angle(Vec2 velocity);
  // Turns `bone` up or down by `degreesPerSecond` x frame time each frame until it has
  // reached or passed `angle`.
  static Routine Turn(Bone* bone, float angle, float degreesPerSecond);
};
