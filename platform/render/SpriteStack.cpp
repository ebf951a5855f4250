/*
 * Merges a run of still sprites into one opaque image and draws that instead. FindRun gathers the
 * run into scratch_, which RunCovers and DrawRun then read. DrawRun looks up the image stored
 * under the run's first renderer, has Compose blit the members again if they differ from the
 * stored ones, and draws it at the first member's pose. EndFrame belongs after a frame's draws: it
 * discards images whose used flag was not set and rolls the counters over.
 */
#include "platform/render/SpriteStack.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {
// Compose blits textures as they are, so a tinted sprite would lose its tint in the composed
// image.
bool Plain(Color c) { return c.R8() == 255 && c.G8() == 255 && c.B8() == 255 && c.A8() == 255; }

// Compose blits whole surfaces; a sprite showing part of a texture would bring the rest along.
bool Whole(const Sprite& s) {
  const Texture* t = s.texture().get();
  const IntRect r = s.rect();
  return t != nullptr && t->surface() != nullptr && r.x == 0 && r.y == 0 && r.w == t->width() && r.h == t->height() &&
         r.w > 0 && r.h > 0;
}

// Translation is left out on purpose: members may sit in different places, but not differ in scale
// or turn.
bool SameLinear(const Affine2D& m, const Affine2D& n) { return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d; }

// Where a sprite's top-left pixel falls on the first one's pixels (x right, y down), when
// both share one upright scale; false when it is off the whole-pixel grid.
bool OffsetOnFirst(const Sprite& first, const Affine2D& firstToWorld, const Sprite& s, const Affine2D& toWorld, int& u,
                   int& v) {
  // Written as !(x > 0) so that NaN is refused too; past this line the divisions below have a
  // positive divisor.
  if (!(firstToWorld.a > 0) || !(firstToWorld.d > 0) || firstToWorld.b != 0 || firstToWorld.c != 0) return false;
  const float tx = (toWorld.tx - firstToWorld.tx) / firstToWorld.a;
  const float ty = (toWorld.ty - firstToWorld.ty) / firstToWorld.d;
  const IntRect r0 = first.rect(), r = s.rect();
  const float x0First = -first.pivot().x * static_cast<float>(r0.w);
  const float yTopFirst = -first.pivot().y * static_cast<float>(r0.h) + static_cast<float>(r0.h);
  const float x0 = -s.pivot().x * static_cast<float>(r.w);
  const float yTop = -s.pivot().y * static_cast<float>(r.h) + static_cast<float>(r.h);
  // Take a 200 x 100 base and a 50 x 20 sprite, both with centred pivots, at 0.01 units a pixel,
  // the sprite moved by (0.5, 0.25) units. Then tx is 50 and ty 25, so fu = -25 + 50 + 100 = 125
  // and fv = 50 - (10 + 25) = 15. The vertical terms are swapped because v counts downwards while
  // world y goes up.
  const float fu = x0 + tx - x0First, fv = yTopFirst - (yTop + ty);
  const float ru = std::round(fu), rv = std::round(fv);
  // A thousandth of a pixel forgives float rounding; a larger fraction would need resampling,
  // which a plain blit does not do.
  if (std::fabs(fu - ru) > 1e-3f || std::fabs(fv - rv) > 1e-3f) return false;
  u = static_cast<int>(ru);
  v = static_cast<int>(rv);
  // A sprite reaching past the base would be clipped by the blit.
  return u >= 0 && v >= 0 && u + r.w <= r0.w && v + r.h <= r0.h;
}

bool SameMembers(const std::vector<SpriteStack::Member>& a, const std::vector<SpriteStack::Member>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto& x = a[i];
    const auto& y = b[i];
    if (x.renderer != y.renderer || x.sprite != y.sprite || x.color != y.color || !SameLinear(x.toWorld, y.toWorld) ||
        x.toWorld.tx != y.toWorld.tx || x.toWorld.ty != y.toWorld.ty)
      return false;
  }
  return true;
}
}  // namespace

bool SpriteStack::RunCovers(const std::vector<IDrawable*>& order, size_t first, float width, float height) {
  const Camera* camera = Camera::main();
  if (camera == nullptr || FindRun(order, first, order.size()) < 2) return false;
  const Sprite& base = *scratch_.front().sprite;
  const Affine2D toScreen = camera->WorldToScreenMatrix() * scratch_.front().toWorld;
  const float w = static_cast<float>(base.rect().w), h = static_cast<float>(base.rect().h);
  const float x0 = -base.pivot().x * w, yBottom = -base.pivot().y * h;
  // Two opposite corners are enough for an upright base, which is why b and c must be zero below;
  // std::min and std::max cope with either direction of y. The other members lie inside the base,
  // so it alone decides.
  const Vec2 p0 = toScreen.Apply({x0, yBottom + h}), p1 = toScreen.Apply({x0 + w, yBottom});
  return std::min(p0.x, p1.x) <= 0 && std::min(p0.y, p1.y) <= 0 && std::max(p0.x, p1.x) >= width &&
         std::max(p0.y, p1.y) >= height && toScreen.b == 0 && toScreen.c == 0;
}

