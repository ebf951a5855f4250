#pragma once
// Turns shapes into triangles for SDL_RenderGeometry. Edges get a one-pixel soft border
// (the colour fading to transparent across the edge) so shapes look anti-aliased on every
// renderer, the software one included. All coordinates are screen pixels. Every function
// appends to a mesh, so many shapes can go out in one draw call.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Vertex.h"

class Tessellator {
 public:
  struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
      vertices.clear();
      indices.clear();
    }
    bool empty() const { return indices.empty(); }
  };

  // Segments for a circle of that radius so that the chords stay within a quarter pixel.
  static int CircleSegments(float radiusPx);

  // A filled convex polygon (either winding).
  static void ConvexPolygon(Mesh& mesh, const Vec2* points, int count, Color color);
  static void Circle(Mesh& mesh, Vec2 center, float radius, Color color, int segments = 0);
  // A circle outline; `radius` is the middle of the band.
  static void Ring(Mesh& mesh, Vec2 center, float radius, float thickness, Color color, int segments = 0);
  // A thick segment; round caps make it a capsule (one convex shape, so no overlap shows
  // through a translucent colour).
  static void Line(Mesh& mesh, Vec2 from, Vec2 to, float thickness, Color color, bool roundCaps);
  // A ribbon through the points with a half width and colour per point (trails, translucent
  // polylines); joins are mitred, the ends flat.
  static void Strip(Mesh& mesh, const Vec2* points, const float* halfWidths, const Color* colors, int count);
  // A thick polyline. Opaque with round joins: a capsule per segment (overlaps cannot show);
  // otherwise one mitred ribbon, so no part of a translucent line is covered twice.
  static void Polyline(Mesh& mesh, const Vec2* points, int count, float thickness, Color color, bool roundJoins);
  static void RoundedRect(Mesh& mesh, Vec2 topLeft, Vec2 size, float radius, Color color);
  // A textured quad, corners in order top-left, top-right, bottom-right, bottom-left.
  static void Quad(Mesh& mesh, const Vec2 corners[4], const Vec2 uvs[4], Color color);
};
