#pragma once
// Fonts by size (SDL_ttf). The build installs the game font into the generated assets; a
// missing font is logged and text measures as empty.
#include <string>

struct _TTF_Font;

class FontLibrary {
 public:
  static _TTF_Font* Get(int pixelSize, bool bold = false);
  static void Shutdown();
};
