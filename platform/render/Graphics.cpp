/*
 * Draws sprites, images and shapes onto the current RenderTarget, in screen pixels with y down.
 * Shapes are tessellated into one shared scratch mesh and handed to DrawGeometry, which fills
 * triangles with the software rasterizer or passes them to SDL. Rectangles and most upright images
 * skip the mesh and use SDL's own fill and copy calls. When there is no target or its clip is
 * empty, the drawing calls do nothing.
 */
#include "platform/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Tessellator.h"
#include "platform/render/Texture.h"

namespace {
// Reused between calls: drawing happens on the main thread only.
Tessellator::Mesh& Scratch() {
  // The mesh keeps its storage between calls. Each call to Scratch wipes the previous contents, so
  // a mesh must be submitted before the next one is requested.
  static Tessellator::Mesh mesh;
  mesh.Clear();
  return mesh;
}

RenderTarget* Drawable() {
  RenderTarget* t = RenderTarget::Current();
  return t != nullptr && !t->clipIsEmpty() ? t : nullptr;
}

// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and anything from 1 upwards stays at
// 255.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void Submit(const Tessellator::Mesh& m) {
  if (!m.empty())
    Graphics::DrawGeometry(nullptr, m.vertices.data(), static_cast<int>(m.vertices.size()), m.indices.data(),
                           static_cast<int>(m.indices.size()));
}

// Mirrored and scaled transforms pass as well; only rotation and skew are ruled out.
bool AxisAligned(const Affine2D& t) { return std::fabs(t.b) < 1e-6f && std::fabs(t.c) < 1e-6f; }
}  // namespace

// A null texture means plain vertex colours. Without indices, SDL takes the vertices three at a
// time as triangles.
void Graphics::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
  RenderTarget* target = Drawable();
  if (target == nullptr || vertices == nullptr || vertexCount <= 0) return;
  if (target->isSoftware()) {
    // Our own scanline fill: SDL's software path is far slower for thin shapes.
    const SDL_Surface* pixels = texture != nullptr ? target->PremultipliedFor(*texture) : nullptr;
    if (texture != nullptr && pixels == nullptr) return;
    SDL_RenderFlush(target->renderer());  // what SDL queued lands first
    const RenderTarget::ClipRect c = target->clip();
    SoftwareRasterizer::Draw(target->surface(), {c.x, c.y, c.w, c.h}, pixels, vertices, vertexCount, indices,
                             indexCount);
    return;
  }
  SDL_Texture* sdlTexture = nullptr;
  if (texture != nullptr) {
    sdlTexture = target->TextureFor(*texture);
    if (sdlTexture == nullptr) return;
    // Colour and alpha mods stay on an SDL texture between draws. A tint left by DrawSprite or
    // DrawTexture would otherwise multiply with the vertex colours, which already carry the tint
    // here.
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
  }
  // Coordinates over the image, moved inside the uploaded copy's clear border.
  float su = 1, sv = 1, ou = 0, ov = 0;
  if (texture != nullptr && texture->width() > 0 && texture->height() > 0) {
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // For an image 30 pixels wide the copy is 32 wide, so u = 0 maps to 1/32 and u = 1 to 31/32.
    su = w / (w + 2);
    sv = h / (h + 2);
    ou = 1 / (w + 2);
    ov = 1 / (h + 2);
  }
  // Static so that the buffer is reused rather than allocated for each draw.
  static std::vector<SDL_Vertex> converted;
  converted.resize(vertexCount);
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    converted[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x * su + ou, v.uv.y * sv + ov}};
  }
  SDL_RenderGeometry(target->renderer(), sdlTexture, converted.data(), vertexCount, indexCount > 0 ? indices : nullptr,
                     indexCount > 0 ? indexCount : 0);
}

