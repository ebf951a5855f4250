#pragma once
// An angle kept in radians and read either way. CalculateAngle is the heading the shots turn
// to: measured from straight up, counter-clockwise positive.
#include "platform/core/Vec2.h"

class Angle {
 public:
  static constexpr float kPi = 3.14159265358979f;

  explicit Angle(float radians = 0.f) : radians_(radians) {}
  float Radians() const { return radians_; }
  float Degrees() const { return radians_ * 180.f / kPi; }

  // Degrees from straight up: up 0, left 90, down 180, up-right between 0 and -90, down-right
  // between -90 and -180, exactly right 270 (the same direction as -90), zero 0.
  static float CalculateAngle(Vec2 velocity);

 private:
  float radians_;
};
