/*
 * Makes sprites from packaged files or ready textures, and keeps those loaded by path in one map
 * shared by the whole process. LoadAsset asks the map first, then resolves the path, loads the
 * texture and stores the outcome, null included.
 */
#include "platform/render/Sprite.h"

#include <unordered_map>

#include "platform/io/Assets.h"
#include "platform/render/Texture.h"
#include "platform/sys/Log.h"

namespace {
// Never destroyed: sprites may be released during exit.
std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
  static auto* cache = new std::unordered_map<std::string, std::shared_ptr<Sprite>>();
  return *cache;
}
}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, IntRect rect, Vec2 pivot, float pixelsPerUnit)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : kPixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& assetPath) {
  auto& cache = Cache();
  if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
  std::shared_ptr<Sprite> sprite;
  if (auto file = Assets::ResolvePath(assetPath)) {
    if (auto texture = Texture::Load(*file)) {
      const IntRect whole{0, 0, texture->width(), texture->height()};
      std::string name = assetPath;
      // "sprites/icons/coin.svg" becomes "coin"; the dot > 0 test keeps a name such as ".svg" from
      // turning empty.
      if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
      if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
      sprite = std::make_shared<Sprite>(name, std::move(texture), whole);
    }
  } else {
    Log::Error(Log::Line("Missing sprite '", assetPath, "'"));
  }
  // A missing file is remembered too, so it is reported once rather than every frame.
  cache.emplace(assetPath, sprite);
  return sprite;
}

// Drops only the map's references: a sprite held elsewhere lives on, but the next LoadAsset of its
// path makes a new object.
void Sprite::ClearCache() { Cache().clear(); }

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name, Vec2 pivot) {
  if (texture == nullptr) return nullptr;
  // Read here because the next line moves the texture away.
  const IntRect whole{0, 0, texture->width(), texture->height()};
  return std::make_shared<Sprite>(std::move(name), std::move(texture), whole, pivot);
}
