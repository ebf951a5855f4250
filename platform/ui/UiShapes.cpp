/*
 * Computes outlines as plain point lists, without drawing anything. Wedge finds the angles it
 * needs and asks RayExit for the boundary point at each, so radial shapes follow the same rounded
 * corners that RoundedRect produces. The functions share no state, and the ones that fill `out`
 * clear it first.
 */
#include "platform/ui/UiShapes.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;
}  // namespace

// Both ends of each arc are emitted, so the outline has 4 * (segments + 1) points: 20 for 4
// segments. A tiny radius or no segments gives the four plain corners.
void UiShapes::RoundedRect(const Rect& r, float radius, int segments, std::vector<Vec2>& out) {
  out.clear();
  const float rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  if (rad <= 0.01f || segments < 1) {
    out = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    return;
  }
  const Vec2 centers[4] = {{r.x + r.width - rad, r.y + rad},
                           {r.x + r.width - rad, r.y + r.height - rad},
                           {r.x + rad, r.y + r.height - rad},
                           {r.x + rad, r.y + rad}};
  // The arcs start at the lower right (y up) and go round counter-clockwise, in the order of
  // `centers`; the two arrays must stay in step.
  const float startAngles[4] = {-90, 0, 90, 180};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= segments; ++i) {
      const float a = (startAngles[c] + 90.0f * static_cast<float>(i) / static_cast<float>(segments)) * kDeg;
      out.push_back({centers[c].x + std::cos(a) * rad, centers[c].y + std::sin(a) * rad});
    }
  }
}

// Walks the edges, keeping the points inside and adding one wherever an edge crosses the line.
// Distances of -3 and 1 give t = 0.75, three quarters along the edge. The result is empty when
// everything lies outside.
void UiShapes::ClipHalfPlane(std::vector<Vec2>& poly, Vec2 normal, float limit) {
  if (poly.empty()) return;
  std::vector<Vec2> out;
  out.reserve(poly.size() + 2);
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = poly[i];
    const Vec2 b = poly[(i + 1) % n];
    const float da = Vec2::Dot(normal, a) - limit;
    const float db = Vec2::Dot(normal, b) - limit;
    if (da <= 0) out.push_back(a);
    // Strict signs on both ends: a point exactly on the line was already kept above and must not
    // be added again as a crossing.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      const float t = da / (da - db);
      out.push_back(a + (b - a) * t);
    }
  }
  poly.swap(out);
}

// Finds the exit from the sharp rectangle first, then corrects it if it lies in the square of a
// rounded corner.
Vec2 UiShapes::RayExit(const Rect& r, float radius, Vec2 from, Vec2 dir) {
  constexpr float kInf = 1e30f;
  constexpr float kEps = 1e-6f;
  // A ray parallel to a pair of sides never reaches them, so that axis gets a huge distance and
  // the other one decides.
  const float tx = dir.x > kEps ? (r.x + r.width - from.x) / dir.x : dir.x < -kEps ? (r.x - from.x) / dir.x : kInf;
  const float ty = dir.y > kEps ? (r.y + r.height - from.y) / dir.y : dir.y < -kEps ? (r.y - from.y) / dir.y : kInf;
  const float t = std::max(0.0f, std::min(tx, ty));
  Vec2 q = from + dir * t;
  const float rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  if (rad <= 0) return q;
  const bool left = q.x < r.x + rad, right = q.x > r.x + r.width - rad;
  const bool bottom = q.y < r.y + rad, top = q.y > r.y + r.height - rad;
  // Outside the corner squares the rounded and sharp outlines are the same.
  if (!(left || right) || !(bottom || top)) return q;
  const Vec2 c{left ? r.x + rad : r.x + r.width - rad, bottom ? r.y + rad : r.y + r.height - rad};
  const Vec2 d = dir.Normalized();
  const Vec2 m = from - c;
  const float b = Vec2::Dot(m, d);
  // Ray against corner circle, with the larger root as the way out. From (50, 50) along the
  // diagonal of a 100 by 100 rectangle with radius 20, b is about -42.4, disc is 400 and s about
  // 62.4, which ends near (94.1, 94.1). A ray that misses the circle keeps the sharp point.
  const float disc = b * b - (m.SqrMagnitude() - rad * rad);
  if (disc < 0) return q;
  const float s = -b + std::sqrt(disc);
  return s > 0 ? from + d * s : q;
}

void UiShapes::Wedge(const Rect& r, float radius, Vec2 center, float startDeg, float sweepDeg, std::vector<Vec2>& out) {
  out.clear();
  const float span = std::fabs(sweepDeg);
  if (span <= 0) return;
  const float dirSign = sweepDeg < 0 ? -1.0f : 1.0f;
  // Offsets (degrees along the sweep) where the outline must have a point.
  std::vector<float> offsets;
  // Steps of at most 5 degrees: a span of 12 takes 3 steps of 4 degrees, so 4 points.
  const int steps = std::max(1, static_cast<int>(std::ceil(span / 5.0f)));
  for (int i = 0; i <= steps; ++i) offsets.push_back(span * static_cast<float>(i) / static_cast<float>(steps));
  const Vec2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  for (const Vec2& c : corners) {
    const Vec2 v = c - center;
    if (v.SqrMagnitude() < 1e-8f) continue;
    const float a = std::atan2(v.y, v.x) / kDeg;
    // Measures the corner along the direction of the sweep. Starting at 90 and turning -180, a
    // corner at 45 gets offset 45 and is kept; one at 135 gets -45, wraps to 315 and is left out.
    float d = (a - startDeg) * dirSign;
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 0 && d < span) offsets.push_back(d);
  }
  std::sort(offsets.begin(), offsets.end());
  for (float off : offsets) {
    const float a = (startDeg + off * dirSign) * kDeg;
    out.push_back(RayExit(r, radius, center, {std::cos(a), std::sin(a)}));
  }
}

// A 200 by 100 rectangle with aspect 1 becomes 100 by 100, moved right by 50. Without a positive
// aspect and size the rectangle comes back unchanged.
Rect UiShapes::FitAspect(const Rect& r, float aspect) {
  if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  const float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}
