#pragma once
// A sprite: a region of a texture with a pivot, measured in world units at 100 pixels per
// unit. Shared by reference; renderers and images hold std::shared_ptr<Sprite>.
#include <memory>
#include <string>

#include "platform/core/Vec2.h"

class Texture;

struct IntRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class Sprite {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;

  Sprite(std::string name, std::shared_ptr<Texture> texture, IntRect rect, Vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = kPixelsPerUnit);
  // The whole image of a packaged file ("sprites/icons/coin.svg"); cached by path.
  static std::shared_ptr<Sprite> LoadAsset(const std::string& assetPath);
  // The whole of a texture as a sprite (null for a null texture).
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name,
                                             Vec2 pivot = {0.5f, 0.5f});
  // Forgets the sprites loaded by path (tests; assets that changed on disk).
  static void ClearCache();

  const std::string& name() const { return name_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  IntRect rect() const { return rect_; }
  // Pivot as a fraction of the rect, (0,0) bottom-left, (0.5,0.5) centre.
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units, and in pixels (the native size of an image showing it).
  Vec2 worldSize() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }
  Vec2 pixelSize() const { return {static_cast<float>(rect_.w), static_cast<float>(rect_.h)}; }

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  IntRect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
};
