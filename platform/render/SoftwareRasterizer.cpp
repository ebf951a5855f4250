#include "platform/render/SoftwareRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Pixels are RGBA32: as a little-endian 32-bit word, red is the low byte and alpha the high
// one. Two channels are worked on at once in one word (red and blue, green and alpha).
namespace {
constexpr uint32_t kRB = 0x00FF00FFu;
constexpr uint32_t kGA = 0xFF00FF00u;

struct V {
  float x, y;
  float r, g, b, a;  // 0..255
  float u, v;        // texels
};

// A premultiplied texture with a one-texel transparent border: `pixels` points at texel
// (0, 0) and indices -1 .. w (and -1 .. h) are valid, so the image fades out at its edges.
struct Texels {
  const uint32_t* pixels = nullptr;
  int stride = 0, w = 0, h = 0;  // stride in pixels
};

inline int Byte(float v) { return v <= 0 ? 0 : (v >= 255 ? 255 : static_cast<int>(v + 0.5f)); }

// A byte 0..255 as a multiplier 0..256 (255 leaves values as they are).
inline uint32_t Factor(int b) { return static_cast<uint32_t>(b + (b >> 7)); }

inline uint32_t Pack(int r, int g, int b, int a) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
         (static_cast<uint32_t>(a) << 24);
}

// Source over destination for a premultiplied source.
inline uint32_t OverPremultiplied(uint32_t d, uint32_t s) {
  const uint32_t sa = s >> 24;
  const uint32_t ia = 256 - (sa + (sa >> 7));
  const uint32_t rb = (((d & kRB) * ia) >> 8) & kRB;
  const uint32_t ga = (((d >> 8) & kRB) * ia) & kGA;
  return s + (rb | ga);
}

// Colour rgb (alpha byte ignored) premultiplied by a (0..255).
inline uint32_t Premultiplied(uint32_t rgb, uint32_t a) {
  const uint32_t a1 = a + (a >> 7);
  const uint32_t rb = (((rgb & kRB) * a1) >> 8) & kRB;
  const uint32_t g = (((rgb >> 8) & 0xFFu) * a1) & 0xFF00u;
  return rb | g | (a << 24);
}

// Premultiplied colour multiplied channel by channel (factors 0..256).
inline uint32_t Modulate(uint32_t p, const uint32_t k[4]) {
  return Pack(static_cast<int>(((p & 0xFFu) * k[0]) >> 8), static_cast<int>((((p >> 8) & 0xFFu) * k[1]) >> 8),
              static_cast<int>((((p >> 16) & 0xFFu) * k[2]) >> 8), static_cast<int>(((p >> 24) * k[3]) >> 8));
}

inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {  // w 0..256
  const uint32_t iw = 256 - w;
  const uint32_t rb = ((((a & kRB) * iw) + ((b & kRB) * w)) >> 8) & kRB;
  const uint32_t ga = ((((a >> 8) & kRB) * iw) + (((b >> 8) & kRB) * w)) & kGA;
  return rb | ga;
}

// Bilinear sample, u and v in 16.16 texel coordinates; edges clamp.
inline uint32_t Sample(const Texels& t, int32_t u, int32_t v) {
  const int32_t fu = u - 32768, fv = v - 32768;  // texel centres sit at +0.5
  int x0 = fu >> 16, y0 = fv >> 16;
  const uint32_t wx = (static_cast<uint32_t>(fu) >> 8) & 0xFFu, wy = (static_cast<uint32_t>(fv) >> 8) & 0xFFu;
  x0 = std::clamp(x0, -1, t.w - 1);
  y0 = std::clamp(y0, -1, t.h - 1);
  const int x1 = std::min(x0 + 1, t.w), y1 = std::min(y0 + 1, t.h);
  const uint32_t* r0 = t.pixels + static_cast<ptrdiff_t>(y0) * t.stride;
  const uint32_t* r1 = t.pixels + static_cast<ptrdiff_t>(y1) * t.stride;
  return Lerp(Lerp(r0[x0], r0[x1], wx), Lerp(r1[x0], r1[x1], wx), wy);
}

