#pragma once
// How a text is set: size, weight, colour, alignment, wrapping, outline.
#include "platform/core/Color.h"
#include "platform/render/TextAlign.h"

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