size_t SpriteStack::FindRun(const std::vector<IDrawable*>& order, size_t first, size_t end) {
  scratch_.clear();
  for (size_t i = first; i < std::min(end, order.size()); ++i) {
    const auto* sr = dynamic_cast<const SpriteRenderer*>(order[i]);
    // A sprite that does not fit ends the run but keeps what was gathered before it.
    if (sr == nullptr || sr->sprite == nullptr || sr->flipX || sr->flipY || !Plain(sr->color) || !Whole(*sr->sprite)) break;
    const Member m{sr, sr->sprite.get(), sr->SpriteToWorld(), sr->color};
    if (scratch_.empty()) {
      if (!sr->sprite->texture()->opaque()) return 0;  // the base must hide what lies below
    } else {
      int u = 0, v = 0;
      if (!SameLinear(m.toWorld, scratch_.front().toWorld) ||
          !OffsetOnFirst(*scratch_.front().sprite, scratch_.front().toWorld, *m.sprite, m.toWorld, u, v))
        break;
    }
    scratch_.push_back(m);
  }
  return scratch_.size();
}

size_t SpriteStack::DrawRun(const std::vector<IDrawable*>& order, size_t first, size_t end) {
  const Camera* camera = Camera::main();
  if (camera == nullptr || FindRun(order, first, end) < 2) return 0;
  // Creates an empty entry the first time; its null image makes the test below compose it.
  Run& run = runs_[scratch_.front().renderer];
  if (run.composed == nullptr || !SameMembers(run.members, scratch_)) {
    run.members = scratch_;
    run.composed = nullptr;
    if (!Compose(run)) {
      // With the entry gone, the caller draws these sprites one by one, and composing is tried
      // again the next time.
      runs_.erase(scratch_.front().renderer);
      return 0;
    }
  }
  run.used = true;
  composedThisFrame_ += run.members.size();
  // The composed sprite has the base's rect, pivot and pixels per unit, so the base's own pose
  // puts it in the right place.
  Graphics::DrawSprite(*run.composed, camera->WorldToScreenMatrix() * run.members.front().toWorld, Color::White());
  return run.members.size();
}

bool SpriteStack::Compose(Run& run) {
  const Sprite& base = *run.members.front().sprite;
  SDL_Surface* baseSurface = base.texture()->surface();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, baseSurface->w, baseSurface->h, 32, SDL_PIXELFORMAT_RGBA32);
  if (out == nullptr) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetSurfaceBlendMode(baseSurface, &mode);
  // With blending off the base's pixels replace the blank ones exactly. The old mode is put back
  // afterwards because the surface belongs to the texture, not to this function.
  SDL_SetSurfaceBlendMode(baseSurface, SDL_BLENDMODE_NONE);
  bool ok = SDL_BlitSurface(baseSurface, nullptr, out, nullptr) == 0;
  SDL_SetSurfaceBlendMode(baseSurface, mode);
  for (size_t i = 1; ok && i < run.members.size(); ++i) {
    const Member& m = run.members[i];
    int u = 0, v = 0;
    // The result can be ignored: FindRun accepted these same members, so only the offset is
    // wanted.
    OffsetOnFirst(base, run.members.front().toWorld, *m.sprite, m.toWorld, u, v);
    SDL_Surface* src = m.sprite->texture()->surface();
    SDL_GetSurfaceBlendMode(src, &mode);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect at{u, v, src->w, src->h};
    ok = SDL_BlitSurface(src, nullptr, out, &at) == 0;
    SDL_SetSurfaceBlendMode(src, mode);
  }
  if (!ok) {
    SDL_FreeSurface(out);
    return false;
  }
  // Opaque: blending leaves the alpha a hair under full over an opaque base.
  for (int y = 0; y < out->h; ++y) {
    // RGBA32 is R, G, B, A in byte order, so alpha is the fourth byte; rows are stepped by pitch,
    // which may exceed four bytes a pixel.
    auto* row = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
    for (int x = 0; x < out->w; ++x) row[x * 4 + 3] = 255;
  }
  auto texture = Texture::FromSurface(out, "stack of " + base.name());
  if (texture == nullptr) return false;
  run.composed = std::make_shared<Sprite>(texture->name(), texture, base.rect(), base.pivot(), base.pixelsPerUnit());
  return true;
}

void SpriteStack::EndFrame() {
  composedLastFrame_ = composedThisFrame_;
  composedThisFrame_ = 0;
  for (auto it = runs_.begin(); it != runs_.end();) {
    if (!it->second.used) {
      it = runs_.erase(it);
    } else {
      // Cleared for the coming frame, so a run that is not drawn in it loses its image at the next
      // call.
      it->second.used = false;
      ++it;
    }
  }
}
