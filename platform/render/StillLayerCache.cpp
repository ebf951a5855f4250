/*
 * Keeps the pixels of the frame's first sprites and decides each frame how many of them can be
 * copied back. Prepare lists the leading sprites, compares them with the previous frame and with
 * the kept picture, and returns a plan. The caller follows it in order: CopyInto, drawing up to
 * plan.capture, then Capture before anything later is drawn. Capture relies on the Prepare of the
 * same frame, whose planned_, view_ and last_ it reads.
 */
#include "platform/render/StillLayerCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

// Sprites are compared by pointer, not by their pixels.
bool StillLayerCache::Member::operator==(const Member& o) const {
  return renderer == o.renderer && sprite == o.sprite && toWorld == o.toWorld && color == o.color &&
         flipX == o.flipX && flipY == o.flipY;
}

bool StillLayerCache::View::operator==(const View& o) const {
  return worldToScreen == o.worldToScreen && width == o.width && height == o.height &&
         background == o.background;
}

StillLayerCache::~StillLayerCache() { Clear(); }

void StillLayerCache::Clear() {
  if (picture_ != nullptr) SDL_FreeSurface(picture_);
  picture_ = nullptr;
  kept_.clear();
  current_.clear();
  last_.clear();
  // Without a previous frame nothing counts as still, so the next Prepare can only record.
  hasLast_ = false;
  planned_ = 0;
}

void StillLayerCache::Describe(const std::vector<IDrawable*>& order) {
  current_.clear();
  for (IDrawable* d : order) {
    const auto* sr = dynamic_cast<const SpriteRenderer*>(d);
    // Sprites after another kind of drawable are left out, since the picture would then have to
    // contain that drawable as well.
    if (sr == nullptr || sr->sprite == nullptr) break;
    current_.push_back({sr, sr->sprite, sr->SpriteToWorld(), sr->color, sr->flipX, sr->flipY});
  }
}

bool StillLayerCache::WorthKeeping(size_t count) const {
  const float w = static_cast<float>(view_.width), h = static_cast<float>(view_.height);
  float area = 0;
  for (size_t i = 0; i < count; ++i) {
    const Member& m = current_[i];
    const IntRect r = m.sprite->rect();
    const float x0 = -m.sprite->pivot().x * static_cast<float>(r.w), y0 = -m.sprite->pivot().y * static_cast<float>(r.h);
    const Affine2D toScreen = view_.worldToScreen * m.toWorld;
    const Vec2 corners[4] = {toScreen.Apply({x0, y0}), toScreen.Apply({x0 + r.w, y0}), toScreen.Apply({x0, y0 + r.h}),
                             toScreen.Apply({x0 + r.w, y0 + r.h})};
    // A turned sprite is measured by the upright box around it, so its area is estimated high.
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Vec2& p : corners) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    // Each side is clamped separately: for a sprite off the target in both directions, two
    // negative lengths would otherwise multiply into a positive area.
    area += std::max(0.0f, std::min(right, w) - std::max(left, 0.0f)) *
            std::max(0.0f, std::min(bottom, h) - std::max(top, 0.0f));
  }
  // Overlaps count each time: on an 800 x 600 target, one full layer or two half-size ones reach
  // the 480000 needed.
  return area >= w * h;
}

StillLayerCache::Plan StillLayerCache::Prepare(const std::vector<IDrawable*>& order, int width, int height,
                                               Color background) {
  keptLastFrame_ = 0;
  planned_ = 0;
  const Camera* camera = Camera::main();
  if (camera == nullptr) {
    Clear();
    return {};
  }
  view_ = {camera->WorldToScreenMatrix(), width, height, background};
  Describe(order);

  // The leading sprites that were the same a frame ago.
  size_t still = 0;
  if (hasLast_ && view_ == lastView_) {
    while (still < current_.size() && still < last_.size() && current_[still] == last_[still]) ++still;
  }
  Plan plan;
  // The size test has to come before std::equal, which reads as many members from current_ as
  // kept_ holds.
  const bool keptStill = picture_ != nullptr && view_ == keptView_ && kept_.size() <= current_.size() &&
                         std::equal(kept_.begin(), kept_.end(), current_.begin());
  if (keptStill) {
    plan.copied = kept_.size();
    keptLastFrame_ = kept_.size();
  }
  // With 3 sprites kept and 5 still, copied is 3 and capture 5: copy three, draw two, keep the
  // picture of all five. With no more still than copied, there is nothing new to keep.
  if (still > plan.copied && WorthKeeping(still)) {
    plan.capture = still;
    planned_ = still;
  } else if (!keptStill && picture_ != nullptr) {
    // Reached only when no capture is planned; otherwise the outdated surface stays, so that
    // Capture can reuse its memory.
    SDL_FreeSurface(picture_);
    picture_ = nullptr;
    kept_.clear();
  }
  lastView_ = view_;
  // From here last_ holds this frame's sprites, and current_ the old ones until Describe clears
  // them.
  last_.swap(current_);
  hasLast_ = true;
  return plan;
}

void StillLayerCache::CopyInto(SDL_Surface* target) const {
  if (picture_ == nullptr || target == nullptr || target->w != picture_->w || target->h != picture_->h) return;
  const size_t rowBytes = static_cast<size_t>(picture_->w) * 4;
  // Row by row, because the two surfaces may have different pitches.
  for (int y = 0; y < picture_->h; ++y)
    std::memcpy(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch,
                static_cast<const uint8_t*>(picture_->pixels) + static_cast<ptrdiff_t>(y) * picture_->pitch, rowBytes);
}

void StillLayerCache::Capture(const SDL_Surface* target) {
  if (planned_ == 0 || target == nullptr || target->format->BytesPerPixel != 4) return;
  if (picture_ == nullptr || picture_->w != target->w || picture_->h != target->h ||
      picture_->format->format != target->format->format) {
    if (picture_ != nullptr) SDL_FreeSurface(picture_);
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, target->format->format);
    if (picture_ == nullptr) {
      // With no picture, no sprites may be listed as shown by it.
      kept_.clear();
      return;
    }
  }
  const size_t rowBytes = static_cast<size_t>(target->w) * 4;
  for (int y = 0; y < target->h; ++y)
    std::memcpy(static_cast<uint8_t*>(picture_->pixels) + static_cast<ptrdiff_t>(y) * picture_->pitch,
                static_cast<const uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch, rowBytes);
  keptView_ = view_;
  kept_.assign(last_.begin(), last_.begin() + static_cast<ptrdiff_t>(planned_));  // this frame's, swapped in
  // A second Capture in the same frame then does nothing.
  planned_ = 0;
}
