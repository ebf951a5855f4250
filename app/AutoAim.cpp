#include "app/AutoAim.h"

#include <cmath>

#include "battle/Shooter.h"

namespace {
constexpr float kPowerStep = 0.25f;
constexpr float kRadiansPerDegree = 0.017453292f;
}  // namespace

std::optional<Vec2> AutoAim::Solve(Vec2 origin, Vec2 target, float shootingPower, float gravityY) {
  const float dx = target.x - origin.x;
  const float dy = target.y - origin.y;
  if (dx <= 0.f || shootingPower <= 0.f) return std::nullopt;
  const float fall = -gravityY;  // downwards, per second squared
  const float limit = std::tan(Shooter::kAngleLimit * kRadiansPerDegree);
  // The fastest throw first: its flight is shortest, so a walking soldier moves least.
  for (float power = Shooter::kMaxPower; power >= Shooter::kMinPower - 1e-4f; power -= kPowerStep) {
    const float speed = power * shootingPower;
    float slope = 0.f;
    if (fall <= 0.f) {
      slope = dy / dx;
    } else {
      // y = dx tan a - fall dx^2 (1 + tan^2 a) / (2 v^2): a quadratic in tan a.
      const float a = fall * dx * dx / (2.f * speed * speed);
      const float disc = dx * dx - 4.f * a * (a + dy);
      if (disc < 0.f) continue;
      slope = (dx - std::sqrt(disc)) / (2.f * a);
    }
    if (std::fabs(slope) > limit) continue;
    const float angle = std::atan(slope);
    return Vec2{std::cos(angle), std::sin(angle)} * power;
  }
  return std::nullopt;
}

Vec2 AutoAim::PointAt(Vec2 origin, Vec2 aim, float shootingPower, float gravityY, float t) {
  const Vec2 v = aim * shootingPower;
  return {origin.x + v.x * t, origin.y + v.y * t + 0.5f * gravityY * t * t};
}