// Takes one of two routes: an SDL copy for axis-aligned sprites, or a textured quad for rotated
// ones and for tinted ones on a software target. Both must place and flip the image alike.
void Graphics::DrawSprite(const Sprite& sprite, const Affine2D& toScreen, Color tint, bool flipX, bool flipY) {
  RenderTarget* target = Drawable();
  const Texture* texture = sprite.texture().get();
  if (target == nullptr || texture == nullptr || tint.a <= 0) return;
  const IntRect r = sprite.rect();
  if (r.w <= 0 || r.h <= 0 || texture->width() <= 0 || texture->height() <= 0) return;
  const float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
  // Puts the pivot at the origin, in sprite pixels with y up. A width of 40 and pivot x of 0.25
  // give x from -10 to 30.
  const float x0 = -sprite.pivot().x * w, x1 = x0 + w;
  const float yBottom = -sprite.pivot().y * h, yTop = yBottom + h;

  // Compared as bytes, so a tint that differs from white by less than a byte step still counts as
  // plain.
  const bool plainTint = tint.R8() == 255 && tint.G8() == 255 && tint.B8() == 255 && tint.A8() == 255;
  if (AxisAligned(toScreen) && (plainTint || !target->isSoftware())) {
    // Unrotated sprites go through a plain (possibly scaled) copy; SDL's software copy is
    // fast only without a tint, so tinted ones take the triangle fill there.
    SDL_Texture* t = target->TextureFor(*texture);
    if (t == nullptr) return;
    const Vec2 p0 = toScreen.Apply({x0, yTop}), p1 = toScreen.Apply({x1, yBottom});
    // A mirroring transform swaps the two corners, so the rectangle is rebuilt with a positive
    // size and the mirroring is passed on as flip flags.
    const SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    if (dst.w < 1e-3f || dst.h < 1e-3f) return;
    const SDL_Rect src{r.x + 1, r.y + 1, r.w, r.h};  // inside the copy's border
    // Upright on screen means y flips once (sprite y up, screen y down).
    const bool mirrorX = (toScreen.a < 0) != flipX;
    // The camera's matrix has a negative d, which shows the sprite upright, so a positive d is the
    // mirrored case.
    const bool mirrorY = (toScreen.d > 0) != flipY;
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(t, ToByte(tint.a));
    // An opaque image at full alpha hides what is under it: a copy, without blending.
    const bool opaque = plainTint && texture->opaque();
    // The blend mode stays on the texture, so it is set for both cases on each draw.
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(target->renderer(), t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  Affine2D placed = toScreen;
  if (target->isSoftware() && AxisAligned(toScreen) && std::fabs(std::fabs(toScreen.a) - 1) < 1e-4f &&
      std::fabs(std::fabs(toScreen.d) - 1) < 1e-4f) {
    // Unscaled and upright: whole pixels make the fill a straight copy of the texels.
    const Vec2 corner = toScreen.Apply({x0, yTop});
    // A top left corner landing at x = 10.3 shifts the sprite by -0.3. The shift goes to a copy of
    // the transform and is the same for all four corners, so the size does not change.
    placed.tx += std::round(corner.x) - corner.x;
    placed.ty += std::round(corner.y) - corner.y;
  }
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // Texture coordinates cover the image without its border; DrawGeometry allows for that. In a
  // texture 64 wide, a rect at x = 16 with width 16 spans u from 0.25 to 0.5.
  float u0 = r.x / tw, u1 = (r.x + r.w) / tw, v0 = r.y / th, v1 = (r.y + r.h) / th;
  // Swapping the coordinates mirrors the image while the corners stay where they are.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  // The corners run top left, top right, bottom right, bottom left, and uvs must keep that order.
  // v0 is the image's top row, so it belongs with yTop.
  const Vec2 corners[4] = {placed.Apply({x0, yTop}), placed.Apply({x1, yTop}), placed.Apply({x1, yBottom}),
                           placed.Apply({x0, yBottom})};
  const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  Tessellator::Mesh& m = Scratch();
  Tessellator::Quad(m, corners, uvs, tint);
  DrawGeometry(texture, m.vertices.data(), 4, m.indices.data(), 6);
}

// Like the other shape calls, this checks for a target first to avoid tessellating for nothing,
// and Submit skips a mesh that came out empty.
void Graphics::DrawLine(Vec2 from, Vec2 to, float thickness, Color color, bool roundCaps) {
  if (Drawable() == nullptr) return;
  Tessellator::Mesh& m = Scratch();
  Tessellator::Line(m, from, to, thickness, color, roundCaps);
  Submit(m);
}

void Graphics::DrawPolyline(const std::vector<Vec2>& points, float thickness, Color color, bool roundJoins) {
  // A single point has no direction to draw along, so at least two are needed.
  if (Drawable() == nullptr || points.size() < 2) return;
  Tessellator::Mesh& m = Scratch();
  Tessellator::Polyline(m, points.data(), static_cast<int>(points.size()), thickness, color, roundJoins);
  Submit(m);
}

void Graphics::DrawCircle(Vec2 center, float radius, Color color, int segments) {
  if (Drawable() == nullptr) return;
  Tessellator::Mesh& m = Scratch();
  Tessellator::Circle(m, center, radius, color, segments);
  Submit(m);
}

void Graphics::DrawRing(Vec2 center, float radius, float thickness, Color color, int segments) {
  if (Drawable() == nullptr) return;
  Tessellator::Mesh& m = Scratch();
  Tessellator::Ring(m, center, radius, thickness, color, segments);
  Submit(m);
}

void Graphics::DrawConvexPolygon(const std::vector<Vec2>& points, Color color) {
  if (Drawable() == nullptr) return;
  Tessellator::Mesh& m = Scratch();
  Tessellator::ConvexPolygon(m, points.data(), static_cast<int>(points.size()), color);
  Submit(m);
}

void Graphics::DrawRoundedRect(Vec2 topLeft, Vec2 size, float radius, Color color) {
  if (Drawable() == nullptr) return;
  Tessellator::Mesh& m = Scratch();
  Tessellator::RoundedRect(m, topLeft, size, radius, color);
  Submit(m);
}

void Graphics::DrawRect(Vec2 topLeft, Vec2 size, Color color) {
  RenderTarget* target = Drawable();
  // Written as !(x > 0) so that NaN sizes are rejected along with zero and negative ones.
  if (target == nullptr || color.a <= 0 || !(size.x > 0) || !(size.y > 0)) return;
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(target->renderer(), SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(target->renderer(), c.r, c.g, c.b, c.a);
  const SDL_FRect rect{topLeft.x, topLeft.y, size.x, size.y};
  SDL_RenderFillRectF(target->renderer(), &rect);
}

// The source is in image pixels with y down from the top, and is stretched to fill size.
void Graphics::DrawTexture(const Texture& texture, IntRect source, Vec2 topLeft, Vec2 size, Color tint) {
  RenderTarget* target = Drawable();
  if (target == nullptr || tint.a <= 0 || !(size.x > 0) || !(size.y > 0)) return;
  const bool plainTint = tint.R8() == 255 && tint.G8() == 255 && tint.B8() == 255 && tint.A8() == 255;
  if (target->isSoftware() && !plainTint && texture.width() > 0 && texture.height() > 0) {
    // SDL's software copy with a colour is slow; coloured text and images take the fill.
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const float u0 = source.x / tw, v0 = source.y / th, u1 = (source.x + source.w) / tw,
                v1 = (source.y + source.h) / th;
    // Screen y already points down, so the corners pair with the coordinates without a flip.
    const Vec2 corners[4] = {topLeft, {topLeft.x + size.x, topLeft.y}, topLeft + size, {topLeft.x, topLeft.y + size.y}};
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Tessellator::Mesh& m = Scratch();
    Tessellator::Quad(m, corners, uvs, tint);
    DrawGeometry(&texture, m.vertices.data(), 4, m.indices.data(), 6);
    return;
  }
  SDL_Texture* t = target->TextureFor(texture);
  if (t == nullptr) return;
  const SDL_Rect src{source.x + 1, source.y + 1, source.w, source.h};  // inside the copy's border
  const SDL_FRect dst{topLeft.x, topLeft.y, size.x, size.y};
  SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(t, ToByte(tint.a));
  SDL_RenderCopyF(target->renderer(), t, &src, &dst);
}

// Uses the current target even when its clip is empty: skipping a nested push there would leave
// its PopClip to remove an outer clip.
void Graphics::PushClip(Vec2 topLeft, Vec2 size) {
  RenderTarget* target = RenderTarget::Current();
  if (target == nullptr) return;
  const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
  // Both edges are rounded, not the width, so clips that touch leave no gap. A clip from 10.4 with
  // width 10.4 covers 10 to 21, and a neighbour starting at 20.8 also begins at 21.
  const int x1 = static_cast<int>(std::lround(topLeft.x + std::max(size.x, 0.0f)));
  const int y1 = static_cast<int>(std::lround(topLeft.y + std::max(size.y, 0.0f)));
  target->PushClip({x0, y0, x1 - x0, y1 - y0});
}

void Graphics::PopClip() {
  if (RenderTarget* target = RenderTarget::Current()) target->PopClip();
}

// Outside drawing it reports the screen size, so layout code can call it at any time.
Vec2 Graphics::TargetSize() {
  if (RenderTarget* target = RenderTarget::Current()) return target->size();
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool Graphics::IsDrawing() { return RenderTarget::Current() != nullptr; }
