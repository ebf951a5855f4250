/*
 * Wraps an SDL renderer as a place to draw, either one borrowed from the window or one made here
 * over a memory surface. Each target keeps its own copies of the textures it draws, made on first
 * use, and a stack of clips whose top is handed to SDL. A shared list of live targets lets
 * ForgetTexture drop a texture's copies from every one of them, and a shared pointer names the
 * target being drawn.
 */
#include "platform/render/RenderTarget.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Texture.h"
#include "platform/sys/Log.h"

namespace {
struct Targets {
  std::vector<RenderTarget*> live;
  RenderTarget* current = nullptr;
};
// Never destroyed: textures may be released during exit, after statics are gone.
Targets& T() {
  static Targets* t = new Targets();
  return *t;
}
}  // namespace

// The renderer is only borrowed here; CreateSoftware marks the ones the target must destroy. The
// list stores this address until the destructor removes it.
RenderTarget::RenderTarget(SDL_Renderer* renderer) : renderer_(renderer) { T().live.push_back(this); }

// The caller owns the result, which is null after a logged failure. Sizes below 1 are raised to 1.
RenderTarget* RenderTarget::CreateSoftware(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log::Error(Log::Line("Cannot make a ", width, "x", height, " drawing surface: ", SDL_GetError()));
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    Log::Error(Log::Line("Cannot make a software renderer: ", SDL_GetError()));
    SDL_FreeSurface(surface);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  auto* target = new RenderTarget(renderer);
  target->surface_ = surface;
  target->ownsRenderer_ = true;
  return target;
}

RenderTarget::~RenderTarget() {
  Targets& t = T();
  t.live.erase(std::remove(t.live.begin(), t.live.end(), this), t.live.end());
  if (t.current == this) t.current = nullptr;
  // Order matters: textures go before the renderer that made them, and the surface goes last
  // because the software renderer draws into it.
  for (auto& [texture, copy] : textures_) SDL_DestroyTexture(copy);
  textures_.clear();
  for (auto& [texture, copy] : premultiplied_) SDL_FreeSurface(copy);
  premultiplied_.clear();
  if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

Vec2 RenderTarget::size() const {
  if (surface_ != nullptr) return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

SDL_Texture* RenderTarget::TextureFor(const Texture& texture) {
  // The key is the texture's address, so ForgetTexture has to run before a texture goes away.
  // Otherwise a new one at the same address would be given the old copy.
  if (auto it = textures_.find(&texture); it != textures_.end()) return it->second;
  SDL_Texture* copy = nullptr;
  if (texture.surface() != nullptr) {
    copy = SDL_CreateTextureFromSurface(renderer_, texture.surface());
    if (copy == nullptr) {
      Log::Error(Log::Line("Cannot upload the texture '", texture.name(), "': ", SDL_GetError()));
    } else {
      SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    }
  }
  textures_.emplace(&texture, copy);  // a failed upload is not retried every frame
  return copy;
}

const SDL_Surface* RenderTarget::PremultipliedFor(const Texture& texture) {
  if (auto it = premultiplied_.find(&texture); it != premultiplied_.end()) return it->second;
  SDL_Surface* copy = SoftwareRasterizer::Premultiply(texture.surface());
  premultiplied_.emplace(&texture, copy);
  return copy;
}

void RenderTarget::PushClip(ClipRect rect) {
  if (!clips_.empty()) {
    const ClipRect& outer = clips_.back();
    const int x0 = std::max(rect.x, outer.x), y0 = std::max(rect.y, outer.y);
    const int x1 = std::min(rect.x + rect.w, outer.x + outer.w), y1 = std::min(rect.y + rect.h, outer.y + outer.h);
    // Keeps the overlap with the enclosing clip: {50, 50, 100, 100} inside {10, 10, 100, 100}
    // becomes {50, 50, 60, 60}. Rectangles that do not meet get size 0 instead of a negative one.
    rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  clips_.push_back(rect);
  ApplyClip();
}

void RenderTarget::PopClip() {
  if (clips_.empty()) {
    Log::Warning("PopClip without a matching PushClip");
    return;
  }
  clips_.pop_back();
  // Puts the enclosing clip back in force, or lifts clipping if that was the last one.
  ApplyClip();
}

void RenderTarget::ResetClips() {
  // Frames begin and end with this, so a clip left pushed by one drawable cannot reach the next
  // frame.
  clips_.clear();
  ApplyClip();
}

RenderTarget::ClipRect RenderTarget::clip() const {
  // With no clip pushed, the whole target is the clip.
  if (!clips_.empty()) return clips_.back();
  const Vec2 s = size();
  return {0, 0, static_cast<int>(s.x), static_cast<int>(s.y)};
}

void RenderTarget::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const ClipRect& c = clips_.back();
  // SDL reads an empty rectangle as "no clip"; drawing is skipped instead (clipIsEmpty).
  if (c.w <= 0 || c.h <= 0) return;
  const SDL_Rect r{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(renderer_, &r);
}

RenderTarget* RenderTarget::Current() { return T().current; }
void RenderTarget::SetCurrent(RenderTarget* target) { T().current = target; }

void RenderTarget::ForgetTexture(const Texture* texture) {
  for (RenderTarget* target : T().live) {
    if (auto it = target->textures_.find(texture); it != target->textures_.end()) {
      // A failed upload is stored as null, so there may be an entry with nothing to destroy. The
      // entry is erased either way, which lets a later use try again.
      if (it->second != nullptr) SDL_DestroyTexture(it->second);
      target->textures_.erase(it);
    }
    if (auto it = target->premultiplied_.find(texture); it != target->premultiplied_.end()) {
      if (it->second != nullptr) SDL_FreeSurface(it->second);
      target->premultiplied_.erase(it);
    }
  }
}
