#pragma once
// Triangles of one graphic in its own space, then drawn through a local-to-screen transform.
// Graphics reuse one scratch mesh, so drawing allocates nothing once warmed up.
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Vertex.h"

class Texture;

class UiMesh {
 public:
  void Clear();
  int AddVertex(Vec2 local, Color color, Vec2 uv = {});
  void AddTriangle(int a, int b, int c);
  // A fan around `center` over the outline points (convex outlines, wedges).
  void AddFan(Vec2 center, const std::vector<Vec2>& outline, Color color, bool closed);
  void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
  bool empty() const { return indices_.empty(); }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  // Maps every vertex to the screen and draws; `texture` may be null for flat colour.
  void Draw(const Texture* texture, const Affine2D& localToScreen);

  // The shared scratch mesh.
  static UiMesh& Scratch();

  // Where texture coordinates come from: a point's fraction across the rectangle `area` maps
  // to the uv rectangle (uvMin is the lower-left).
  struct UvMap {
    Vec2 areaMin, areaSize, uvMin, uvMax;
    Vec2 operator()(Vec2 p) const;
  };
  void SetUvMap(const UvMap* map) { uvMap_ = map; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  const UvMap* uvMap_ = nullptr;
};
