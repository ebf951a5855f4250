#pragma once
// A sprite, or a flat colour with rounded corners when there is no sprite (the panels of the
// game's look). Fill amounts show bars and radial timers; the colour tints the sprite.
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/FillMethod.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageType.h"

class Image : public Graphic {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Loads a packaged sprite ("sprites/icons/coin.svg"); a missing one is logged, leaves the
  // image without a sprite and returns false.
  bool SetSpriteAsset(const std::string& assetPath);

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool preserveAspect = false;
  // Rounded corners of a sprite-less image, in canvas units.
  float cornerRadius = 0;
  // Sliced images: the border that keeps its size, in sprite pixels (left, bottom, right, top).
  float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
  void SetSliceBorder(float all) { sliceLeft = sliceBottom = sliceRight = sliceTop = all; }

  // Sizes the rectangle to the sprite's pixels (one canvas unit per pixel at 100 px a unit).
  void SetNativeSize();
  Vec2 NativeSize() const;

  void DrawGraphic(const UiDrawContext& context) override;
  bool PreferredSize(Vec2& out) const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1;
};
