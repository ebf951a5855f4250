/*
 * Turns shapes in pixel coordinates into triangles appended to a mesh, and smooths their edges
 * with geometry: full colour ends half a pixel inside the edge and fades to clear half a pixel
 * outside. Line and RoundedRect build an outline for ConvexPolygon, while Polyline goes through
 * Line or Strip; Quad adds no soft border. Indices count from the mesh's present vertex total, so
 * many shapes can share one mesh. The thread_local lists are scratch space, refilled by each call
 * that uses them.
 */
#include "platform/render/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfFeather = 0.5f;  // the soft border spans half a pixel either side of the edge

// Keeps the hue at zero alpha, so the border fades in opacity without drifting towards another
// colour.
Color Transparent(Color c) { return c.WithAlpha(0); }

void Push(Tessellator::Mesh& m, Vec2 p, Color c) { m.vertices.push_back({p, c, {}}); }

void Tri(Tessellator::Mesh& m, int a, int b, int c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

// Two triangles over a quad a-b-c-d (in order around it).
void QuadIdx(Tessellator::Mesh& m, int a, int b, int c, int d) {
  Tri(m, a, b, c);
  Tri(m, a, c, d);
}

// Thin shapes are drawn half a pixel wide either side and fainter, like their coverage.
void ThinToCoverage(float& halfWidth, Color& color) {
  // A half-width of 0.1 becomes 0.5 with alpha times 0.2. Both arguments are changed in place.
  if (halfWidth < kHalfFeather) {
    color.a *= std::max(halfWidth, 0.0f) / kHalfFeather;
    halfWidth = kHalfFeather;
  }
}
}  // namespace

int Tessellator::CircleSegments(float radiusPx) {
  if (!(radiusPx > 0)) return 8;
  constexpr float kMaxError = 0.25f;
  // Also protects the acos below, whose argument would fall under -1 for radii below an eighth of
  // a pixel.
  if (radiusPx <= kMaxError * 2) return 8;
  // A chord spanning the angle step strays from the arc by r * (1 - cos(step / 2)); this solves
  // for a stray of a quarter pixel. Radius 50 gives a step of about 0.2 and so 32 segments.
  const float step = 2.0f * std::acos(1.0f - kMaxError / radiusPx);
  const int n = static_cast<int>(std::ceil(2.0f * kPi / step));
  return std::clamp(n, radiusPx < 3 ? 8 : 12, 256);
}

// The points may run either way round, but must be convex: the inside is filled as a fan from the
// first point. A point that is not finite drops the whole shape before anything reaches the mesh.
void Tessellator::ConvexPolygon(Mesh& m, const Vec2* pts, int count, Color color) {
  if (count < 3 || color.a <= 0) return;
  // Drop repeated points: a zero-length edge has no direction.
  thread_local std::vector<Vec2> p;
  p.clear();
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return;
    if (p.empty() || (pts[i] - p.back()).SqrMagnitude() > 1e-8f) p.push_back(pts[i]);
  }
  while (p.size() > 1 && (p.front() - p.back()).SqrMagnitude() <= 1e-8f) p.pop_back();
  const int n = static_cast<int>(p.size());
  if (n < 3) return;
  // Twice the signed area. Its sign tells the winding, which turns the normals outward; near zero
  // the points lie on one line and there is nothing to fill.
  float area2 = 0;
  for (int i = 0; i < n; ++i) area2 += Vec2::Cross(p[i], p[(i + 1) % n]);
  if (std::fabs(area2) < 1e-6f) return;
  const float side = area2 > 0 ? 1.0f : -1.0f;

  thread_local std::vector<Vec2> normals;
  normals.resize(n);
  for (int i = 0; i < n; ++i) {
    const Vec2 d = (p[(i + 1) % n] - p[i]).Normalized();
    // For the square (0,0), (1,0), (1,1), (0,1) the area sum is 2, so side is 1 and the first
    // edge's normal is (0,-1), away from the square.
    normals[i] = Vec2{d.y, -d.x} * side;  // outward
  }
  const int base = static_cast<int>(m.vertices.size());
  const Color clear = Transparent(color);
  // The first n new vertices are the solid inner outline, the next n the clear outer one, matched
  // by index.
  m.vertices.resize(base + 2 * n);
  for (int i = 0; i < n; ++i) {
    const Vec2 nPrev = normals[(i + n - 1) % n], nNext = normals[i];
    Vec2 vn = (nPrev + nNext).Normalized();
    // Opposite normals cancel out and leave no shared direction.
    if (vn.SqrMagnitude() < 0.5f) vn = nNext;
    // Mitre so the border keeps its width along both edges; capped at sharp corners.
    const float offset = kHalfFeather / std::max(Vec2::Dot(vn, nNext), 0.25f);
    // At a right angle the dot product is 0.707, so the vertex moves 0.707 along the diagonal,
    // which is half a pixel from each edge. The 0.25 floor limits the move to 2 pixels.
    m.vertices[base + i] = {p[i] - vn * offset, color, {}};
    m.vertices[base + n + i] = {p[i] + vn * offset, clear, {}};
  }
  for (int i = 1; i + 1 < n; ++i) Tri(m, base, base + i, base + i + 1);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    QuadIdx(m, base + i, base + j, base + n + j, base + n + i);
  }
}