// One span of texels (u, v in 16.16 stepping by du, dv), scaled by `k` (factors 0..256 per
// channel r, g, b, a; null for none) and blended over the destination.
#if defined(__SSE2__)
// Bilinear blend of two texel pairs (left and right texel of the top and the bottom row,
// each pair unpacked into 16-bit lanes 0-3 and 4-7) with 7-bit weights, scaled by k (when
// given) and blended over *d.
inline void BlendBilinear(uint32_t* d, __m128i top, __m128i bottom, int wx, int wy, bool scaled, __m128i k16) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c128 = _mm_set1_epi16(128);
  const __m128i wyv = _mm_set1_epi16(static_cast<int16_t>(wy));
  const __m128i vert = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(top, _mm_sub_epi16(c128, wyv)), _mm_mullo_epi16(bottom, wyv)), 7);
  const __m128i wxv = _mm_set1_epi16(static_cast<int16_t>(wx));
  __m128i px = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(vert, _mm_sub_epi16(c128, wxv)), _mm_mullo_epi16(_mm_srli_si128(vert, 8), wxv)),
      7);
  if (scaled) px = _mm_srli_epi16(_mm_mullo_epi16(px, k16), 8);
  const int sa = _mm_extract_epi16(px, 3);
  if (sa == 0) return;
  const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*d)), zero);
  const __m128i ia = _mm_set1_epi16(static_cast<int16_t>(256 - (sa + (sa >> 7))));
  const __m128i out = _mm_add_epi16(px, _mm_srli_epi16(_mm_mullo_epi16(dst, ia), 8));
  *d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero)));
}

inline __m128i PairOf(uint32_t left, uint32_t right) {
  return _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(right), static_cast<int>(left)), _mm_setzero_si128());
}
#endif

// One span of texels (u, v in 16.16 stepping by du, dv), scaled by `k` (factors 0..256 per
// channel r, g, b, a; null for none) and blended over the destination.
#if defined(__SSE2__)
// Bilinear sample of four texels with 7-bit weights, scaled by k (when given) and blended
// over *d; all in 16-bit lanes.
inline void BlendBilinear(uint32_t* d, uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, int wx, int wy,
                          bool scaled, __m128i k16) {
  const __m128i zero = _mm_setzero_si128();
  // Lanes 0-3: the left texel's channels, lanes 4-7: the right one's.
  const __m128i top = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p10), static_cast<int>(p00)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(p11), static_cast<int>(p01)), zero);
  const __m128i vert = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<int16_t>(128 - wy))),
                                                    _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<int16_t>(wy)))),
                                      7);
  __m128i px = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(vert, _mm_set1_epi16(static_cast<int16_t>(128 - wx))),
                    _mm_mullo_epi16(_mm_srli_si128(vert, 8), _mm_set1_epi16(static_cast<int16_t>(wx)))),
      7);
  if (scaled) px = _mm_srli_epi16(_mm_mullo_epi16(px, k16), 8);
  const int sa = _mm_extract_epi16(px, 3);
  if (sa == 0) return;
  const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*d)), zero);
  const __m128i ia = _mm_set1_epi16(static_cast<int16_t>(256 - (sa + (sa >> 7))));
  const __m128i out = _mm_add_epi16(px, _mm_srli_epi16(_mm_mullo_epi16(dst, ia), 8));
  *d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero)));
}
#endif

