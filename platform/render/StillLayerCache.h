#pragma once
// The frame's first sprites (a backdrop's layers and tiles), once they keep still, are kept
// as drawn on the software target: later frames copy that picture instead of scaling and
// blending every layer again. The picture is the same as drawing them, pixel for pixel,
// since it is what drawing them gave.
//
// What is kept: the longest run of SpriteRenderers at the start of the frame that was the
// same in the frame before (sprite, pose, colour, flips), under the same camera, target
// size and background, once their drawn area adds up to at least the whole target (less
// would cost more to copy than to draw). A frame whose first sprites differ from the kept
// ones draws them again, and they are kept anew once they are still for a frame; layers
// after the kept ones that keep still join them.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/Color.h"

struct SDL_Surface;
class IDrawable;
class Sprite;
class SpriteRenderer;

class StillLayerCache {
 public:
  StillLayerCache() = default;
  ~StillLayerCache();
  StillLayerCache(const StillLayerCache&) = delete;
  StillLayerCache& operator=(const StillLayerCache&) = delete;

  // What a frame does: copy the kept picture of its first `copied` drawables (0: none),
  // then, when `capture` is past that, draw up to there and keep the frame as it is then.
  struct Plan {
    size_t copied = 0;
    size_t capture = 0;
  };
  // What this frame does with the drawables in `order` on a `width` x `height` target.
  Plan Prepare(const std::vector<IDrawable*>& order, int width, int height, Color background);
  // The kept picture into the target's pixels (same size as planned).
  void CopyInto(SDL_Surface* target) const;
  // Keeps the target's pixels as the picture of the planned first sprites.
  void Capture(const SDL_Surface* target);
  void Clear();
  // How many sprites the last frame took from the kept picture (tests, inspection).
  size_t keptLastFrame() const { return keptLastFrame_; }

 private:
  struct Member {
    const SpriteRenderer* renderer;
    std::shared_ptr<Sprite> sprite;  // held, so a new sprite cannot take its address
    Affine2D toWorld;
    Color color;
    bool flipX, flipY;
    bool operator==(const Member& o) const;
  };
  struct View {
    Affine2D worldToScreen;
    int width = 0, height = 0;
    Color background;
    bool operator==(const View& o) const;
  };
  // The frame's leading sprites into current_.
  void Describe(const std::vector<IDrawable*>& order);
  // Whether the first `count` of current_ draw at least the target's area.
  bool WorthKeeping(size_t count) const;

  View view_{};
  std::vector<Member> current_;
  View lastView_{};
  std::vector<Member> last_;  // the frame before's leading sprites
  bool hasLast_ = false;
  View keptView_{};
  std::vector<Member> kept_;  // what the picture shows
  SDL_Surface* picture_ = nullptr;
  size_t planned_ = 0;  // members to keep at the next Capture
  size_t keptLastFrame_ = 0;
};
