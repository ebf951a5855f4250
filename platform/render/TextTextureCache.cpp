/*
 * Keeps rendered strings in one process-wide map, keyed by font key and text. A hit stamps the
 * entry with the current frame; a miss first makes room if the map is full, then renders and
 * stores the result. Textures are shared, so one that was handed out outlives its removal here.
 */
#include "platform/render/TextTextureCache.h"

#include <SDL_ttf.h>

#include <unordered_map>

#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/sys/Log.h"

namespace {
constexpr size_t kMaxEntries = 1024;
constexpr long long kKeepFrames = 120;

struct Entry {
  std::shared_ptr<Texture> texture;
  long long lastFrame = 0;
};

std::unordered_map<std::string, Entry>& Entries() {
  static auto* entries = new std::unordered_map<std::string, Entry>();  // never destroyed
  return *entries;
}

// Entries idle for more than kKeepFrames go: one last used at frame 100 stays at frame 220 and
// goes at 221.
void Evict(std::unordered_map<std::string, Entry>& entries) {
  const long long now = Time::frameCount();
  for (auto it = entries.begin(); it != entries.end();) {
    if (now - it->second.lastFrame > kKeepFrames) {
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
  if (entries.size() >= kMaxEntries) entries.clear();  // a burst of new strings: start over
}
}  // namespace

std::shared_ptr<Texture> TextTextureCache::Get(_TTF_Font* font, const std::string& fontKey, const std::string& text) {
  if (font == nullptr || text.empty()) return nullptr;
  auto& entries = Entries();
  std::string key = fontKey;
  // Keeps the two parts apart: "30b1" with "2x" and "30b12" with "x" would otherwise make the same
  // key.
  key += '\x1f';
  key += text;
  if (auto it = entries.find(key); it != entries.end()) {
    it->second.lastFrame = Time::frameCount();
    return it->second.texture;
  }
  if (entries.size() >= kMaxEntries) Evict(entries);
  std::shared_ptr<Texture> texture;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) {
    Log::Warning(Log::Line("Cannot render the text '", text, "': ", TTF_GetError()));
  } else {
    texture = Texture::FromSurface(surface, "text");
  }
  // A null from a failed render is stored too, so the same string is not rendered and logged again
  // every frame.
  entries[key] = {texture, Time::frameCount()};
  return texture;
}

void TextTextureCache::Clear() { Entries().clear(); }

size_t TextTextureCache::size() { return Entries().size(); }
