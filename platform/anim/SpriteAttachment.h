#pragma once
// A sprite image placed in its bone's space: its pivot lands on (x, y), turned and scaled.
// The image is found by name in the equipment folder, or by an asset path.
#include <memory>
#include <string>

#include "platform/anim/Attachment.h"
#include "platform/core/Affine2D.h"
#include "platform/core/Color.h"

class Sprite;

class SpriteAttachment final : public Attachment {
 public:
  SpriteAttachment(std::string name, std::string spriteName);

  const std::string& spriteName() const { return spriteName_; }
  // "sprites/equipment/<name>.svg" for a bare name, the name itself for a path.
  const std::string& assetPath() const { return assetPath_; }

  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Color color = Color::White();

  Affine2D LocalMatrix() const { return Affine2D::FromTRS({x, y}, rotation, {scaleX, scaleY}); }
  // Loaded on first use and kept; null (logged once) when the image is missing.
  const std::shared_ptr<Sprite>& sprite() const;

  static std::string AssetPathFor(const std::string& spriteName);

 private:
  std::string spriteName_;
  std::string assetPath_;
  mutable std::shared_ptr<Sprite> sprite_;
  mutable bool loaded_ = false;
};