// One span of texels (u, v in 16.16 stepping by du, dv), scaled by `k` (factors 0..256 per
// channel r, g, b, a; null for none) and blended over the destination.
void TexturedSpan(uint32_t* d, int n, const Texels& t, int32_t u, int32_t v, int32_t du, int32_t dv,
                  const uint32_t* k) {
  // One texel per pixel, on texel centres: a straight copy.
  if (du == 65536 && dv == 0 && ((u - 32768) & 0xFFFF) == 0 && ((v - 32768) & 0xFFFF) == 0) {
    const int x = (u - 32768) >> 16, y = (v - 32768) >> 16;
    if (y >= -1 && y <= t.h && x >= -1 && x + n - 1 <= t.w) {
      const uint32_t* src = t.pixels + static_cast<ptrdiff_t>(y) * t.stride + x;
      int i = 0;
#if defined(__SSE2__)
      // Two pixels at a time in 16-bit lanes.
      const __m128i zero = _mm_setzero_si128();
      const __m128i k2 = k != nullptr ? _mm_set_epi16(static_cast<int16_t>(k[3]), static_cast<int16_t>(k[2]),
                                                      static_cast<int16_t>(k[1]), static_cast<int16_t>(k[0]),
                                                      static_cast<int16_t>(k[3]), static_cast<int16_t>(k[2]),
                                                      static_cast<int16_t>(k[1]), static_cast<int16_t>(k[0]))
                                      : zero;
      const __m128i full = _mm_set1_epi16(256);
      for (; i + 1 < n; i += 2) {
        __m128i s16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i)), zero);
        if (k != nullptr) s16 = _mm_srli_epi16(_mm_mullo_epi16(s16, k2), 8);
        const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        const __m128i ia = _mm_sub_epi16(full, _mm_add_epi16(a16, _mm_srli_epi16(a16, 7)));
        const __m128i d16 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i)), zero);
        const __m128i out = _mm_add_epi16(s16, _mm_srli_epi16(_mm_mullo_epi16(d16, ia), 8));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(out, zero));
      }
#endif
      for (; i < n; ++i) {
        const uint32_t s = k != nullptr ? Modulate(src[i], k) : src[i];
        if ((s >> 24) == 255) {
          d[i] = s;
        } else if ((s >> 24) != 0) {
          d[i] = OverPremultiplied(d[i], s);
        }
      }
      return;
    }
  }
#if defined(__SSE2__)
  const __m128i k16 = k != nullptr ? _mm_set_epi16(0, 0, 0, 0, static_cast<int16_t>(k[3]), static_cast<int16_t>(k[2]),
                                                   static_cast<int16_t>(k[1]), static_cast<int16_t>(k[0]))
                                   : _mm_setzero_si128();
  // Whether every sample of the span stays inside the bordered texture: then no clamping.
  auto inside = [&](int32_t uu, int32_t vv) {
    const int x = (uu - 32768) >> 16, y = (vv - 32768) >> 16;
    return x >= -1 && x + 1 <= t.w && y >= -1 && y + 1 <= t.h;
  };
  const int32_t uLast = u + du * (n - 1), vLast = v + dv * (n - 1);
  if (inside(u, v) && inside(uLast, vLast)) {
    const __m128i zero = _mm_setzero_si128();
    constexpr uint64_t kAlphas = 0xFF000000FF000000ull;
    for (int i = 0; i < n; ++i, u += du, v += dv) {
      const int32_t fu = u - 32768, fv = v - 32768;
      const uint32_t* r0 = t.pixels + static_cast<ptrdiff_t>(fv >> 16) * t.stride + (fu >> 16);
      // Left and right texels sit side by side: one 64-bit load per row.
      uint64_t top, bottom;
      std::memcpy(&top, r0, 8);
      std::memcpy(&bottom, r0 + t.stride, 8);
      if (((top | bottom) & kAlphas) == 0) continue;  // all clear: nothing to add
      BlendBilinear(d + i, _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(top)), zero),
                    _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(bottom)), zero),
                    static_cast<int>((static_cast<uint32_t>(fu) >> 9) & 0x7Fu),
                    static_cast<int>((static_cast<uint32_t>(fv) >> 9) & 0x7Fu), k != nullptr, k16);
    }
    return;
  }
  for (int i = 0; i < n; ++i, u += du, v += dv) {
    const int32_t fu = u - 32768, fv = v - 32768;
    const int x0 = std::clamp(fu >> 16, -1, t.w - 1), y0 = std::clamp(fv >> 16, -1, t.h - 1);
    const int x1 = std::min(x0 + 1, t.w), y1 = std::min(y0 + 1, t.h);
    const uint32_t* r0 = t.pixels + static_cast<ptrdiff_t>(y0) * t.stride;
    const uint32_t* r1 = t.pixels + static_cast<ptrdiff_t>(y1) * t.stride;
    const uint32_t p00 = r0[x0], p10 = r0[x1], p01 = r1[x0], p11 = r1[x1];
    if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;
    BlendBilinear(d + i, PairOf(p00, p10), PairOf(p01, p11), static_cast<int>((static_cast<uint32_t>(fu) >> 9) & 0x7Fu),
                  static_cast<int>((static_cast<uint32_t>(fv) >> 9) & 0x7Fu), k != nullptr, k16);
  }
