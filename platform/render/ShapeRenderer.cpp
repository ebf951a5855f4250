/*
 * Turns a retained list of shapes into one screen-space triangle mesh per draw. The Add methods
 * append to `shapes`, which Draw leaves intact, so a shape shows every frame until the list is
 * cleared. Draw maps points through the local-to-screen matrix and scales radii and thicknesses by
 * a single factor, then submits the mesh once.
 */
#include "platform/render/ShapeRenderer.h"

#include <cmath>

#include "platform/render/Graphics.h"
#include "platform/render/Tessellator.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// Scale of lengths under the transform (the geometric mean of the axes).
float LengthScale(const Affine2D& m) { return std::sqrt(std::fabs(m.Determinant())); }

// True when both axes have equal length and are perpendicular, within a relative 1e-3, so a circle
// stays a circle. Scale (2, 2) passes; (2, 1) fails, since 1 > 0.002.
bool IsSimilarity(const Affine2D& m) {
  const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  return std::fabs(sx - sy) <= 1e-3f * std::max(sx, sy) && std::fabs(m.a * m.c + m.b * m.d) <= 1e-3f * sx * sy;
}
}  // namespace

void ShapeRenderer::AddLine(Vec2 from, Vec2 to, float thickness, Color c, bool roundCaps) {
  shapes.push_back({Kind::Line, {from, to}, 0, thickness, c, roundCaps});
}

void ShapeRenderer::AddPolyline(std::vector<Vec2> points, float thickness, Color c, bool roundJoins) {
  // The join flag is stored in the shape's roundCaps field, which Draw hands to the tessellator.
  shapes.push_back({Kind::Polyline, std::move(points), 0, thickness, c, roundJoins});
}

void ShapeRenderer::AddCircle(Vec2 center, float radius, Color c) {
  shapes.push_back({Kind::Circle, {center}, radius, 0, c, true});
}

void ShapeRenderer::AddRing(Vec2 center, float radius, float thickness, Color c) {
  shapes.push_back({Kind::Ring, {center}, radius, thickness, c, true});
}

void ShapeRenderer::AddPolygon(std::vector<Vec2> points, Color c) {
  shapes.push_back({Kind::Polygon, std::move(points), 0, 0, c, true});
}

void ShapeRenderer::Draw() {
  Affine2D m;
  if (!LocalToScreen(m)) return;
  const float k = LengthScale(m);
  const bool similar = IsSimilarity(m);
  // Shared by all instances and reused to keep their capacity, so Draw must not run on two threads
  // at once.
  static Tessellator::Mesh mesh;
  static std::vector<Vec2> pts;
  mesh.Clear();
  for (const Shape& s : shapes) {
    const Color c = s.color * color;
    // The circle and ring cases read points[0] unchecked and rely on this.
    if (s.points.empty()) continue;
    pts.clear();
    switch (s.kind) {
      case Kind::Line:
        if (s.points.size() >= 2)
          Tessellator::Line(mesh, m.Apply(s.points[0]), m.Apply(s.points[1]), s.thickness * k, c, s.roundCaps);
        break;
      case Kind::Polyline:
        for (Vec2 p : s.points) pts.push_back(m.Apply(p));
        Tessellator::Polyline(mesh, pts.data(), static_cast<int>(pts.size()), s.thickness * k, c, s.roundCaps);
        break;
      case Kind::Circle:
        if (similar) {
          Tessellator::Circle(mesh, m.Apply(s.points[0]), s.radius * k, c);
        } else {
          // k is the geometric mean of the axes, less than the longer one: scale (4, 1) gives k =
          // 2, so segments are counted for 3 * radius.
          const int n = Tessellator::CircleSegments(s.radius * k * 1.5f);
          for (int i = 0; i < n; ++i) {
            const float a = 2 * kPi * i / n;
            // The offset is added in local units before the transform, which stretches the outline
            // into an ellipse.
            pts.push_back(m.Apply(s.points[0] + Vec2{std::cos(a), std::sin(a)} * s.radius));
          }
          Tessellator::ConvexPolygon(mesh, pts.data(), n, c);
        }
        break;
      case Kind::Ring:
        Tessellator::Ring(mesh, m.Apply(s.points[0]), s.radius * k, s.thickness * k, c);
        break;
      case Kind::Polygon:
        for (Vec2 p : s.points) pts.push_back(m.Apply(p));
        Tessellator::ConvexPolygon(mesh, pts.data(), static_cast<int>(pts.size()), c);
        break;
    }
  }
  if (!mesh.empty())
    Graphics::DrawGeometry(nullptr, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                           static_cast<int>(mesh.indices.size()));
}
