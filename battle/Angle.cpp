/*
 * Turns a velocity into a heading counterclockwise from straight up: up is 0, left 90 degrees, and
 * a zero vector also gives 0.
 */
#include "battle/Angle.h"

#include <cmath>

float Angle::CalculateAngle(Vec2 velocity) {
  const float x = velocity.x, y = velocity.y;
  float radians = 0.f;
  if (x > 0.f && y > 0.f) {
    radians = -std::atan(x / y);
  } else if (x < 0.f && y > 0.f) {
    radians = std::atan(-x / y);
  } else if (x < 0.f && y < 0.f) {
    radians = std::atan(y / x) + kPi / 2.f;
  } else if (x > 0.f && y < 0.f) {
    // Clockwise headings are negative: (1, -1) gives -90 - 45 = -135 degrees.
    radians = -kPi / 2.f - std::atan(-y / x);
  } else if (x == 0.f && y < 0.f) {
    radians = kPi;
  } else if (x > 0.f) {  // y is 0
    radians = kPi * 1.5f;
  } else if (x < 0.f) {
    radians = kPi / 2.f;
  }
  return Angle(radians).Degrees();
}
