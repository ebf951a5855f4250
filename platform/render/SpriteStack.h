#pragma once
// Sprites drawn one after another that keep still relative to each other (a backdrop's
// layers) are drawn as one image: composed once on the first sprite's own pixel grid, and
// composed again only when one of them changes (sprite, pose, colour, flip). The software
// target draws a full-screen layer in milliseconds; a battle has four of them every frame.
//
// A run is composed when:
//  - there are at least two sprites, all SpriteRenderers drawn in a row;
//  - each is untinted and unflipped, and its texture is whole and has pixels;
//  - they share one scale and turn, and their pixels lie on whole pixels of the first one's;
//  - the first one is fully opaque and covers the others, so the composed image is the
//    same whatever lies under it, and is itself opaque.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/Color.h"

class IDrawable;
class Sprite;
class SpriteRenderer;

class SpriteStack {
 public:
  // Draws the run starting at order[first] (and ending before order[end]) as one image and
  // returns how many drawables it took; 0 when no run starts there (draw that one as usual).
  size_t DrawRun(const std::vector<IDrawable*>& order, size_t first, size_t end);
  // Whether the run starting there would cover a target of that size (then nothing under it
  // needs clearing).
  bool RunCovers(const std::vector<IDrawable*>& order, size_t first, float width, float height);
  // Forgets composed images not drawn since the last call (once a frame).
  void EndFrame();
  void Clear() { runs_.clear(); }
  // How many sprites the last frame drew through composed images (tests, inspection).
  size_t composedLastFrame() const { return composedLastFrame_; }

  struct Member {
    const SpriteRenderer* renderer;
    const Sprite* sprite;
    Affine2D toWorld;  // sprite pixels to world
    Color color;
  };

 private:
  struct Run {
    std::vector<Member> members;
    std::shared_ptr<Sprite> composed;
    bool used = false;
  };
  static bool Compose(Run& run);
  // The run starting there and ending before `end`, into scratch_; its length (under two:
  // none).
  size_t FindRun(const std::vector<IDrawable*>& order, size_t first, size_t end);

  std::unordered_map<const SpriteRenderer*, Run> runs_;  // by the run's first renderer
  std::vector<Member> scratch_;
  size_t composedThisFrame_ = 0;
  size_t composedLastFrame_ = 0;
};
