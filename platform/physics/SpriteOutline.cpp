/*
 * Turns an alpha mask into polygons by walking the borders between solid and clear pixels. The
 * work is done in pixel units with y up: TraceLoops yields closed loops, FitLoop thins each one
 * towards the vertex limit, and ToLocal converts to local units last, because the tolerance and
 * the island area are measured in pixels. The hull path skips the tracing, starts from the
 * outermost solid pixels of each row and shares the same fitting and conversion.
 */
#include "platform/physics/SpriteOutline.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ConvexDecomposition.h"

namespace {
using Poly = std::vector<Vec2>;

// Cells outside the mask count as clear, so solid pixels on the image's rim still get boundary
// edges. The mask is held by reference and must outlive the grid.
struct Grid {
  const AlphaMask& mask;
  int threshold;
  // Rows counted from the bottom, so outlines come out y-up.
  bool Solid(int x, int row) const {
    if (x < 0 || row < 0 || x >= mask.width || row >= mask.height) return false;
    return mask.At(x, mask.height - 1 - row) >= threshold;
  }
};

// The ends are corner ids; dx and dy hold the unit step between them, which is what the turn test
// needs.
struct Edge {
  int from;
  int to;
  int dx;
  int dy;
};

// Boundary edges between solid and clear cells, running with the solid side on their left,
// chained into closed loops. Where two regions touch only at a corner, each loop takes the
// leftmost turn, so regions that share no side stay apart.
std::vector<Poly> TraceLoops(const Grid& g) {
  const int w = g.mask.width, h = g.mask.height;
  // A row of w cells has w + 1 corners. With w = 4, corner (3, 2) has id 2 * 5 + 3 = 13, and 13 %
  // 5 and 13 / 5 give 3 and 2 back.
  const int stride = w + 1;
  auto id = [&](int x, int y) { return y * stride + x; };
  std::vector<Edge> edges;
  std::vector<std::vector<int>> outgoing(static_cast<size_t>((w + 1) * (h + 1)));
  auto add = [&](int x0, int y0, int x1, int y1) {
    const int e = static_cast<int>(edges.size());
    edges.push_back({id(x0, y0), id(x1, y1), x1 - x0, y1 - y0});
    outgoing[static_cast<size_t>(id(x0, y0))].push_back(e);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!g.Solid(x, y)) continue;
      // A lone pixel at (0, 0) yields (0,0), (1,0), (1,1), (0,1): counter-clockwise, area +1.
      if (!g.Solid(x, y - 1)) add(x, y, x + 1, y);
      if (!g.Solid(x + 1, y)) add(x + 1, y, x + 1, y + 1);
      if (!g.Solid(x, y + 1)) add(x + 1, y + 1, x, y + 1);
      if (!g.Solid(x - 1, y)) add(x, y + 1, x, y);
    }
  }
  auto next = [&](const Edge& in) {
    const auto& outs = outgoing[static_cast<size_t>(in.to)];
    int best = outs.front();
    int bestTurn = -2;
    for (int e : outs) {
      const Edge& o = edges[static_cast<size_t>(e)];
      // With solid cells (0,0) and (1,1), the edge going up into corner (1,1) can turn left to
      // (0,1), cross 1, or right to (2,1), cross -1. Left stays on the first cell, so the two
      // regions get separate loops.
      const int cross = in.dx * o.dy - in.dy * o.dx;  // 1 left, 0 straight, -1 right
      if (cross > bestTurn) {
        bestTurn = cross;
        best = e;
      }
    }
    return best;
  };
  std::vector<char> used(edges.size(), 0);
  std::vector<Poly> loops;
  for (size_t start = 0; start < edges.size(); ++start) {
    if (used[start]) continue;
    Poly loop;
    int e = static_cast<int>(start);
    // As many edges enter a corner as leave it, so the walk cannot run dry; it stops on returning
    // to an edge already used.
    while (!used[static_cast<size_t>(e)]) {
      used[static_cast<size_t>(e)] = 1;
      const Edge& edge = edges[static_cast<size_t>(e)];
      loop.push_back({static_cast<float>(edge.from % stride), static_cast<float>(edge.from / stride)});
      e = next(edge);
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

// Distance to the endless line through a and b, not to the segment. For a = (0,0), b = (4,0), p =
// (2,1) the cross product is 4, and 4 / 4 gives 1. Coinciding ends fall back to the distance from
// a.
float PointLineDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len = ab.Magnitude();
  if (len < 1e-9f) return (p - a).Magnitude();
  return std::fabs(Vec2::Cross(ab, p - a)) / len;
}

// Marks the points to keep and leaves pts alone. The caller must mark both ends itself, since only
// points strictly between them are tested.
void Simplify(const Poly& pts, size_t first, size_t last, float tolerance, std::vector<char>& keep) {
  // Iterative Douglas-Peucker over pts[first..last] (indices may wrap past the end).
  const size_t n = pts.size();
  std::vector<std::pair<size_t, size_t>> stack{{first, last}};
  while (!stack.empty()) {
    auto [a, b] = stack.back();
    stack.pop_back();
    if (b <= a + 1) continue;
    float worst = -1;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
      const float d = PointLineDistance(pts[i % n], pts[a % n], pts[b % n]);
      if (d > worst) {
        worst = d;
        at = i;
      }
    }
    if (worst > tolerance) {
      keep[at % n] = 1;
      stack.push_back({a, at});
      stack.push_back({at, b});
    }
  }
}

