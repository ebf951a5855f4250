#pragma once
// Laid-out text: colour tags <color=#RRGGBB> ... </color>, line breaks, word wrap, alignment,
// size and outline. Measuring works headless (fonts are loaded either way), so preferred
// sizes and layouts never depend on having a window.
//
// Tags: <color=#RGB>, <color=#RGBA>, <color=#RRGGBB>, <color=#RRGGBBAA>, the value may be
// quoted, and a few colour names (red, green, blue, white, black, yellow, cyan, magenta,
// orange, grey...). Tags nest; </color> closes the innermost. A tag that does not parse, a
// </color> with nothing open and any other tag stay in the text as written; an unclosed
// tag colours the rest of the text. A tag's alpha multiplies the base colour's alpha.
#include "platform/render/TextAlign.h"
#include "platform/render/TextStyle.h"
#include "platform/render/TextRun.h"
#include "platform/render/TextLine.h"
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"





class TextLayout {
 public:
  // Resolves colour tags into runs (unknown tags stay as text).
  static std::vector<TextRun> ParseTags(const std::string& text, Color baseColor);
  // Removes colour tags.
  static std::string StripTags(const std::string& text);
  // Size the text wants: unwrapped width (or wrapped at maxWidth > 0) and height, pixels.
  // Empty text is one line high and 0 wide; without a font everything measures 0.
  static Vec2 Measure(const std::string& text, const TextStyle& style, float maxWidth = 0);
  // Draws the text into a box (pixels, origin top-left), clipped to nothing but the box's
  // alignment. `scale` multiplies the style's pixel sizes (canvas scaling).
  static void Draw(const std::string& text, const TextStyle& style, Vec2 boxTopLeft, Vec2 boxSize, float alpha = 1.0f,
                   float scale = 1.0f);

  // The lines the text breaks into at maxWidth (0: only at line breaks), at the style's size.
  static std::vector<TextLine> Lines(const std::string& text, const TextStyle& style, float maxWidth = 0);
  // Height of one line at the style's size and spacing, pixels (0 without a font).
  static float LineHeight(const TextStyle& style);
  // Forgets cached layouts and rendered strings (tests).
  static void ClearCaches();
};
