#pragma once
// Laid-out text: colour tags <color=#RRGGBB> ... </color>, line breaks, word wrap, alignment,
// size and outline. Measuring works headless (fonts are loaded either way), so preferred
// sizes and layouts never depend on having a window.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
  int fontSize = 32;  // pixels
  bool bold = false;
  Color color = Color::White();
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool outline = false;
  Color outlineColor = Color::Black();
  int outlineWidth = 2;
};

// A run of text in one colour, after tags are resolved.
struct TextRun {
  std::string text;
  Color color;
};

class TextLayout {
 public:
  // Resolves colour tags into runs (unknown tags stay as text).
  static std::vector<TextRun> ParseTags(const std::string& text, Color baseColor);
  // Removes colour tags.
  static std::string StripTags(const std::string& text);
  // Size the text wants: unwrapped width (or wrapped at maxWidth > 0) and height, pixels.
  static Vec2 Measure(const std::string& text, const TextStyle& style, float maxWidth = 0);
  // Draws the text into a box (pixels, origin top-left), clipped to nothing but the box's
  // alignment. `scale` multiplies the style's pixel sizes (canvas scaling).
  static void Draw(const std::string& text, const TextStyle& style, Vec2 boxTopLeft, Vec2 boxSize, float alpha = 1.0f,
                   float scale = 1.0f);
};
