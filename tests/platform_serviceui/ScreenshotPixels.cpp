/*
 * Loads an image into a surface the object owns and reads single pixels from it, with canvas
 * points mapped to screen pixels first. A failed load or a point outside the image reads as black,
 * so callers check ok() before trusting a colour.
 */
#include "tests/platform_serviceui/ScreenshotPixels.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <ostream>

ScreenshotPixels::ScreenshotPixels(const std::string& path) {
  if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
}

ScreenshotPixels::~ScreenshotPixels() {
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

Rgb ScreenshotPixels::AtCanvas(float x, float y) const {
  if (surface_ == nullptr) return {};
  // Height sets the scale and the width is centred. On 1280 x 720 the scale is 2/3, so canvas
  // (1450, 510) becomes pixel (967, 380).
  const float scale = static_cast<float>(surface_->h) / 1080.0f;
  const float left = (static_cast<float>(surface_->w) - 1920.0f * scale) * 0.5f;
  return AtScreen(static_cast<int>(std::lround(left + x * scale)),
                  static_cast<int>(std::lround(static_cast<float>(surface_->h) - y * scale)));
}

Rgb ScreenshotPixels::AtScreen(int px, int py) const {
  if (surface_ == nullptr) return {};
  if (px < 0 || py < 0 || px >= surface_->w || py >= surface_->h) return {};
  // Rows are pitch bytes apart, which may be more than four times the width.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(py) * surface_->pitch;
  return {row[px * 4], row[px * 4 + 1], row[px * 4 + 2]};
}

bool ScreenshotPixels::Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }
