/*
 * Loads images into RGBA32 surfaces and answers questions about their alpha. Load rasterises SVG
 * files at a scale and keeps the pixels in AssetCache, keyed by the file's bytes, the scale and
 * the SDL_image version; other images are decoded directly. Both ways end in FromSurface, which
 * converts the surface where needed and hands it to the Texture that frees it. The cached raster
 * and the alpha lookups count on that format's four bytes a pixel.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/io/AssetCache.h"
#include "platform/render/RenderTarget.h"
#include "platform/sys/Log.h"

namespace {
bool EndsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".svg";
}

// The first load tells the natural size; at another scale the file is rasterised again at the
// target size rather than stretched. 33 by 10 at 1.5 gives 50 by 15.
SDL_Surface* DecodeSvg(const std::string& path, float scale) {
  SDL_Surface* native = IMG_Load(path.c_str());
  if (native == nullptr || std::fabs(scale - 1.0f) < 1e-4f || scale <= 0 || !std::isfinite(scale)) return native;
  const int w = std::max(1, static_cast<int>(std::lround(native->w * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(native->h * scale)));
  SDL_FreeSurface(native);
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return nullptr;
  SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
  // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not decoding
  // worked.
  SDL_RWclose(rw);
  return sized;
}
}  // namespace

Texture::~Texture() {
  RenderTarget::ForgetTexture(this);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

namespace {
// Everything a rasterised SVG depends on besides our own code: its bytes, the scale and the
// decoding library's version.
std::string SvgSource(const std::string& bytes, float scale) {
  SDL_version image{};
  SDL_IMAGE_VERSION(&image);
  if (const SDL_version* linked = IMG_Linked_Version()) image = *linked;
  // %a writes the scale exactly, so two scales that differ slightly do not share a raster.
  char head[96];
  std::snprintf(head, sizeof head, "svg scale %a SDL_image %d.%d.%d\n", static_cast<double>(scale), image.major,
                image.minor, image.patch);
  return head + bytes;
}

// A cached raster (width, height, then the RGBA32 rows), read straight into a new surface.
SDL_Surface* SurfaceFromCache(const std::string& source) {
  uint32_t size[2] = {0, 0};
  SDL_Surface* s = nullptr;
  const bool found = AssetCache::Read("sprite", source, size, sizeof size, [&](size_t rest) -> void* {
    const uint32_t w = size[0], h = size[1];
    // The pixel data must match the header: 64 by 32 needs exactly 8192 bytes. The size limit also
    // keeps w * 4 well within an int.
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || rest != static_cast<size_t>(w) * h * 4) return nullptr;
    s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_RGBA32);
    // The cached rows are packed and read as one block, so a surface with padded rows cannot take
    // them.
    if (s == nullptr || s->pitch != static_cast<int>(w * 4)) return nullptr;
    return s->pixels;
  });
  // The surface may exist already when the read is refused or fails, and nobody else would free
  // it.
  if (!found && s != nullptr) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  return s;
}

std::vector<uint8_t> CachePayload(const SDL_Surface* s) {
  const uint32_t w = static_cast<uint32_t>(s->w), h = static_cast<uint32_t>(s->h);
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> payload(8 + row * h);
  std::memcpy(payload.data(), &w, 4);
  std::memcpy(payload.data() + 4, &h, 4);
  // Copied row by row, because the surface's pitch may be wider than the packed row.
  for (uint32_t y = 0; y < h; ++y)
    std::memcpy(payload.data() + 8 + y * row, static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, row);
  return payload;
}
}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path, float svgScale) {
  if (!EndsWithSvg(path)) {
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (decoded == nullptr) {
      Log::Error(Log::Line("Cannot load the image '", path, "': ", IMG_GetError()));
      return nullptr;
    }
    return FromSurface(decoded, path);
  }
  // Rasterising is most of the start's time: the pixels are kept in the user's cache.
  const std::optional<std::string> bytes = AssetCache::ReadFile(path);
  // When the file's bytes cannot be read there is no key, so the cache is neither read nor
  // written; DecodeSvg still gets its try.
  const std::string source = bytes ? SvgSource(*bytes, svgScale) : std::string();
  if (bytes) {
    if (SDL_Surface* cached = SurfaceFromCache(source)) return FromSurface(cached, path);
  }
  SDL_Surface* decoded = DecodeSvg(path, svgScale);
  if (decoded == nullptr) {
    Log::Error(Log::Line("Cannot load the image '", path, "': ", IMG_GetError()));
    return nullptr;
  }
  std::shared_ptr<Texture> texture = FromSurface(decoded, path);
  // Takes the pixels from the texture, not from decoded: FromSurface may have converted that
  // surface and freed it.
  if (texture != nullptr && bytes) AssetCache::Store("sprite", source, CachePayload(texture->surface_));
  return texture;
}

// Takes ownership of the surface, on failure too, so callers must not free or use it afterwards.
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

bool Texture::opaque() const {
  // A negative opaque_ means not yet known. The first call scans up to the first pixel whose alpha
  // is not 255 and keeps the answer; without a surface it is false.
  if (opaque_ < 0) {
    opaque_ = surface_ != nullptr ? 1 : 0;
    for (int y = 0; opaque_ == 1 && y < height_; ++y) {
      const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
      for (int x = 0; x < width_; ++x) {
        if (row[x * 4 + 3] != 255) {
          opaque_ = 0;
          break;
        }
      }
    }
  }
  return opaque_ == 1;
}

int Texture::AlphaAt(int x, int y) const {
  // A point outside the image reads as fully transparent, so callers need no bounds check.
  if (surface_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  return row[x * 4 + 3];  // RGBA32 keeps alpha in the fourth byte
}
