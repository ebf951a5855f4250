#pragma once
// Where Graphics draws right now: the window's renderer or a screenshot's software renderer.
// Each target keeps the GPU copies of the textures drawn into it (made on first use) and
// its stack of clip rectangles. Only one target is current at a time.
#include <unordered_map>
#include <vector>

#include "platform/core/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
class Texture;

class RenderTarget {
 public:
  // Draws into an existing renderer (the window's); does not own it.
  explicit RenderTarget(SDL_Renderer* renderer);
  // A software renderer over a new RGBA surface of that size, owned by the target.
  static RenderTarget* CreateSoftware(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // The software target's pixels; null for a window target.
  SDL_Surface* surface() const { return surface_; }
  Vec2 size() const;
  bool isSoftware() const { return surface_ != nullptr; }

  // The texture's copy for this renderer; null when it cannot be made (logged once).
  SDL_Texture* TextureFor(const Texture& texture);
  // For the software target's own triangle fill: the texture's pixels premultiplied by
  // alpha, made on first use; null when the texture has no pixels.
  const SDL_Surface* PremultipliedFor(const Texture& texture);

  struct ClipRect {
    int x, y, w, h;
  };
  void PushClip(ClipRect rect);
  void PopClip();
  void ResetClips();
  // The clip in force (the whole target when none).
  ClipRect clip() const;
  bool clipIsEmpty() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

  static RenderTarget* Current();
  static void SetCurrent(RenderTarget* target);
  // A texture is going away: drops its copies in every live target.
  static void ForgetTexture(const Texture* texture);

 private:
  void ApplyClip();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool ownsRenderer_ = false;
  std::unordered_map<const Texture*, SDL_Texture*> textures_;
  std::unordered_map<const Texture*, SDL_Surface*> premultiplied_;
  std::vector<ClipRect> clips_;
};
