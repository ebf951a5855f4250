/*
 * Turns text with colour tags into coloured, wrapped lines, then measures or draws them. Tags are
 * resolved into runs first; the runs are flattened to plain bytes with a colour index per byte, so
 * wrapping can ignore colours, and the finished lines are cut back into runs. Lines, Measure and
 * Draw get their lines through one process-wide cache keyed by the inputs of the layout. Draw then
 * places them in the box and asks TextTextureCache for a texture per run, naming the font by size,
 * weight and outline.
 */
#include "platform/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/render/FontLibrary.h"
#include "platform/render/Graphics.h"
#include "platform/render/TextTextureCache.h"
#include "platform/render/Texture.h"

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes 3, 4, 6 or 8 digits after the '#'; alpha stays 255 when the form has none. Another length
// or a non-hex digit gives nullopt, which makes ParseTags leave the tag in the text.
std::optional<Color> ParseHex(std::string_view hex) {
  if (hex.empty() || hex[0] != '#') return std::nullopt;
  hex.remove_prefix(1);
  uint8_t bytes[4] = {0, 0, 0, 255};
  if (hex.size() == 3 || hex.size() == 4) {
    for (size_t i = 0; i < hex.size(); ++i) {
      const int d = HexDigit(hex[i]);
      if (d < 0) return std::nullopt;
      // Times 17 doubles the digit: 8 becomes 136 (0x88) and f becomes 255, so #f80 equals
      // #ff8800.
      bytes[i] = static_cast<uint8_t>(d * 17);
    }
  } else if (hex.size() == 6 || hex.size() == 8) {
    for (size_t i = 0; i < hex.size() / 2; ++i) {
      const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
  } else {
    return std::nullopt;
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Color> ParseNamed(std::string_view name) {
  struct Named {
    const char* name;
    uint32_t rgb;
  };
  static constexpr Named kNames[] = {
      {"aqua", 0x00ffff},  {"black", 0x000000},     {"blue", 0x0000ff},  {"brown", 0xa52a2a},
      {"cyan", 0x00ffff},  {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
      {"grey", 0x808080},  {"gray", 0x808080},      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
      {"magenta", 0xff00ff}, {"maroon", 0x800000},  {"navy", 0x000080},  {"olive", 0x808000},
      {"orange", 0xffa500}, {"purple", 0x800080},   {"red", 0xff0000},   {"silver", 0xc0c0c0},
      {"teal", 0x008080},  {"white", 0xffffff},     {"yellow", 0xffff00}};
  for (const Named& n : kNames) {
    if (name == n.name)
      return Color::FromBytes(static_cast<uint8_t>(n.rgb >> 16), static_cast<uint8_t>(n.rgb >> 8),
                              static_cast<uint8_t>(n.rgb));
  }
  return std::nullopt;
}

std::optional<Color> ParseTagValue(std::string_view v) {
  // The size test stops a lone quote from matching itself as both ends, where size - 2 would wrap
  // around.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (v.empty()) return std::nullopt;
  return v[0] == '#' ? ParseHex(v) : ParseNamed(v);
}

bool StartsWithAt(const std::string& s, size_t at, std::string_view prefix) {
  return s.size() - at >= prefix.size() && std::memcmp(s.data() + at, prefix.data(), prefix.size()) == 0;
}

void Append(std::vector<TextRun>& runs, std::string text, Color color) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text += text;
  } else {
    runs.push_back({std::move(text), color});
  }
}

// The plain text with the colour of each byte.
struct Plain {
  std::string text;
  std::vector<uint16_t> colorOf;  // index into colors
  std::vector<Color> colors;
};

Plain Flatten(const std::vector<TextRun>& runs) {
  Plain p;
  for (const TextRun& r : runs) {
    p.colors.push_back(r.color);
    p.text += r.text;
    p.colorOf.insert(p.colorOf.end(), r.text.size(), static_cast<uint16_t>(p.colors.size() - 1));
  }
  return p;
}

float Width(TTF_Font* font, const std::string& s, size_t from, size_t to) {
  if (to <= from) return 0;
  int w = 0, h = 0;
  const std::string part = s.substr(from, to - from);
  if (TTF_SizeUTF8(font, part.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

// Steps over UTF-8 continuation bytes (10xxxxxx): from the start of a two-byte letter it returns i
// + 2. It moves at least one byte, which the word-breaking loop relies on to advance.
size_t NextCodepoint(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

struct Range {
  size_t from, to;
};

// Greedy word wrap of one paragraph [from, to) of the plain text.
void WrapParagraph(TTF_Font* font, const std::string& s, size_t from, size_t to, float maxWidth,
                   std::vector<Range>& out) {
  // An empty paragraph passes here too and yields an empty range, so blank lines keep their place.
  if (maxWidth <= 0 || Width(font, s, from, to) <= maxWidth) {
    out.push_back({from, to});
    return;
  }
  // lineStart is where the open line begins and i the end of the words accepted on it; the two are
  // equal while the line has no word.
  size_t lineStart = from;
  size_t i = from;
  while (i < to) {
    // Next word: spaces belong to the gap before it.
    size_t wordStart = i;
    while (wordStart < to && s[wordStart] == ' ') ++wordStart;
    size_t wordEnd = wordStart;
    while (wordEnd < to && s[wordEnd] != ' ') ++wordEnd;
    if (wordStart == wordEnd) break;  // trailing spaces
    if (Width(font, s, lineStart, wordEnd) <= maxWidth) {
      i = wordEnd;
      continue;
    }
    const bool lineHasWords = i > lineStart;
    if (lineHasWords) {
      // The line ends before the gap and the next starts after it, so the spaces at a break are
      // dropped: "aa bb" broken there gives "aa" and "bb".
      out.push_back({lineStart, i});
      lineStart = wordStart;
      i = wordStart;
      if (Width(font, s, wordStart, wordEnd) <= maxWidth) {
        i = wordEnd;
        continue;
      }
    } else {
      lineStart = wordStart;
    }
    // A word wider than the box on its own: break it between characters.
    size_t cut = lineStart;
    // Grows the piece one character at a time; cut stays at the longest piece that still fits.
    for (size_t next = NextCodepoint(s, cut); next <= wordEnd; next = NextCodepoint(s, next)) {
      if (Width(font, s, lineStart, next) > maxWidth) break;
      cut = next;
      if (next >= wordEnd) break;
    }
    if (cut == lineStart) cut = NextCodepoint(s, lineStart);  // at least one character a line
    // The word fits after all, as it can once the spaces before it are dropped, or it is a single
    // character; the line stays open for more words.
    if (cut >= wordEnd) {
      i = wordEnd;
      continue;
    }
    out.push_back({lineStart, cut});
    lineStart = cut;
    i = cut;
  }
  out.push_back({lineStart, to});
}

std::vector<TextLine> LayOut(TTF_Font* font, const std::string& text, Color base, float maxWidth) {
  const Plain p = Flatten(TextLayout::ParseTags(text, base));
  std::vector<Range> ranges;
  size_t start = 0;
  // Text ending in a line break gets one more, empty, line, and empty text gets one line; "a", two
  // breaks and "b" give three.
  for (;;) {
    const size_t nl = p.text.find('\n', start);
    const size_t end = nl == std::string::npos ? p.text.size() : nl;
    size_t paraEnd = end;
    if (paraEnd > start && p.text[paraEnd - 1] == '\r') --paraEnd;  // CRLF texts
    WrapParagraph(font, p.text, start, paraEnd, maxWidth, ranges);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  std::vector<TextLine> lines;
  lines.reserve(ranges.size());
  for (Range r : ranges) {
    size_t to = r.to;
    while (to > r.from && p.text[to - 1] == ' ') --to;  // trailing spaces take no width
    TextLine line;
    line.width = Width(font, p.text, r.from, to);
    for (size_t i = r.from; i < to;) {
      size_t j = i;
      while (j < to && p.colorOf[j] == p.colorOf[i]) ++j;
      line.runs.push_back({p.text.substr(i, j - i), p.colors[p.colorOf[i]]});
      i = j;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// The text goes last, so a '|' or a digit in it cannot be taken for another field. Spacing,
// alignment and outline are left out because they do not change the lines; Measure and Draw take
// the outline off maxWidth beforehand. The width counts in quarter pixels, so 100 and 100.1 share
// the key part 400.
std::string LayoutKey(const std::string& text, int px, bool bold, Color c, float maxWidth) {
  std::string key;
  key.reserve(text.size() + 48);
  key += std::to_string(px);
  key += bold ? 'b' : 'r';
  key += std::to_string(static_cast<int>(std::lround(maxWidth * 4)));
  key += '|';
  for (float v : {c.r, c.g, c.b, c.a}) key += std::to_string(static_cast<int>(std::lround(v * 1000))) + ",";
  key += '|';
  key += text;
  return key;
}

std::unordered_map<std::string, std::vector<TextLine>>& LayoutCache() {
  static auto* cache = new std::unordered_map<std::string, std::vector<TextLine>>();  // never destroyed
  return *cache;
}

// Layouts are asked for again every frame; they depend only on their inputs.
const std::vector<TextLine>& CachedLines(TTF_Font* font, const std::string& text, int px, bool bold, Color base,
                                         float maxWidth) {
  // The returned reference survives later insertions, since unordered_map does not move its
  // elements, but not a clear; callers must be done with it before asking for another layout.
  auto* cache = &LayoutCache();
  std::string key = LayoutKey(text, px, bold, base, maxWidth);
  if (auto it = cache->find(key); it != cache->end()) return it->second;
  // Dropping everything bounds the cache without tracking use. A hit has returned by now, so
  // asking for a known layout does not clear it.
  if (cache->size() > 4096) cache->clear();
  return cache->emplace(std::move(key), LayOut(font, text, base, maxWidth)).first->second;
}

// Size 20 at scale 1.5 gives 30. A zero, negative or non-finite scale counts as 1, and the result
// stays within 1 to 512.
int PixelSize(int size, float scale) {
  const float s = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
  return std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * s)), 1, 512);
}

std::string FontKey(int px, bool bold, int outline) {
  return std::to_string(px) + (bold ? "b" : "r") + std::to_string(outline);
}

bool IsLeft(TextAlign a) { return a == TextAlign::UpperLeft || a == TextAlign::MiddleLeft || a == TextAlign::LowerLeft; }
bool IsRight(TextAlign a) {
  return a == TextAlign::UpperRight || a == TextAlign::MiddleRight || a == TextAlign::LowerRight;
}
bool IsUpper(TextAlign a) {
  return a == TextAlign::UpperLeft || a == TextAlign::UpperCenter || a == TextAlign::UpperRight;
}
bool IsLower(TextAlign a) {
  return a == TextAlign::LowerLeft || a == TextAlign::LowerCenter || a == TextAlign::LowerRight;
}
}  // namespace

std::vector<TextRun> TextLayout::ParseTags(const std::string& text, Color base) {
  std::vector<TextRun> runs;
  // The base colour sits at the bottom and is never popped, so stack.back() is valid throughout.
  std::vector<Color> stack{base};
  std::string current;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      if (StartsWithAt(text, i, "<color=")) {
        const size_t close = text.find('>', i);
        const size_t nextOpen = text.find('<', i + 1);
        // The '>' must come before the next '<'; otherwise an unfinished colour tag would swallow
        // the start of the tag after it.
        if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
          const std::string_view value(text.data() + i + 7, close - (i + 7));
          if (auto c = ParseTagValue(value)) {
            Append(runs, std::move(current), stack.back());
            // A moved-from string has unspecified contents, so it is emptied before it collects
            // the next run.
            current.clear();
            // The alpha is scaled by the base colour, not by the enclosing tag, so nested tags do
            // not fade twice: with a base alpha of 0.5, an opaque tag inside a translucent one
            // gets 0.5.
            stack.push_back(Color{c->r, c->g, c->b, c->a * base.a});
            i = close + 1;
            continue;
          }
        }
      } else if (StartsWithAt(text, i, "</color>") && stack.size() > 1) {
        Append(runs, std::move(current), stack.back());
        current.clear();
        stack.pop_back();
        i += 8;
        continue;
      }
    }
    // A '<' that opened no valid tag lands here as a plain character, and the scan goes on right
    // after it.
    current += text[i];
    ++i;
  }
  Append(runs, std::move(current), stack.back());
  return runs;
}

std::string TextLayout::StripTags(const std::string& text) {
  std::string plain;
  for (const TextRun& r : ParseTags(text, Color::White())) plain += r.text;
  return plain;
}

// Returns a copy, so the result outlives the cache entry. The style's wrap flag and outline are
// not consulted here, unlike in Measure.
std::vector<TextLine> TextLayout::Lines(const std::string& text, const TextStyle& style, float maxWidth) {
  const int px = PixelSize(style.fontSize, 1);
  TTF_Font* font = FontLibrary::Get(px, style.bold);
  if (font == nullptr) return {};
  return CachedLines(font, text, px, style.bold, style.color, maxWidth > 0 ? maxWidth : 0);
}

float TextLayout::LineHeight(const TextStyle& style) {
  TTF_Font* font = FontLibrary::Get(PixelSize(style.fontSize, 1), style.bold);
  if (font == nullptr) return 0;
  const float spacing = std::isfinite(style.lineSpacing) && style.lineSpacing > 0 ? style.lineSpacing : 1.0f;
  return static_cast<float>(TTF_FontLineSkip(font)) * spacing;
}

Vec2 TextLayout::Measure(const std::string& text, const TextStyle& style, float maxWidth) {
  const int px = PixelSize(style.fontSize, 1);
  TTF_Font* font = FontLibrary::Get(px, style.bold);
  if (font == nullptr) return {};
  const float outline = style.outline ? static_cast<float>(std::max(style.outlineWidth, 0)) : 0.0f;
  // The outline is taken off both sides before wrapping and added back to the result: at maxWidth
  // 200 with outline 2, lines wrap at 196. The minimum is 1 because 0 would turn wrapping off.
  const float wrapAt = style.wrap && maxWidth > 0 ? std::max(maxWidth - 2 * outline, 1.0f) : 0.0f;
  const auto& lines = CachedLines(font, text, px, style.bold, style.color, wrapAt);
  float width = 0;
  for (const TextLine& l : lines) width = std::max(width, l.width);
  const float height = static_cast<float>(std::max<size_t>(lines.size(), 1)) * LineHeight(style);
  return {width + 2 * outline, height + 2 * outline};
}

void TextLayout::Draw(const std::string& text, const TextStyle& style, Vec2 boxTopLeft, Vec2 boxSize, float alpha,
                      float scale) {
  if (!Graphics::IsDrawing() || text.empty() || !(alpha > 0)) return;
  const int px = PixelSize(style.fontSize, scale);
  TTF_Font* font = FontLibrary::Get(px, style.bold);
  if (font == nullptr) return;
  const float s = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
  // A wanted outline keeps at least one pixel: width 2 at scale 0.2 is 0.4, which would round to
  // none.
  const int outline = style.outline && style.outlineWidth > 0
                          ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * s)))
                          : 0;
  TTF_Font* outlined = outline > 0 ? FontLibrary::GetOutlined(px, style.bold, outline) : nullptr;
  // The box is taken as final pixels: scale changes the font and the outline, not boxSize.
  const float wrapAt = style.wrap && boxSize.x > 0 ? std::max(boxSize.x - 2.0f * outline, 1.0f) : 0.0f;
  // alpha is applied when drawing and is not part of the layout, so a fading text reuses the same
  // cached lines.
  const auto& lines = CachedLines(font, text, px, style.bold, style.color, wrapAt);
  if (lines.empty()) return;
  const float spacing = std::isfinite(style.lineSpacing) && style.lineSpacing > 0 ? style.lineSpacing : 1.0f;
  const float lineH = static_cast<float>(TTF_FontLineSkip(font)) * spacing;
  const float totalH = lineH * static_cast<float>(lines.size()) + 2.0f * outline;
  float y = boxTopLeft.y;
  // Three lines of 20 with outline 2 are 64 high; in a box of 100 the middle offset is 18 and the
  // lower one 36. Text taller than the box gets a negative offset and sticks out.
  if (!IsUpper(style.align)) y += IsLower(style.align) ? boxSize.y - totalH : (boxSize.y - totalH) * 0.5f;
  const std::string plainKey = FontKey(px, style.bold, 0);
  const std::string outlineKey = FontKey(px, style.bold, outline);

  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    const float lw = line.width + 2.0f * outline;
    float x = boxTopLeft.x;
    if (!IsLeft(style.align)) x += IsRight(style.align) ? boxSize.x - lw : (boxSize.x - lw) * 0.5f;
    // Whole pixels keep the glyphs sharp.
    const float lineX = std::round(x) + outline;
    // Each line is rounded from its own exact position, so the error does not add up: with y at 0
    // and lineH 22.5, lines start at 0, 23 and 45.
    const float lineY = std::round(y + lineH * static_cast<float>(li)) + outline;
    std::string prefix;
    std::vector<float> runX;
    for (const TextRun& run : line.runs) {
      int w = 0, h = 0;
      // Measures all the text before the run in one piece, as the line's width was, instead of
      // adding up the widths of the runs.
      if (!prefix.empty()) TTF_SizeUTF8(font, prefix.c_str(), &w, &h);
      runX.push_back(lineX + static_cast<float>(w));
      prefix += run.text;
    }
    // The outlines of a line go down before its glyphs, or a later run's outline would cover the
    // end of the run before it.
    if (outlined != nullptr) {
      const Color oc = style.outlineColor;
      for (size_t r = 0; r < line.runs.size(); ++r) {
        auto t = TextTextureCache::Get(outlined, outlineKey, line.runs[r].text);
        if (!t) continue;
        const float a = oc.a * alpha * style.color.a;  // the outline fades with the text
        // Moved up and left by the outline width, so the border surrounds the plain glyphs drawn
        // at runX and lineY.
        Graphics::DrawTexture(*t, {0, 0, t->width(), t->height()}, {runX[r] - outline, lineY - outline},
                              {static_cast<float>(t->width()), static_cast<float>(t->height())}, oc.WithAlpha(a));
      }
    }
    for (size_t r = 0; r < line.runs.size(); ++r) {
      auto t = TextTextureCache::Get(font, plainKey, line.runs[r].text);
      if (!t) continue;
      const Color c = line.runs[r].color;
      Graphics::DrawTexture(*t, {0, 0, t->width(), t->height()}, {runX[r], lineY},
                            {static_cast<float>(t->width()), static_cast<float>(t->height())},
                            c.WithAlpha(c.a * alpha));
    }
  }
}

void TextLayout::ClearCaches() {
  TextTextureCache::Clear();
  LayoutCache().clear();
}