void Tessellator::Circle(Mesh& m, Vec2 c, float r, Color color, int segments) {
  if (!(r > 0) || color.a <= 0 || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r)) return;
  if (r < kHalfFeather) {
    color.a *= (r / kHalfFeather) * (r / kHalfFeather);  // a dot fainter by its area
    r = kHalfFeather;
  }
  const int n = segments >= 3 ? segments : CircleSegments(r);
  const int base = static_cast<int>(m.vertices.size());
  const Color clear = Transparent(color);
  // Vertices sit on the circle; the chord's mid-point lies a little inside, so push out by
  // half the sagitta to keep the visible radius right.
  const float sag = r * (1.0f - std::cos(kPi / n)) * 0.5f;
  // Radius 10 gets 15 segments and a push of about 0.11, so full colour ends at 9.61 and the fade
  // at 10.61.
  const float inner = std::max(r + sag - kHalfFeather, 0.0f), outer = r + sag + kHalfFeather;
  Push(m, c, color);
  const float step = 2.0f * kPi / n;
  for (int i = 0; i < n; ++i) {
    const Vec2 dir{std::cos(step * i), std::sin(step * i)};
    Push(m, c + dir * inner, color);
    Push(m, c + dir * outer, clear);
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // The centre is at base, followed by an inner and outer vertex for each direction; hence the
    // step of two.
    const int in0 = base + 1 + 2 * i, out0 = in0 + 1, in1 = base + 1 + 2 * j, out1 = in1 + 1;
    Tri(m, base, in0, in1);
    QuadIdx(m, in0, in1, out1, out0);
  }
}

void Tessellator::Ring(Mesh& m, Vec2 c, float r, float thickness, Color color, int segments) {
  if (!(r > 0) || !(thickness > 0) || color.a <= 0) return;
  float h = thickness * 0.5f;
  ThinToCoverage(h, color);
  const int n = segments >= 3 ? segments : CircleSegments(r + h);
  // From outside in: clear, solid, solid, clear. Radius 10 and thickness 4 give 12.5, 11.5, 8.5
  // and 7.5. The floor at zero is for rings thick enough to close their own hole.
  const float radii[4] = {r + h + kHalfFeather, r + h - kHalfFeather, std::max(r - h + kHalfFeather, 0.0f),
                          std::max(r - h - kHalfFeather, 0.0f)};
  const Color colors[4] = {Transparent(color), color, color, Transparent(color)};
  const int base = static_cast<int>(m.vertices.size());
  const float step = 2.0f * kPi / n;
  for (int i = 0; i < n; ++i) {
    const Vec2 dir{std::cos(step * i), std::sin(step * i)};
    for (int k = 0; k < 4; ++k) Push(m, c + dir * radii[k], colors[k]);
  }
  for (int i = 0; i < n; ++i) {
    // The modulo joins the last spoke to the first.
    const int a = base + 4 * i, b = base + 4 * ((i + 1) % n);
    for (int k = 0; k < 3; ++k) QuadIdx(m, a + k, b + k, b + k + 1, a + k + 1);
  }
}

