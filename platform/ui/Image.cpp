/*
 * Draws an image as one mesh fitted to its rectangle: nine patches, a partial fill, a rounded
 * panel or a plain quad. DrawGraphic settles rectangle, colour and texture first, then picks the
 * shape by type, and the branches that reach the end share the final Draw call. Corner radius
 * applies to images without a sprite, slicing to those with one. The mesh and the outline buffer
 * are reused between calls, so their contents last for one draw.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/sys/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiShapes.h"

namespace {

// Texture coordinates of the sprite's lower-left and upper-right corners (textures are
// addressed from their top-left pixel).
bool SpriteUv(const Sprite& s, Vec2& uvMin, Vec2& uvMax) {
  const Texture* t = s.texture().get();
  if (t == nullptr || t->width() <= 0 || t->height() <= 0) return false;
  const IntRect r = s.rect();
  const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  // The y values are flipped because texture rows count from the top: a 32-pixel-high rect at y 0
  // of a 64-pixel texture has its lower edge at 0.5 and its upper edge at 0.
  uvMin = {r.x / w, (r.y + r.h) / h};
  uvMax = {(r.x + r.w) / w, r.y / h};
  return true;
}

// Larger corners on screen get more segments: radius 24 at scale 1 gives 8. The clamp keeps 2 to
// 12.
int CornerSegments(float radiusUnits, float pixelScale) {
  return std::clamp(static_cast<int>(radiusUnits * pixelScale / 3.0f), 2, 12);
}

// Where a radial fill turns and where it starts, by method and origin.
void RadialSetup(FillMethod method, int origin, bool clockwise, float amount, const Rect& r, Vec2& center,
                 float& start, float& sweep) {
  origin = std::clamp(origin, 0, 3);
  const float turn = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case FillMethod::Radial90: {
      // Angles in degrees from each corner towards the inside of the rectangle. Starting 45
      // degrees to one side makes the quarter sweep cover it: origin 0 clockwise starts at 45 + 45
      // = 90 (up) and a full amount turns -90, ending at 0 (right).
      static const float bisector[4] = {45, -45, -135, 135};
      const Vec2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
      center = corners[origin];
      start = bisector[origin] - 45.0f * turn;
      sweep = 90.0f * amount * turn;
      return;
    }
    case FillMethod::Radial180: {
      // Same idea from the middle of an edge: the start lies 90 degrees off the inward direction,
      // so a full sweep of 180 covers the rectangle.
      static const float inward[4] = {90, 0, -90, 180};
      const Vec2 edges[4] = {{r.x + r.width * 0.5f, r.y},
                             {r.x, r.y + r.height * 0.5f},
                             {r.x + r.width * 0.5f, r.y + r.height},
                             {r.x + r.width, r.y + r.height * 0.5f}};
      center = edges[origin];
      start = inward[origin] - 90.0f * turn;
      sweep = 180.0f * amount * turn;
      return;
    }
    default: {
      static const float starts[4] = {-90, 0, 90, 180};
      center = r.center();
      start = starts[origin];
      sweep = 360.0f * amount * turn;
      return;
    }
  }
}

}  // namespace

bool Image::SetSpriteAsset(const std::string& assetPath) {
  sprite_ = Sprite::LoadAsset(assetPath);
  if (!sprite_) {
    Log::Warning("Image " + name() + ": no sprite '" + assetPath + "'");
    return false;
  }
  return true;
}

void Image::SetFillAmount(float amount) {
  // NaN and infinities become 0, since clamp alone would let NaN through to the geometry.
  fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

Vec2 Image::NativeSize() const {
  if (!sprite_) return {};
  const float ppu = sprite_->pixelsPerUnit() > 0 ? sprite_->pixelsPerUnit() : Sprite::kPixelsPerUnit;
  // A sprite with half of kPixelsPerUnit comes out twice its pixel size.
  return sprite_->pixelSize() * (Sprite::kPixelsPerUnit / ppu);
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  if (RectTransform* rt = rectTransform()) rt->SetSize(NativeSize());
}

bool Image::PreferredSize(Vec2& out) const {
  if (!sprite_) return false;
  out = NativeSize();
  return true;
}

void Image::DrawGraphic(const UiDrawContext& ctx) {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  Color c = color;
  c.a *= ctx.alpha;
  if (c.a <= 0) return;

  Vec2 uvMin, uvMax;
  const bool textured = sprite_ && SpriteUv(*sprite_, uvMin, uvMax);
  if (sprite_ && !textured) return;  // a sprite that did not decode draws nothing
  if (textured && preserveAspect && type != ImageType::Sliced) {
    const Vec2 px = sprite_->pixelSize();
    // The fitted rectangle replaces r, so the fills and the texture mapping below follow the
    // picture and not the full element.
    if (px.y > 0) r = UiShapes::FitAspect(r, px.x / px.y);
  }
  const Texture* texture = textured ? sprite_->texture().get() : nullptr;
  const float radius = textured ? 0.0f : cornerRadius;
  const float pixelScale = ctx.PixelScale();

  UiMesh& mesh = UiMesh::Scratch();
  mesh.Clear();
  // Handed over by address, so it has to stay alive until the Draw at the end.
  const UiMesh::UvMap uv{r.min(), r.size(), uvMin, uvMax};
  if (textured) mesh.SetUvMap(&uv);
  static std::vector<Vec2> outline;

  if (type == ImageType::Sliced && textured) {
    const Vec2 px = sprite_->pixelSize();
    const float ppu = sprite_->pixelsPerUnit() > 0 ? sprite_->pixelsPerUnit() : Sprite::kPixelsPerUnit;
    const float unit = Sprite::kPixelsPerUnit / ppu;
    float l = sliceLeft * unit, b = sliceBottom * unit, rr = sliceRight * unit, t = sliceTop * unit;
    // One factor for both axes keeps the corners in proportion when borders do not fit: left and
    // right of 60 in a width of 90 give 0.75, so each becomes 45.
    const float shrink = std::min({1.0f, l + rr > 0 ? r.width / (l + rr) : 1.0f, b + t > 0 ? r.height / (b + t) : 1.0f});
    l *= shrink, b *= shrink, rr *= shrink, t *= shrink;
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    // Texture cuts use the border in sprite pixels, before unit and shrink, so a squeezed corner
    // still shows its whole picture.
    const float us[4] = {0, px.x > 0 ? sliceLeft / px.x : 0, px.x > 0 ? 1 - sliceRight / px.x : 1, 1};
    const float vs[4] = {0, px.y > 0 ? sliceBottom / px.y : 0, px.y > 0 ? 1 - sliceTop / px.y : 1, 1};
    auto U = [&](float f) { return uvMin.x + (uvMax.x - uvMin.x) * f; };
    auto V = [&](float f) { return uvMin.y + (uvMax.y - uvMin.y) * f; };
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
        mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {U(us[i]), V(vs[j])}, {U(us[i + 1]), V(vs[j + 1])}, c);
      }
    }
  } else if (type == ImageType::Filled) {
    const float amount = fillAmount_;
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
      UiShapes::RoundedRect(r, radius, CornerSegments(radius, pixelScale), outline);
      const bool horizontal = fillMethod == FillMethod::Horizontal;
      const bool fromLow = fillOrigin == 0;
      if (amount < 1) {
        if (horizontal) {
          if (fromLow) UiShapes::ClipHalfPlane(outline, {1, 0}, r.x + r.width * amount);
          else UiShapes::ClipHalfPlane(outline, {-1, 0}, -(r.x + r.width * (1 - amount)));
        } else {
          // Filling from the high end negates both normal and limit to keep the other side: height
          // 200 at amount 0.25 keeps y from r.y + 150 upwards.
          if (fromLow) UiShapes::ClipHalfPlane(outline, {0, 1}, r.y + r.height * amount);
          else UiShapes::ClipHalfPlane(outline, {0, -1}, -(r.y + r.height * (1 - amount)));
        }
      }
      // Clipping can leave fewer than three points, which make no area.
      if (outline.size() >= 3) mesh.AddFan(outline[0], outline, c, false);
    } else {
      Vec2 center;
      float start = 0, sweep = 0;
      RadialSetup(fillMethod, fillOrigin, fillClockwise, amount, r, center, start, sweep);
      UiShapes::Wedge(r, radius, center, start, sweep, outline);
      mesh.AddFan(center, outline, c, false);
    }
  } else if (radius > 0) {
    UiShapes::RoundedRect(r, radius, CornerSegments(radius, pixelScale), outline);
    mesh.AddFan(r.center(), outline, c, true);
  } else {
    mesh.AddQuad(r.min(), r.max(), uvMin, uvMax, c);
  }
  mesh.Draw(texture, ctx.localToScreen);
}
