/*
 * Holds a label's text in two forms, as given and with its colour tags normalised, and measures or
 * draws the second through TextLayout. Style gathers the component's fields and a sibling Outline
 * into one value, which measuring and drawing both use, so the two agree on size. SetText is where
 * the normalised form is renewed, and MeasureAtWidth keeps its last result for repeated layout
 * passes.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiValues.h"

namespace {
// Compares what the measurement cache depends on. Colours and alignment are left out, so changing
// them does not cause a new measurement.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.bold == b.bold && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
         a.outline == b.outline && a.outlineWidth == b.outlineWidth;
}
}  // namespace

void Text::SetText(std::string text) {
  text_ = std::move(text);
  drawn_ = ExpandColorTags(text_);
}

std::string Text::ExpandColorTags(const std::string& text) {
  static const std::string kOpen = "<color=";
  if (text.find(kOpen) == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 16);
  size_t i = 0;
  while (i < text.size()) {
    const size_t at = text.find(kOpen, i);
    if (at == std::string::npos) {
      out.append(text, i, std::string::npos);
      break;
    }
    out.append(text, i, at - i);
    const size_t close = text.find('>', at);
    // A tag that is never closed is copied through to the end of the text as it stands.
    if (close == std::string::npos) {
      out.append(text, at, std::string::npos);
      break;
    }
    std::string value = text.substr(at + kOpen.size(), close - at - kOpen.size());
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    const std::optional<Color> c = UiValues::ColorValue(value);
    if (c) {
      // Room for the hash sign, eight digits and the terminating zero.
      char hex[10];
      if (c->A8() == 255) std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c->R8(), c->G8(), c->B8());
      else std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", c->R8(), c->G8(), c->B8(), c->A8());
      out += kOpen + hex + ">";
    } else {
      out.append(text, at, close - at + 1);  // unknown: left for the text layout to show as is
    }
    i = close + 1;
  }
  return out;
}

TextStyle Text::Style() const {
  TextStyle s;
  s.fontSize = std::max(1, fontSize);
  s.bold = bold;
  s.color = color;
  s.align = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  if (const Outline* o = GetComponent<Outline>(); o != nullptr && o->enabled()) {
    s.outline = true;
    s.outlineColor = o->effectColor;
    // Rounded to whole units but never below 1, so 0.4 still gives an outline of 1 and 2.5 gives
    // 3.
    s.outlineWidth = std::max(1, static_cast<int>(std::lround(o->effectDistance)));
  }
  return s;
}

Vec2 Text::MeasureAtWidth(float maxWidth) const {
  const TextStyle s = Style();
  // The width starts at -1, so the first request for width 0 cannot match the empty cache.
  if (measuredWidth_ == maxWidth && measuredText_ == text_ && SameStyle(measuredStyle_, s)) return measured_;
  measured_ = TextLayout::Measure(drawn_, s, maxWidth);
  measuredText_ = text_;
  measuredStyle_ = s;
  measuredWidth_ = maxWidth;
  return measured_;
}

bool Text::PreferredSize(Vec2& out) const {
  const RectTransform* rt = rectTransform();
  const float width = wrap && rt != nullptr ? rt->rect().width : 0;
  const Vec2 unwrapped = MeasureAtWidth(0);
  // A maximum width of 0 means no wrapping. The reported width stays the unwrapped one even when
  // the height comes from wrapped lines.
  out = {unwrapped.x, width > 0 ? MeasureAtWidth(width).y : unwrapped.y};
  return true;
}

void Text::DrawGraphic(const UiDrawContext& ctx) {
  if (text_.empty()) return;
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  // The layout draws into an upright box, so a rotated rectangle is replaced by the screen box
  // around its corners.
  const auto corners = rt->GetLocalCorners();
  Vec2 lo = ctx.localToScreen.Apply(corners[0]), hi = lo;
  for (const Vec2& c : corners) {
    const Vec2 p = ctx.localToScreen.Apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // The label's own opacity times the inherited one: 0.5 and 0.5 draw at 0.25.
  const float alpha = color.a * ctx.alpha;
  if (alpha <= 0) return;
  TextStyle s = Style();
  s.color.a = 1;  // the opacity goes in as alpha, once
  TextLayout::Draw(drawn_, s, lo, hi - lo, alpha, ctx.PixelScale());
}
