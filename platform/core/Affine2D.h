#pragma once
// 2D affine transform: [a c tx; b d ty]. Composes translation, rotation (degrees, counter-
// clockwise) and scale the way a transform hierarchy does: parent * local.
#include <cmath>

#include "platform/core/Vec2.h"

struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D Identity() { return {}; }
  // The very same values (no tolerance).
  bool operator==(const Affine2D&) const = default;
  static Affine2D FromTRS(Vec2 t, float rotationDeg, Vec2 s) {
    const float r = rotationDeg * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  Affine2D Inverse() const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-12f) return Identity();
    const float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  Vec2 Translation() const { return {tx, ty}; }
  // Rotation of the x axis, degrees.
  float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
  // Scale as seen along the rotated axes; x turns negative under a mirror.
  Vec2 Scale() const {
    const float sx = std::sqrt(a * a + b * b);
    const float det = Determinant();
    const float sy = sx > 1e-12f ? det / sx : std::sqrt(c * c + d * d);
    return {sx, sy};
  }
};
