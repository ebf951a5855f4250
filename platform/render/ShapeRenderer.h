#pragma once
// World shapes in the object's local units: thick round-capped lines, polylines, circles,
// rings and convex polygons. They follow the transform (a non-uniform scale makes circles
// ellipses) and all go out in one draw call; `color` tints every shape.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Renderer.h"

class ShapeRenderer : public Renderer {
 public:
  enum class Kind { Line, Polyline, Circle, Ring, Polygon };
  struct Shape {
    Kind kind = Kind::Circle;
    std::vector<Vec2> points;  // line ends, polyline or polygon points, or the circle's centre
    float radius = 0;
    float thickness = 0;  // lines, polylines and rings, world units before scaling
    Color color = Color::White();
    bool roundCaps = true;
  };

  Color color = Color::White();
  std::vector<Shape> shapes;

  void Clear() { shapes.clear(); }
  void AddLine(Vec2 from, Vec2 to, float thickness, Color c, bool roundCaps = true);
  void AddPolyline(std::vector<Vec2> points, float thickness, Color c, bool roundJoins = true);
  void AddCircle(Vec2 center, float radius, Color c);
  void AddRing(Vec2 center, float radius, float thickness, Color c);
  void AddPolygon(std::vector<Vec2> points, Color c);

  bool IsVisible() const override { return Renderer::IsVisible() && !shapes.empty() && color.a > 0; }
  void Draw() override;
};
