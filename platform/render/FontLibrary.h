#pragma once
// Fonts by size (SDL_ttf). The build installs the game font into the generated assets; a
// missing font is logged and text measures as empty.
//
// Files: "fonts/DejaVuSans.ttf" and "fonts/DejaVuSans-Bold.ttf" under the assets root.
// Sizes are pixels per em, clamped to 1..512.
#include <string>

struct _TTF_Font;

class FontLibrary {
 public:
  static _TTF_Font* Get(int pixelSize, bool bold = false);
  // The same face with an outline of that many pixels (drawn beneath the plain text).
  static _TTF_Font* GetOutlined(int pixelSize, bool bold, int outline);
  // Whether the regular font file could be opened.
  static bool Available();
  static void Shutdown();

  static constexpr const char* kRegularPath = "fonts/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "fonts/DejaVuSans-Bold.ttf";
};
