#pragma once
// The alpha channel of an image region, row 0 at the top (image order). Outline fitting
// reads it; fill it from a texture's AlphaAt or from raw pixels.
#include <cstdint>
#include <functional>
#include <vector>

struct AlphaMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // width x height, row-major

  uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  // sample(x, y) returns 0..255 for each pixel of the region.
  static AlphaMask FromSampler(int width, int height, const std::function<int(int, int)>& sample) {
    AlphaMask m;
    if (width <= 0 || height <= 0) return m;
    m.width = width;
    m.height = height;
    m.alpha.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int a = sample(x, y);
        m.alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
            static_cast<uint8_t>(a < 0 ? 0 : (a > 255 ? 255 : a));
      }
    }
    return m;
  }
};
