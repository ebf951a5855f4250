/*
 * Builds the sprite map once, in the constructor, from the folder's file listing; afterwards
 * GetSprite just looks names up in it. A file that is not an image, repeats a base name or fails
 * to decode is left out, and the rest of the folder still loads.
 */
#include "services/SpriteLoader.h"

#include "platform/io/Assets.h"
#include "platform/render/Sprite.h"
#include "platform/sys/Log.h"

namespace {
bool IsImage(const std::string& file, std::string& baseName) {
  for (const char* ext : {".svg", ".png"}) {
    const std::string e(ext);
    // The strict size test turns away a file named just ".png", which would give an empty base
    // name.
    if (file.size() > e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0) {
      baseName = file.substr(0, file.size() - e.size());
      return true;
    }
  }
  return false;
}
}  // namespace

std::string SpriteLoader::AssetFolder(const std::string& folder) { return "sprites/" + folder; }

SpriteLoader::SpriteLoader(std::string path) : folderPath(std::move(path)) {
  const std::string folder = AssetFolder(folderPath);
  for (const std::string& file : Assets::List(folder)) {
    std::string name;
    if (!IsImage(file, name)) continue;
    // "a.svg" and "a.png" share the key "a"; whichever the listing gives first is kept.
    if (Sprites.count(name) != 0) {
      Log::Error(Log::Line("Sprites: ", folder, " holds two images named '", name, "'; ", file, " is ignored"));
      continue;
    }
    std::shared_ptr<Sprite> sprite = Sprite::LoadAsset(folder + "/" + file);
    if (sprite == nullptr) {
      Log::Error(Log::Line("Sprites: ", folder, "/", file, " cannot be decoded"));
      continue;
    }
    Sprites.emplace(std::move(name), std::move(sprite));
  }
  if (Sprites.empty()) Log::Error(Log::Line("Sprites: no sprite found in ", folder));
}

std::shared_ptr<Sprite> SpriteLoader::GetSprite(const std::string& key) const {
  const auto it = Sprites.find(key);
  return it == Sprites.end() ? nullptr : it->second;
}
