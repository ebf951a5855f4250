#pragma once
// Rendered strings (white glyphs, tinted when drawn) kept for reuse, so a label that does
// not change is rendered once rather than every frame. Entries unused for a while go.
#include <memory>
#include <string>

struct _TTF_Font;
class Texture;

class TextTextureCache {
 public:
  // The string rendered in `font`; null for an empty string or a failed render (logged).
  // `fontKey` tells fonts apart (size, weight, outline).
  static std::shared_ptr<Texture> Get(_TTF_Font* font, const std::string& fontKey, const std::string& text);
  static void Clear();
  static size_t size();
};
