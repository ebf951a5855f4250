#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/render/RenderTarget.h"
#include "platform/sys/Log.h"

namespace {
bool EndsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".svg";
}

SDL_Surface* DecodeSvg(const std::string& path, float scale) {
  SDL_Surface* native = IMG_Load(path.c_str());
  if (native == nullptr || std::fabs(scale - 1.0f) < 1e-4f || scale <= 0 || !std::isfinite(scale)) return native;
  const int w = std::max(1, static_cast<int>(std::lround(native->w * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(native->h * scale)));
  SDL_FreeSurface(native);
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return nullptr;
  SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return sized;
}
}  // namespace

Texture::~Texture() {
  RenderTarget::ForgetTexture(this);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, float svgScale) {
  SDL_Surface* decoded = EndsWithSvg(path) ? DecodeSvg(path, svgScale) : IMG_Load(path.c_str());
  if (decoded == nullptr) {
    Log::Error(Log::Line("Cannot load the image '", path, "': ", IMG_GetError()));
    return nullptr;
  }
  return FromSurface(decoded, path);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  if (surface == nullptr) return nullptr;
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
      Log::Error(Log::Line("Cannot convert the image '", name, "' to RGBA: ", SDL_GetError()));
      return nullptr;
    }
  }
  std::shared_ptr<Texture> texture(new Texture());
  texture->surface_ = rgba;
  texture->width_ = rgba->w;
  texture->height_ = rgba->h;
  texture->name_ = std::move(name);
  return texture;
}

int Texture::AlphaAt(int x, int y) const {
  if (surface_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  return row[x * 4 + 3];  // RGBA32 keeps alpha in the fourth byte
}