Poly SimplifyClosed(const Poly& pts, float tolerance) {
  const size_t n = pts.size();
  if (n <= 3 || tolerance <= 0) return pts;
  // Anchor at the point farthest from the first one: a closed loop has no natural ends.
  size_t far = 0;
  float best = -1;
  for (size_t i = 1; i < n; ++i) {
    const float d = (pts[i] - pts[0]).SqrMagnitude();
    if (d > best) {
      best = d;
      far = i;
    }
  }
  std::vector<char> keep(n, 0);
  keep[0] = keep[far] = 1;
  Simplify(pts, 0, far, tolerance, keep);
  // Index n wraps to point 0, so this second chain closes the loop back to its start.
  Simplify(pts, far, n, tolerance, keep);
  Poly out;
  for (size_t i = 0; i < n; ++i) {
    if (keep[i]) out.push_back(pts[i]);
  }
  return out;
}

// The simplest outline within tolerance that is still simple and small enough.
Poly FitLoop(const Poly& raw, const OutlineOptions& o) {
  // Falls back to the raw loop if no attempt gives a valid polygon, so the result may exceed the
  // vertex limit.
  Poly best = raw;
  float tol = std::max(0.0f, o.tolerance);
  for (int attempt = 0; attempt < 24; ++attempt) {
    Poly p = ConvexDecomposition::Cleaned(SimplifyClosed(raw, tol));
    const bool ok = p.size() >= 3 && ConvexDecomposition::SignedArea(p) > 0 && ConvexDecomposition::IsSimple(p);
    if (ok && p.size() < best.size()) best = p;
    if (ok && static_cast<int>(p.size()) <= std::max(3, o.maxVerticesPerPath)) return p;
    // Each retry starts again from the raw loop with a looser tolerance: from 0 it goes 0.5, 0.75,
    // 1.125 and so on. Larger tolerances can make the outline cross itself, hence the validity
    // test on each attempt.
    tol = tol <= 0 ? 0.5f : tol * 1.5f;
  }
  return best;
}

// The pivot is a fraction of the image size, measured from the bottom left. In a 100 x 50 image
// with pivot (0.5, 0.5) and 100 pixels per unit, the top right corner becomes (0.5, 0.25).
Vec2 ToLocal(Vec2 p, const AlphaMask& m, const OutlineOptions& o) {
  const float ppu = o.pixelsPerUnit > 0 ? o.pixelsPerUnit : 100.0f;
  return {(p.x - o.pivot.x * static_cast<float>(m.width)) / ppu, (p.y - o.pivot.y * static_cast<float>(m.height)) / ppu};
}
}  // namespace

std::vector<std::vector<Vec2>> SpriteOutline::TraceOutlines(const AlphaMask& mask, const OutlineOptions& options) {
  std::vector<Poly> out;
  if (mask.width <= 0 || mask.height <= 0 || mask.alpha.size() < static_cast<size_t>(mask.width) * mask.height) return out;
  // A threshold of 0 would make fully clear pixels solid, so the lowest allowed is 1.
  const Grid grid{mask, std::clamp(options.alphaThreshold, 1, 255)};
  for (Poly& loop : TraceLoops(grid)) {
    Poly cleaned = ConvexDecomposition::Cleaned(loop);
    // Holes run clockwise: they are filled, so only outer loops count.
    const float area = ConvexDecomposition::SignedArea(cleaned);
    // One pixel is one unit of area here, so a 3 x 2 block measures 6 against minIslandPixels.
    if (cleaned.size() < 3 || area <= 0 || area < options.minIslandPixels) continue;
    Poly fitted = FitLoop(cleaned, options);
    for (Vec2& p : fitted) p = ToLocal(p, mask, options);
    out.push_back(std::move(fitted));
  }
  return out;
}

std::vector<Vec2> SpriteOutline::ConvexHull(const AlphaMask& mask, const OutlineOptions& options) {
  if (mask.width <= 0 || mask.height <= 0 || mask.alpha.size() < static_cast<size_t>(mask.width) * mask.height) return {};
  const Grid grid{mask, std::clamp(options.alphaThreshold, 1, 255)};
  Poly corners;
  for (int row = 0; row < mask.height; ++row) {
    int lo = -1, hi = -1;
    for (int x = 0; x < mask.width; ++x) {
      if (!grid.Solid(x, row)) continue;
      if (lo < 0) lo = x;
      hi = x;
    }
    if (lo < 0) continue;
    const float y0 = static_cast<float>(row), y1 = static_cast<float>(row + 1);
    // The inner pixels of a row cannot reach the hull, so its two ends are enough. The right edge
    // is hi + 1: solid pixels 2 to 4 span x from 2 to 5.
    corners.push_back({static_cast<float>(lo), y0});
    corners.push_back({static_cast<float>(lo), y1});
    corners.push_back({static_cast<float>(hi + 1), y0});
    corners.push_back({static_cast<float>(hi + 1), y1});
  }
  Poly hull = ConvexDecomposition::ConvexHull(corners);
  if (hull.size() < 3) return {};
  // Dropping hull points keeps the hull convex; the fit may cut corners by the tolerance.
  hull = FitLoop(hull, options);
  for (Vec2& p : hull) p = ToLocal(p, mask, options);
  return hull;
}
