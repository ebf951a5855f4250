#pragma once
// Immediate drawing for IDrawable::Draw. Coordinates are screen pixels, origin top-left;
// use Camera to go from world units. Drawing goes to the window or, for a screenshot, to a
// software surface; headless frames without a screenshot skip the Render phase entirely.
// Outside a frame's drawing every call does nothing.
//
// Shapes get a one-pixel soft edge so they look anti-aliased; colours are not premultiplied
// (alpha blends source over destination); a texture's pixels are multiplied by the tint.
#include <memory>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/render/Vertex.h"

class Texture;

class Graphics {
 public:
  // Triangles; texture may be null for flat colour. Indices may be empty (then v is a list).
  static void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount);
  // A sprite placed by a sprite-space-to-screen transform: sprite space is pixels of the
  // sprite rect with the pivot at the origin, y up.
  static void DrawSprite(const Sprite& sprite, const Affine2D& spriteToScreen, Color tint, bool flipX = false,
                         bool flipY = false);
  // A thick line with round caps (stick limbs, trajectory).
  static void DrawLine(Vec2 from, Vec2 to, float thickness, Color color, bool roundCaps = true);
  static void DrawPolyline(const std::vector<Vec2>& points, float thickness, Color color, bool roundJoins = true);
  static void DrawCircle(Vec2 center, float radius, Color color, int segments = 0);
  static void DrawRing(Vec2 center, float radius, float thickness, Color color, int segments = 0);
  static void DrawConvexPolygon(const std::vector<Vec2>& points, Color color);
  // Filled rectangle with rounded corners (the interface's panels and buttons).
  static void DrawRoundedRect(Vec2 topLeft, Vec2 size, float radius, Color color);
  // A filled, axis-aligned rectangle with hard edges (backdrops, bars).
  static void DrawRect(Vec2 topLeft, Vec2 size, Color color);
  // Part of a texture into an axis-aligned rectangle (text, interface images).
  static void DrawTexture(const Texture& texture, IntRect source, Vec2 topLeft, Vec2 size, Color tint);

  // Nested rectangular clips; each intersects the enclosing one.
  static void PushClip(Vec2 topLeft, Vec2 size);
  static void PopClip();

  // The target being drawn (window or screenshot surface), in pixels.
  static Vec2 TargetSize();
  // True while a frame is being drawn (inside IDrawable::Draw).
  static bool IsDrawing();
};
