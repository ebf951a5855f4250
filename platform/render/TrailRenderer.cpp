/*
 * Keeps a queue of stamped world positions, oldest in front, and draws it as a tapering, fading
 * strip. LateUpdate drops expired points, then adds or moves the head; Draw only reads the queue.
 * Both take time from Now, so ages are measured on the clock that stamped the points.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Graphics.h"
#include "platform/render/Tessellator.h"

double TrailRenderer::Now() const { return useUnscaledTime ? Time::unscaledTime() : Time::time(); }

void TrailRenderer::Clear() { state_.points.clear(); }

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  Clear();
}

void TrailRenderer::LateUpdate() {
  const double now = Now();
  auto& pts = state_.points;
  // The floor of one millisecond keeps the division by life in Draw finite when time is zero or
  // negative.
  const double life = std::max(time, 1e-3f);
  while (!pts.empty() && now - pts.front().laid > life) pts.pop_front();
  // Expiry has already run, so a trail that stopped emitting still shrinks away.
  if (!emitting || transform() == nullptr) return;
  const Vec2 here = transform()->position();
  // With a spacing of 0.05 and points at 0 and 0.03, moving to 0.04 shifts the head, while moving
  // to 0.06 adds a point.
  if (pts.empty()) {
    pts.push_back({here, now});
  } else if (pts.size() >= 2 && Vec2::Distance(pts[pts.size() - 2].position, here) < minVertexDistance) {
    // Short moves slide the head along instead of piling points up.
    pts.back() = {here, now};
  } else if (Vec2::Distance(pts.back().position, here) > 1e-6f) {
    pts.push_back({here, now});
  }
}

void TrailRenderer::Draw() {
  Affine2D toScreen;
  if (state_.points.size() < 2 || !WorldToScreen(toScreen)) return;
  // The root of the area scale gives one length scale: at 100 pixels per unit, width 0.1 becomes a
  // half-width of 5.
  const float k = std::sqrt(std::fabs(toScreen.Determinant()));
  const double now = Now();
  const double life = std::max(time, 1e-3f);
  static std::vector<Vec2> positions;
  static std::vector<float> widths;
  static std::vector<Color> colors;
  positions.clear();
  widths.clear();
  colors.clear();
  for (const Point& p : state_.points) {
    const float u = static_cast<float>(std::clamp((now - p.laid) / life, 0.0, 1.0));  // 0 at the head
    positions.push_back(toScreen.Apply(p.position));
    widths.push_back((startWidth + (endWidth - startWidth) * u) * k * 0.5f);
    colors.push_back(Color::Lerp(startColor, endColor, u));
  }
  static Tessellator::Mesh mesh;
  mesh.Clear();
  Tessellator::Strip(mesh, positions.data(), widths.data(), colors.data(), static_cast<int>(positions.size()));
  if (!mesh.empty())
    Graphics::DrawGeometry(nullptr, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                           static_cast<int>(mesh.indices.size()));
}
