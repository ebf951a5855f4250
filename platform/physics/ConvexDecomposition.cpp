/*
 * Cuts a collider outline into convex counter-clockwise pieces the simulation can take, without
 * keeping state between calls. Decompose drives the work: it cleans the points, fixes the winding
 * and checks for crossings. A convex outline goes straight to SplitConvex, while a concave one is
 * cut into triangles that MergePieces joins again where it can. Crossing outlines, or ones that
 * yield no ear, become their convex hull. Triangles and merged pieces are lists of indices into
 * one cleaned point array, so shared edges are matched exactly rather than by comparing floats.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/Log.h"

namespace {
using Poly = std::vector<Vec2>;
using Indices = std::vector<int>;

// Positive when b lies to the left of the line from o through a: o (0,0), a (1,0), b (0,1) gives
// 1. The size is twice the triangle's area.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

// Turns sharper than this (relative to the edge lengths) count as corners, not straight runs.
bool IsLeftTurn(Vec2 a, Vec2 b, Vec2 c) {
  const float cr = Cross(a, b, c);
  // The cross product divided by this is the sine of the turn at b, so the threshold is an angle
  // and does not depend on the polygon's size.
  const float scale = (b - a).Magnitude() * (c - b).Magnitude();
  return cr > 1e-6f * scale;
}

// Uses the same limit as IsLeftTurn, so a corner is a left turn, collinear or a right turn. A
// repeated point and a spike that folds straight back also count as collinear.
bool IsCollinear(Vec2 a, Vec2 b, Vec2 c) {
  const float cr = Cross(a, b, c);
  const float scale = (b - a).Magnitude() * (c - b).Magnitude();
  return std::fabs(cr) <= 1e-6f * scale;
}

// Gives 1 when c is left of the line a to b, -1 when right and 0 when on it.
int Orientation(Vec2 a, Vec2 b, Vec2 c) {
  const float cr = Cross(a, b, c);
  const float scale = std::max(1e-12f, (b - a).Magnitude() * (c - a).Magnitude());
  if (cr > 1e-7f * scale) return 1;
  if (cr < -1e-7f * scale) return -1;
  return 0;
}

// Only a bounding box test, so it is valid only once p is known to lie on the line through a and
// b.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d), o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
  // Each segment has its ends on different sides of the other. For (0,0)-(2,2) against (0,2)-(2,0)
  // the signs are 1, -1 and -1, 1, so they cross.
  if (o1 != o2 && o3 != o4) return true;
  // Segments on one line give four zeros and pass the test above unnoticed; these checks find
  // their overlap.
  if (o1 == 0 && OnSegment(a, b, c)) return true;
  if (o2 == 0 && OnSegment(a, b, d)) return true;
  if (o3 == 0 && OnSegment(c, d, a)) return true;
  if (o4 == 0 && OnSegment(c, d, b)) return true;
  return false;
}

bool InTriangleOrOnEdge(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; false when no ear is found.
bool Triangulate(const Poly& pts, std::vector<Indices>& triangles) {
  Indices v(pts.size());
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<int>(i);
  // Each round clips one vertex, so five points give two ears plus the final triangle.
  while (v.size() > 3) {
    bool clipped = false;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
      const int ip = v[(i + n - 1) % n], ic = v[i], in = v[(i + 1) % n];
      const Vec2 a = pts[static_cast<size_t>(ip)], b = pts[static_cast<size_t>(ic)], c = pts[static_cast<size_t>(in)];
      if (!IsLeftTurn(a, b, c)) continue;
      bool blocked = false;
      for (size_t k = 0; k < n && !blocked; ++k) {
        const int ik = v[k];
        if (ik == ip || ik == ic || ik == in) continue;
        const Vec2 p = pts[static_cast<size_t>(ik)];
        // Another vertex at the same position as an ear's corner would count as on its edge and
        // block it.
        if (p == a || p == b || p == c) continue;
        blocked = InTriangleOrOnEdge(p, a, b, c);
      }
      if (blocked) continue;
      triangles.push_back({ip, ic, in});
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // The triangles found so far stay in the output, so the caller must discard them.
    if (!clipped) return false;
  }
  // The last three points can be flat after the clipping; such a triangle has no area and is left
  // out.
  if (IsLeftTurn(pts[static_cast<size_t>(v[0])], pts[static_cast<size_t>(v[1])], pts[static_cast<size_t>(v[2])])) {
    triangles.push_back({v[0], v[1], v[2]});
  }
  return true;
}

bool ConvexIndices(const Poly& pts, const Indices& poly) {
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[static_cast<size_t>(poly[(i + n - 1) % n])];
    const Vec2 b = pts[static_cast<size_t>(poly[i])];
    const Vec2 c = pts[static_cast<size_t>(poly[(i + 1) % n])];
    // A straight joint is refused too, so merged pieces stay strictly convex.
    if (!IsLeftTurn(a, b, c)) return false;
  }
  return true;
}

// Joins pieces across shared edges while the result stays convex and small enough.
void MergePieces(const Poly& pts, std::vector<Indices>& pieces, int maxVertices) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i) {
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        const Indices& P = pieces[i];
        const Indices& Q = pieces[j];
        // The two ends of the shared edge occur in both pieces: two triangles join into 3 + 3 - 2
        // = 4 vertices.
        if (static_cast<int>(P.size() + Q.size()) - 2 > maxVertices) continue;
        for (size_t k = 0; k < P.size() && !merged; ++k) {
          const int u = P[k], v = P[(k + 1) % P.size()];
          // Q must run v -> u along the same edge.
          for (size_t m = 0; m < Q.size(); ++m) {
            if (Q[m] != v || Q[(m + 1) % Q.size()] != u) continue;
            // With P {0,1,2} and Q {0,2,3} the shared edge is 2 to 0: P gives 0,1,2 and Q adds 3.
            Indices joined;
            // P from v round to u, then Q strictly between u and v.
            for (size_t s = 0; s < P.size(); ++s) joined.push_back(P[(k + 1 + s) % P.size()]);
            for (size_t s = 2; s < Q.size(); ++s) joined.push_back(Q[(m + s) % Q.size()]);
            if (ConvexIndices(pts, joined)) {
              pieces[i] = std::move(joined);
              // Q now refers to another piece, so all the loops end here and the search starts
              // afresh. Each merge removes one piece, which bounds the rounds.
              pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
              merged = true;
            }
            break;
          }
        }
      }
    }
  }
}
}  // namespace

float ConvexDecomposition::SignedArea(const std::vector<Vec2>& polygon) {
  // Summed in double because the products can nearly cancel when the polygon lies far from the
  // origin.
  double a = 0;
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = polygon[i], q = polygon[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(a * 0.5);
}

bool ConvexDecomposition::IsSimple(const std::vector<Vec2>& polygon) {
  const size_t n = polygon.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
    for (size_t j = i + 1; j < n; ++j) {
      // The first and last edges are neighbours too, meeting at point 0.
      const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
      const Vec2 c = polygon[j], d = polygon[(j + 1) % n];
      if (adjacent) {
        // Neighbours share one point; they must not fold back over each other.
        const Vec2 shared = j == i + 1 ? b : a;
        const Vec2 farA = j == i + 1 ? a : b;
        const Vec2 farB = j == i + 1 ? d : c;
        // Collinear with a positive dot product means both edges leave the shared point in the
        // same direction.
        if (Orientation(farA, shared, farB) == 0 && Vec2::Dot(farA - shared, farB - shared) > 0) return false;
        continue;
      }
      if (SegmentsMeet(a, b, c, d)) return false;
    }
  }
  return true;
}

bool ConvexDecomposition::IsConvex(const std::vector<Vec2>& polygon) {
  const size_t n = polygon.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!IsLeftTurn(polygon[(i + n - 1) % n], polygon[i], polygon[(i + 1) % n])) return false;
  }
  // Left turns alone are not enough: a five-pointed star drawn in one stroke turns left at every
  // corner, yet crosses itself.
  return IsSimple(polygon);
}

std::vector<Vec2> ConvexDecomposition::Cleaned(const std::vector<Vec2>& polygon, float weld) {
  Poly out;
  for (const Vec2& p : polygon) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty() && (p - out.back()).SqrMagnitude() <= weld * weld) continue;
    out.push_back(p);
  }
  while (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= weld * weld) out.pop_back();
  bool changed = true;
  // Removing a point changes the angles at its neighbours, so the scan restarts until a pass
  // removes nothing. Fewer than three points may remain.
  while (changed && out.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      const size_t n = out.size();
      if (IsCollinear(out[(i + n - 1) % n], out[i], out[(i + 1) % n])) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return out;
}

std::vector<Vec2> ConvexDecomposition::ConvexHull(std::vector<Vec2> points) {
  std::vector<Vec2> hull;
  ConvexHullInto(points, hull);
  return hull;
}

void ConvexDecomposition::ConvexHullInto(std::vector<Vec2>& points, std::vector<Vec2>& hull) {
  points.erase(std::remove_if(points.begin(), points.end(), [](Vec2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }),
               points.end());
  // The two passes below need the points from left to right, and sorting also puts equal points
  // side by side for unique.
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) {
    hull = points;
    return;
  }
  hull.assign(points.size() * 2, Vec2{});
  size_t k = 0;
  for (const Vec2& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The upper chain runs back from the second-last point, and `lower` stops it from popping the
  // finished lower chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    const Vec2 p = points[i];
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The walk ends on its starting point again: a unit square leaves k at 5, and 4 points are kept.
  hull.resize(k - 1);
}

std::vector<std::vector<Vec2>> ConvexDecomposition::SplitConvex(const std::vector<Vec2>& convex, int maxVertices) {
  if (maxVertices < 3) maxVertices = 3;
  const size_t n = convex.size();
  if (n < 3) return {};
  if (static_cast<int>(n) <= maxVertices) return {convex};
  std::vector<Poly> out;
  size_t start = 1;
  while (start + 1 < n) {
    // Ten vertices with a limit of 8 give 0,1..7 and then 0,7,8,9. Starting the next fan at the
    // last vertex used leaves no gap between them.
    const size_t end = std::min(start + static_cast<size_t>(maxVertices) - 2, n - 1);
    Poly piece{convex[0]};
    for (size_t i = start; i <= end; ++i) piece.push_back(convex[i]);
    out.push_back(std::move(piece));
    start = end;
  }
  return out;
}

std::vector<std::vector<Vec2>> ConvexDecomposition::Decompose(const std::vector<Vec2>& outline, int maxVertices) {
  if (maxVertices < 3) maxVertices = 3;
  Poly pts = Cleaned(outline);
  if (pts.size() < 3) return {};
  // The turn tests and the ear clipping read a left turn as a convex corner, which holds only for
  // counter-clockwise points.
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (!IsSimple(pts)) {
    Log::Warning("Collider outline crosses itself; using its convex hull");
    return SplitConvex(ConvexHull(pts), maxVertices);
  }
  if (IsConvex(pts)) return SplitConvex(pts, maxVertices);
  std::vector<Indices> pieces;
  if (!Triangulate(pts, pieces)) {
    Log::Warning("Collider outline could not be cut into triangles; using its convex hull");
    return SplitConvex(ConvexHull(pts), maxVertices);
  }
  MergePieces(pts, pieces, maxVertices);
  std::vector<Poly> out;
  out.reserve(pieces.size());
  for (const Indices& piece : pieces) {
    Poly p;
    p.reserve(piece.size());
    for (int i : piece) p.push_back(pts[static_cast<size_t>(i)]);
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<Vec2> ConvexDecomposition::Transformed(const std::vector<Vec2>& piece, const Affine2D& m) {
  Poly out;
  TransformedInto(piece, m, out);
  return out;
}

void ConvexDecomposition::TransformedInto(const std::vector<Vec2>& piece, const Affine2D& m, std::vector<Vec2>& out) {
  // `out` must not be the same vector as `piece`, which this would empty before it is read.
  out.clear();
  for (const Vec2& p : piece) out.push_back(m.Apply(p));
  if (m.Determinant() < 0) std::reverse(out.begin(), out.end());
}
