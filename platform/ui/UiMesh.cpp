/*
 * Collects vertices and index triples in the graphic's own space and hands them to the renderer in
 * one call. Draw moves the vertices to the screen in place, so a mesh has to be cleared and built
 * again before its next draw.
 */
#include "platform/ui/UiMesh.h"

#include "platform/render/Graphics.h"

// An area 100 wide starting at 10 puts x = 35 a quarter of the way from uvMin.x to uvMax.x. An
// axis of zero size stays at uvMin instead of dividing by zero.
Vec2 UiMesh::UvMap::operator()(Vec2 p) const {
  const float fx = areaSize.x != 0 ? (p.x - areaMin.x) / areaSize.x : 0;
  const float fy = areaSize.y != 0 ? (p.y - areaMin.y) / areaSize.y : 0;
  return {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMin.y + (uvMax.y - uvMin.y) * fy};
}

// The vectors keep their capacity for the next graphic. The uv map goes too, so SetUvMap has to
// come after Clear.
void UiMesh::Clear() {
  vertices_.clear();
  indices_.clear();
  uvMap_ = nullptr;
}

int UiMesh::AddVertex(Vec2 local, Color color, Vec2 uv) {
  if (uvMap_ != nullptr) uv = (*uvMap_)(local);
  vertices_.push_back(Vertex{local, color, uv});
  return static_cast<int>(vertices_.size()) - 1;
}

void UiMesh::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

// An open outline of n points gives n - 1 triangles, and closing adds the one from last to first.
// With two points that one would only repeat the first triangle, hence n > 2.
void UiMesh::AddFan(Vec2 center, const std::vector<Vec2>& outline, Color color, bool closed) {
  if (outline.size() < 2) return;
  const int c = AddVertex(center, color);
  const int first = static_cast<int>(vertices_.size());
  for (const Vec2& p : outline) AddVertex(p, color);
  const int n = static_cast<int>(outline.size());
  for (int i = 0; i + 1 < n; ++i) AddTriangle(c, first + i, first + i + 1);
  if (closed && n > 2) AddTriangle(c, first + n - 1, first);
}

void UiMesh::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
  // AddVertex lets a map override the uv it is given, so the map is set aside while the explicit
  // corners go in.
  const UvMap* saved = uvMap_;
  uvMap_ = nullptr;
  const int a = AddVertex(min, color, uvMin);
  const int b = AddVertex({min.x, max.y}, color, {uvMin.x, uvMax.y});
  const int c = AddVertex(max, color, uvMax);
  const int d = AddVertex({max.x, min.y}, color, {uvMax.x, uvMin.y});
  uvMap_ = saved;
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void UiMesh::Draw(const Texture* texture, const Affine2D& localToScreen) {
  if (indices_.empty()) return;
  for (Vertex& v : vertices_) v.position = localToScreen.Apply(v.position);
  Graphics::DrawGeometry(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
}

UiMesh& UiMesh::Scratch() {
  static UiMesh mesh;
  return mesh;
}