#else
  for (int i = 0; i < n; ++i, u += du, v += dv) {
    uint32_t s = Sample(t, u, v);
    if (k != nullptr) s = Modulate(s, k);
    if ((s >> 24) != 0) d[i] = OverPremultiplied(d[i], s);
  }
#endif
}

struct Gradients {
  float drx, dry, dgx, dgy, dbx, dby, dax, day, dux, duy, dvx, dvy;
};

void Triangle(SDL_Surface* target, const SoftwareRasterizer::Clip& clip, const Texels* tex, V a, V b, V c) {
  // Sort by y.
  if (b.y < a.y) std::swap(a, b);
  if (c.y < a.y) std::swap(a, c);
  if (c.y < b.y) std::swap(b, c);
  const float e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - a.x, e2y = c.y - a.y;
  const float area = e1x * e2y - e2x * e1y;
  if (!(std::fabs(area) > 1e-6f)) return;  // no area, nothing to fill
  const float inv = 1.0f / area;
  // Attribute planes: value(x, y) = value(a) + dx * (x - a.x) + dy * (y - a.y).
  auto plane = [&](float va, float vb, float vc, float& dx, float& dy) {
    const float d1 = vb - va, d2 = vc - va;
    dx = (d1 * e2y - d2 * e1y) * inv;
    dy = (d2 * e1x - d1 * e2x) * inv;
  };
  auto same = [](const V& p, const V& q) {
    return std::fabs(p.r - q.r) < 0.5f && std::fabs(p.g - q.g) < 0.5f && std::fabs(p.b - q.b) < 0.5f;
  };
  const bool uniformRgb = same(a, b) && same(a, c);
  const bool uniformAlpha = std::fabs(a.a - b.a) < 0.5f && std::fabs(a.a - c.a) < 0.5f;
  // Only the planes a span will step along.
  Gradients g{};
  if (!uniformRgb) {
    plane(a.r, b.r, c.r, g.drx, g.dry);
    plane(a.g, b.g, c.g, g.dgx, g.dgy);
    plane(a.b, b.b, c.b, g.dbx, g.dby);
  }
  if (!uniformAlpha || !uniformRgb) plane(a.a, b.a, c.a, g.dax, g.day);
  if (tex != nullptr) {
    plane(a.u, b.u, c.u, g.dux, g.duy);
    plane(a.v, b.v, c.v, g.dvx, g.dvy);
  }

  // Constant colours, premultiplied.
  const uint32_t rgb = Pack(Byte(a.r), Byte(a.g), Byte(a.b), 0);
  const uint32_t flatColor = Premultiplied(rgb, static_cast<uint32_t>(Byte(a.a)));
  // A texture's tint as factors 0..256 on premultiplied texels.
  const float ta = std::clamp(a.a, 0.0f, 255.0f) / 255.0f;
  const uint32_t tint[4] = {Factor(Byte(a.r * ta)), Factor(Byte(a.g * ta)), Factor(Byte(a.b * ta)), Factor(Byte(a.a))};
  const bool whiteTint = uniformRgb && uniformAlpha && Byte(a.r) == 255 && Byte(a.g) == 255 && Byte(a.b) == 255 &&
                         Byte(a.a) == 255;

  // Rows whose pixel centres (y + 0.5) lie in [a.y, c.y).
  const int y0 = std::max(static_cast<int>(std::ceil(a.y - 0.5f)), clip.y);
  const int y1 = std::min(static_cast<int>(std::ceil(c.y - 0.5f)), clip.y + clip.h);
  const float longDx = e2y > 0 ? e2x / e2y : 0;
  const float upperDx = e1y > 0 ? e1x / e1y : 0;
  const float lowerDx = (c.y - b.y) > 0 ? (c.x - b.x) / (c.y - b.y) : 0;
  auto* base = static_cast<uint8_t*>(target->pixels);
  for (int y = y0; y < y1; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    const float xLong = a.x + longDx * (yc - a.y);
    const float xShort = yc < b.y ? a.x + upperDx * (yc - a.y) : b.x + lowerDx * (yc - b.y);
    const float left = std::min(xLong, xShort), right = std::max(xLong, xShort);
    const int x0 = std::max(static_cast<int>(std::ceil(left - 0.5f)), clip.x);
    const int x1 = std::min(static_cast<int>(std::ceil(right - 0.5f)), clip.x + clip.w);  // exclusive
    if (x0 >= x1) continue;
    auto* d = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * target->pitch) + x0;
    const int n = x1 - x0;
    const float px = static_cast<float>(x0) + 0.5f - a.x, py = yc - a.y;

    if (tex == nullptr) {
      if (uniformRgb && uniformAlpha) {
        if ((flatColor >> 24) == 255) {
          for (int i = 0; i < n; ++i) d[i] = flatColor;
        } else if ((flatColor >> 24) != 0) {
          for (int i = 0; i < n; ++i) d[i] = OverPremultiplied(d[i], flatColor);
        }
      } else if (uniformRgb) {
        // Soft edges: only the alpha changes across the span.
        int32_t al = static_cast<int32_t>((a.a + g.dax * px + g.day * py) * 65536.0f);
        const int32_t dal = static_cast<int32_t>(g.dax * 65536.0f);
        for (int i = 0; i < n; ++i, al += dal) {
          const int alpha = std::clamp(al >> 16, 0, 255);
          if (alpha > 0) d[i] = OverPremultiplied(d[i], Premultiplied(rgb, static_cast<uint32_t>(alpha)));
        }
      } else {
        float r = a.r + g.drx * px + g.dry * py, gg = a.g + g.dgx * px + g.dgy * py,
              bl = a.b + g.dbx * px + g.dby * py, al = a.a + g.dax * px + g.day * py;
        for (int i = 0; i < n; ++i) {
          const int alpha = Byte(al);
          if (alpha > 0)
            d[i] = OverPremultiplied(d[i], Premultiplied(Pack(Byte(r), Byte(gg), Byte(bl), 0),
                                                         static_cast<uint32_t>(alpha)));
          r += g.drx;
          gg += g.dgx;
          bl += g.dbx;
          al += g.dax;
        }
      }
      continue;
    }

    int32_t u = static_cast<int32_t>((a.u + g.dux * px + g.duy * py) * 65536.0f);
    int32_t v = static_cast<int32_t>((a.v + g.dvx * px + g.dvy * py) * 65536.0f);
    const int32_t du = static_cast<int32_t>(g.dux * 65536.0f), dv = static_cast<int32_t>(g.dvx * 65536.0f);
    if (whiteTint) {
      TexturedSpan(d, n, *tex, u, v, du, dv, nullptr);
    } else if (uniformRgb && uniformAlpha) {
      TexturedSpan(d, n, *tex, u, v, du, dv, tint);
    } else {
      float r = a.r + g.drx * px + g.dry * py, gg = a.g + g.dgx * px + g.dgy * py,
            bl = a.b + g.dbx * px + g.dby * py, al = a.a + g.dax * px + g.day * py;
      for (int i = 0; i < n; ++i, u += du, v += dv) {
        const float k = std::clamp(al, 0.0f, 255.0f) / 255.0f;
        const uint32_t f[4] = {Factor(Byte(r * k)), Factor(Byte(gg * k)), Factor(Byte(bl * k)), Factor(Byte(al))};
        const uint32_t s = Modulate(Sample(*tex, u, v), f);
        if ((s >> 24) != 0) d[i] = OverPremultiplied(d[i], s);
        r += g.drx;
        gg += g.dgx;
        bl += g.dbx;
        al += g.dax;
      }
    }
  }
}
}  // namespace

