#pragma once
// A text element drawn with the render room's text layout: colour tags
// (<color=#RRGGBB>...</color>), alignment in its rectangle, word wrap at its width, and an
// outline when an Outline component sits on the same object. Sizes are canvas units.
#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

class Text : public Graphic {
 public:
  // Labels do not catch the pointer unless asked: a tap on a button's label is a tap on
  // the button behind it.
  Text() { raycastTarget = false; }

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  // The text as handed to the text layout: short (#rgb) and palette colour tags written out
  // as #RRGGBB.
  const std::string& drawnText() const { return drawn_; }
  static std::string ExpandColorTags(const std::string& text);

  int fontSize = 32;
  bool bold = false;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1.0f;

  // The style as drawn, colour and outline included.
  TextStyle Style() const;
  // Width unwrapped and height; with wrap, the height wrapped at the current width.
  bool PreferredSize(Vec2& out) const override;
  Vec2 MeasureAtWidth(float maxWidth) const;

  void DrawGraphic(const UiDrawContext& context) override;

 private:
  std::string text_;
  std::string drawn_;
  // Last measurement, since layouts ask every frame.
  mutable std::string measuredText_;
  mutable TextStyle measuredStyle_;
  mutable float measuredWidth_ = -1;
  mutable Vec2 measured_{};
};
