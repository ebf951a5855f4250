/*
 * Places a sprite by chaining matrices: pixels to units, then the object's transform to world or
 * screen. The corners and bounds come from the same world transform and need no camera.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Graphics.h"

namespace {
// At 100 pixels per unit k is 0.01, so 200 pixels span 2 units.
Affine2D PixelsToUnits(const Sprite& s) {
  const float k = 1.0f / s.pixelsPerUnit();
  return {k, 0, 0, k, 0, 0};
}
}  // namespace

void SpriteRenderer::Draw() {
  Affine2D toScreen;
  if (sprite == nullptr || !LocalToScreen(toScreen)) return;
  Graphics::DrawSprite(*sprite, toScreen * PixelsToUnits(*sprite), color, flipX, flipY);
}

Affine2D SpriteRenderer::SpriteToWorld() const {
  if (sprite == nullptr || transform() == nullptr) return {};
  return transform()->LocalToWorld() * PixelsToUnits(*sprite);
}

bool SpriteRenderer::WorldCorners(Vec2 out[4]) const {
  if (sprite == nullptr || transform() == nullptr) return false;
  const Vec2 size = sprite->worldSize();
  // A centred pivot and a size of 2 x 1 give lo (-1, -0.5) and hi (1, 0.5).
  const Vec2 lo{-sprite->pivot().x * size.x, -sprite->pivot().y * size.y};
  const Vec2 hi = lo + size;
  const Affine2D m = transform()->LocalToWorld();
  out[0] = m.Apply(lo);
  out[1] = m.Apply({hi.x, lo.y});
  out[2] = m.Apply(hi);
  out[3] = m.Apply({lo.x, hi.y});
  return true;
}

bool SpriteRenderer::WorldBounds(Vec2& min, Vec2& max) const {
  Vec2 c[4];
  if (!WorldCorners(c)) return false;
  // Starts from a real corner, since bounds starting at zero would wrongly take in the world
  // origin.
  min = max = c[0];
  for (const Vec2& p : c) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return true;
}