void Tessellator::Line(Mesh& m, Vec2 a, Vec2 b, float thickness, Color color, bool roundCaps) {
  if (!(thickness > 0) || color.a <= 0) return;
  float h = thickness * 0.5f;
  ThinToCoverage(h, color);
  const Vec2 d = b - a;
  const float len = d.Magnitude();
  // Too short to have a direction: round caps leave a dot, flat ends leave nothing.
  if (len < 1e-4f) {
    if (roundCaps) Circle(m, a, h, color);
    return;
  }
  const Vec2 dir = d / len;
  const Vec2 nrm{-dir.y, dir.x};
  thread_local std::vector<Vec2> pts;
  pts.clear();
  if (!roundCaps) {
    pts = {a + nrm * h, b + nrm * h, b - nrm * h, a - nrm * h};
  } else {
    // Each cap is half a circle, with at least 4 steps. The straight sides need no points of their
    // own, as they join the end of one cap to the start of the other.
    const int half = std::max(CircleSegments(h) / 2, 4);
    // One sweep of decreasing angle: around `to` from +normal to -normal, then around `from`.
    for (int k = 0; k <= half; ++k) {
      const float phi = kPi * 0.5f - kPi * k / half;
      pts.push_back(b + (dir * std::cos(phi) + nrm * std::sin(phi)) * h);
    }
    for (int k = 0; k <= half; ++k) {
      const float phi = -kPi * 0.5f - kPi * k / half;
      pts.push_back(a + (dir * std::cos(phi) + nrm * std::sin(phi)) * h);
    }
  }
  ConvexPolygon(m, pts.data(), static_cast<int>(pts.size()), color);
}

// Lays four vertices across the path at each kept point (clear, solid, solid, clear) and joins
// neighbouring rows with three quads. All three arrays must hold count entries.
void Tessellator::Strip(Mesh& m, const Vec2* points, const float* halfWidths, const Color* colors, int count) {
  // Points too close to the previous one are skipped; their direction is noise.
  thread_local std::vector<int> keep;
  keep.clear();
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return;
    // The limit is squared: points within a hundredth of a pixel of the last kept one are dropped.
    // Indices are stored, so widths and colours still match their points.
    if (keep.empty() || (points[i] - points[keep.back()]).SqrMagnitude() > 1e-4f) keep.push_back(i);
  }
  const int n = static_cast<int>(keep.size());
  if (n < 2) return;
  const int base = static_cast<int>(m.vertices.size());
  for (int k = 0; k < n; ++k) {
    const Vec2 p = points[keep[k]];
    // An end point has one neighbour; the missing side stays zero, and the sum below then takes
    // the other's direction.
    const Vec2 dIn = k > 0 ? (p - points[keep[k - 1]]).Normalized() : Vec2{};
    const Vec2 dOut = k + 1 < n ? (points[keep[k + 1]] - p).Normalized() : Vec2{};
    Vec2 t = (dIn + dOut).Normalized();
    if (t.SqrMagnitude() < 0.5f) t = k + 1 < n ? dOut : dIn;  // a full turn back
    const Vec2 nrm{-t.y, t.x};
    const Vec2 segN = k + 1 < n ? Vec2{-dOut.y, dOut.x} : Vec2{-dIn.y, dIn.x};
    // A right-angle turn puts the two normals 45 degrees apart, so the row is widened 1.414 times
    // to keep the strip's width. The 0.5 floor limits this to twice.
    const float mitre = 1.0f / std::max(std::fabs(Vec2::Dot(nrm, segN)), 0.5f);
    float h = halfWidths[keep[k]];
    Color c = colors[keep[k]];
    // Done for each point, so a strip tapering to nothing fades out instead of ending in a hard
    // tip.
    ThinToCoverage(h, c);
    Push(m, p + nrm * ((h + kHalfFeather) * mitre), Transparent(c));
    Push(m, p + nrm * ((h - kHalfFeather) * mitre), c);
    Push(m, p - nrm * ((h - kHalfFeather) * mitre), c);
    Push(m, p - nrm * ((h + kHalfFeather) * mitre), Transparent(c));
  }
  for (int k = 0; k + 1 < n; ++k) {
    const int a = base + 4 * k, b = a + 4;
    for (int s = 0; s < 3; ++s) QuadIdx(m, a + s, b + s, b + s + 1, a + s + 1);
  }
}