SDL_Surface* SoftwareRasterizer::Premultiply(const SDL_Surface* src) {
  if (src == nullptr || src->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w + 2, src->h + 2, 32, SDL_PIXELFORMAT_RGBA32);
  if (out == nullptr) return nullptr;
  std::memset(out->pixels, 0, static_cast<size_t>(out->pitch) * out->h);
  for (int y = 0; y < src->h; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
    auto* o = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + (y + 1) * out->pitch) + 1;
    for (int x = 0; x < src->w; ++x) o[x] = Premultiplied(in[x], in[x] >> 24);
  }
  return out;
}

void SoftwareRasterizer::Draw(SDL_Surface* target, Clip clip, const SDL_Surface* texture, const Vertex* vertices,
                              int vertexCount, const int* indices, int indexCount) {
  if (target == nullptr || vertices == nullptr || vertexCount <= 0) return;
  const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
  const int cx1 = std::min(clip.x + clip.w, target->w), cy1 = std::min(clip.y + clip.h, target->h);
  if (cx0 >= cx1 || cy0 >= cy1) return;
  const Clip c{cx0, cy0, cx1 - cx0, cy1 - cy0};
  Texels t;
  if (texture != nullptr) {
    // The texture carries a one-texel border (Premultiply).
    const int stride = texture->pitch / 4;
    t = {static_cast<const uint32_t*>(texture->pixels) + stride + 1, stride, texture->w - 2, texture->h - 2};
    if (t.w <= 0 || t.h <= 0) return;
  }
  // Each vertex converted once (fans and strips share them); far-off or broken coordinates
  // would overflow the fixed-point steps, so triangles touching one are left out.
  static thread_local std::vector<V> converted;
  static thread_local std::vector<uint8_t> usable;
  converted.resize(vertexCount);
  usable.resize(vertexCount);
  constexpr float kLimit = 1e6f, kUvLimit = 30000.0f;
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& in = vertices[i];
    V& o = converted[i];
    o = {in.position.x,
         in.position.y,
         std::clamp(in.color.r, 0.0f, 1.0f) * 255.0f,
         std::clamp(in.color.g, 0.0f, 1.0f) * 255.0f,
         std::clamp(in.color.b, 0.0f, 1.0f) * 255.0f,
         std::clamp(in.color.a, 0.0f, 1.0f) * 255.0f,
         in.uv.x * static_cast<float>(t.w),
         in.uv.y * static_cast<float>(t.h)};
    usable[i] = std::fabs(o.x) < kLimit && std::fabs(o.y) < kLimit && std::fabs(o.u) < kUvLimit &&
                std::fabs(o.v) < kUvLimit;  // also false for NaN
  }
  const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
  const bool indexed = indices != nullptr && indexCount > 0;
  const int count = indexed ? indexCount : vertexCount;
  const float left = static_cast<float>(c.x), top = static_cast<float>(c.y);
  const float right = static_cast<float>(c.x + c.w), bottom = static_cast<float>(c.y + c.h);
  for (int i = 0; i + 2 < count; i += 3) {
    int k[3];
    for (int j = 0; j < 3; ++j) k[j] = indexed ? indices[i + j] : i + j;
    if (k[0] < 0 || k[1] < 0 || k[2] < 0 || k[0] >= vertexCount || k[1] >= vertexCount || k[2] >= vertexCount)
      continue;
    if (!usable[k[0]] || !usable[k[1]] || !usable[k[2]]) continue;
    const V& a = converted[k[0]];
    const V& b = converted[k[1]];
    const V& d = converted[k[2]];
    if (std::max({a.x, b.x, d.x}) < left || std::min({a.x, b.x, d.x}) > right || std::max({a.y, b.y, d.y}) < top ||
        std::min({a.y, b.y, d.y}) > bottom)
      continue;  // wholly outside the clip
    Triangle(target, c, texture != nullptr ? &t : nullptr, a, b, d);
  }
  if (locked) SDL_UnlockSurface(target);
}
