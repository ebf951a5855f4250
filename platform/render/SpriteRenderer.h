#pragma once
// Draws a sprite at its object's transform: sprites are sized at their pixels per unit
// (100 pixels a world unit), placed by their pivot, tinted (the tint multiplies the
// sprite's colours and alpha) and optionally flipped.
#include <memory>

#include "platform/core/Affine2D.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  bool IsVisible() const override { return Renderer::IsVisible() && sprite != nullptr && color.a > 0; }
  void Draw() override;

  // The sprite's pixels (pivot at the origin, y up) to world units.
  Affine2D SpriteToWorld() const;
  // The drawn sprite's corners in world units (bottom-left, bottom-right, top-right,
  // top-left); false without a sprite.
  bool WorldCorners(Vec2 out[4]) const;
  // Axis-aligned world bounds of the drawn sprite; false without a sprite.
  bool WorldBounds(Vec2& min, Vec2& max) const;
};