void Tessellator::Polyline(Mesh& m, const Vec2* points, int count, float thickness, Color color, bool roundJoins) {
  if (count < 2 || !(thickness > 0) || color.a <= 0) return;
  // Separate round-capped lines overlap at the joins. That cannot be seen in an opaque colour, but
  // a translucent one would be blended twice there, so it goes through Strip.
  if (roundJoins && color.a >= 0.999f) {
    for (int i = 0; i + 1 < count; ++i) Line(m, points[i], points[i + 1], thickness, color, true);
    return;
  }
  thread_local std::vector<float> widths;
  thread_local std::vector<Color> colors;
  widths.assign(count, thickness * 0.5f);
  colors.assign(count, color);
  Strip(m, points, widths.data(), colors.data(), count);
}

void Tessellator::RoundedRect(Mesh& m, Vec2 tl, Vec2 size, float radius, Color color) {
  if (!(size.x > 0) || !(size.y > 0)) return;
  // At most half the shorter side: a 100 x 20 rectangle asked for radius 50 gets 10.
  const float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
  thread_local std::vector<Vec2> pts;
  pts.clear();
  if (r < 0.5f) {
    pts = {tl, {tl.x + size.x, tl.y}, tl + size, {tl.x, tl.y + size.y}};
  } else {
    // Radius 10 has 15 segments for the circle, so 3 steps and four points a corner.
    const int quarter = std::max(CircleSegments(r) / 4, 2);
    const Vec2 centres[4] = {{tl.x + size.x - r, tl.y + r},
                             {tl.x + size.x - r, tl.y + size.y - r},
                             {tl.x + r, tl.y + size.y - r},
                             {tl.x + r, tl.y + r}};
    // Screen y points down: angles run clockwise on screen from the top-right corner.
    for (int corner = 0; corner < 4; ++corner) {
      // Corner 0 starts at -90 degrees, straight up on screen, and turns to the right. When the
      // radius takes up a whole side, neighbouring corners share a point, which ConvexPolygon
      // drops as a repeat.
      const float start = -kPi * 0.5f + corner * kPi * 0.5f;
      for (int k = 0; k <= quarter; ++k) {
        const float phi = start + (kPi * 0.5f) * k / quarter;
        pts.push_back(centres[corner] + Vec2{std::cos(phi), std::sin(phi)} * r);
      }
    }
  }
  ConvexPolygon(m, pts.data(), static_cast<int>(pts.size()), color);
}

// Corners must go around the quad, since it is split along the line from the first to the third;
// another order would make the triangles overlap.
void Tessellator::Quad(Mesh& m, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
  const int base = static_cast<int>(m.vertices.size());
  for (int i = 0; i < 4; ++i) m.vertices.push_back({corners[i], color, uvs[i]});
  QuadIdx(m, base, base + 1, base + 2, base + 3);
}
