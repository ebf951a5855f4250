/*
 * Opens fonts on demand and caches them by size, weight and outline until Shutdown. Both getters
 * go through Open, which starts SDL_ttf and looks up the font files on first need. The cache owns
 * the fonts: callers must not close them, nor use them after Shutdown.
 */
#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "platform/io/Assets.h"
#include "platform/sys/Log.h"

namespace {
// A null font in the map records a failed open.
struct Fonts {
  std::map<std::tuple<int, bool, int>, TTF_Font*> open;
  std::optional<std::string> regularPath, boldPath;
  bool pathsLooked = false;
  bool missingReported = false;
};

Fonts& F() {
  static Fonts* fonts = new Fonts();  // never destroyed: text may be measured during exit
  return *fonts;
}

bool EnsureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    Log::Error(Log::Line("Cannot start the font library: ", TTF_GetError()));
    return false;
  }
  return true;
}

void LookUpPaths(Fonts& f) {
  if (f.pathsLooked) return;
  f.pathsLooked = true;
  if (Assets::Exists(FontLibrary::kRegularPath)) f.regularPath = Assets::ResolvePath(FontLibrary::kRegularPath);
  if (Assets::Exists(FontLibrary::kBoldPath)) f.boldPath = Assets::ResolvePath(FontLibrary::kBoldPath);
}

TTF_Font* Open(int pixelSize, bool bold, int outline) {
  Fonts& f = F();
  pixelSize = std::clamp(pixelSize, 1, 512);
  outline = std::clamp(outline, 0, 64);
  // The key is built after clamping, so sizes 512 and 600 share one entry.
  const auto key = std::make_tuple(pixelSize, bold, outline);
  if (auto it = f.open.find(key); it != f.open.end()) return it->second;
  // This failure is not cached, so the next call tries to start the library again.
  if (!EnsureTtf()) return nullptr;
  LookUpPaths(f);
  const bool haveBoldFile = bold && f.boldPath.has_value();
  const std::optional<std::string>& path = haveBoldFile ? f.boldPath : f.regularPath;
  TTF_Font* font = nullptr;
  if (path) {
    font = TTF_OpenFont(path->c_str(), pixelSize);
    if (font == nullptr) Log::Error(Log::Line("Cannot open the font '", *path, "': ", TTF_GetError()));
  }
  if (font == nullptr) {
    if (!f.missingReported) {
      Log::Error(Log::Line("The game font '", FontLibrary::kRegularPath, "' is missing: text will not show"));
      f.missingReported = true;
    }
  } else {
    // Without a bold file the regular face is thickened by SDL_ttf instead.
    if (bold && !haveBoldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // Style and outline are settings of the font object itself, so each combination needs its own.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  f.open.emplace(key, font);  // a failure is remembered: no retry every frame
  return font;
}
}  // namespace

_TTF_Font* FontLibrary::Get(int pixelSize, bool bold) { return Open(pixelSize, bold, 0); }

_TTF_Font* FontLibrary::GetOutlined(int pixelSize, bool bold, int outline) { return Open(pixelSize, bold, outline); }

// Opens the size 16 font if needed and leaves it cached.
bool FontLibrary::Available() { return Get(16) != nullptr; }

void FontLibrary::Shutdown() {
  Fonts& f = F();
  // Fonts must be closed before TTF_Quit. Clearing the flags as well lets a later Get start over
  // with a fresh lookup.
  for (auto& [key, font] : f.open)
    if (font != nullptr) TTF_CloseFont(font);
  f.open.clear();
  f.pathsLooked = false;
  f.missingReported = false;
  f.regularPath.reset();
  f.boldPath.reset();
  if (TTF_WasInit() > 0) TTF_Quit();
}
