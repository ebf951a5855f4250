#pragma once
// Decoded image pixels (RGBA). Decoding happens the same way with or without a window, so
// sizes and native sizes never depend on the display; the GPU copy is made on first draw.
#include <memory>
#include <string>

struct SDL_Surface;

class Texture {
 public:
  ~Texture();
  // Decodes a PNG or SVG file (SVG at its own size times `svgScale`). Null on failure (logged).
  static std::shared_ptr<Texture> Load(const std::string& path, float svgScale = 1.0f);
  // Takes ownership of an RGBA surface.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  SDL_Surface* surface() const { return surface_; }
  // Alpha (0..255) of a pixel; 0 outside the image. Used to fit colliders to outlines.
  int AlphaAt(int x, int y) const;
  // Every pixel fully opaque (looked at once): such an image is drawn without blending.
  bool opaque() const;

 private:
  Texture() = default;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  mutable int opaque_ = -1;  // unknown until asked
  std::string name_;
};
