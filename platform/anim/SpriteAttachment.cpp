/*
 * Works out a sprite's asset path on construction and puts off loading the image until it is first
 * asked for.
 */
#include "platform/anim/SpriteAttachment.h"

#include "platform/render/Sprite.h"
#include "platform/sys/Log.h"

// The path is derived from the member, not the parameter, which has been moved from by then; this
// relies on spriteName_ being declared before assetPath_.
SpriteAttachment::SpriteAttachment(std::string name, std::string spriteName)
    : Attachment(std::move(name), AttachmentType::Sprite),
      spriteName_(std::move(spriteName)),
      assetPath_(AssetPathFor(spriteName_)) {}

std::string SpriteAttachment::AssetPathFor(const std::string& spriteName) {
  if (spriteName.find('/') != std::string::npos) return spriteName;
  return "sprites/equipment/" + spriteName + ".svg";
}

const std::shared_ptr<Sprite>& SpriteAttachment::sprite() const {
  if (!loaded_) {
    // Set before the load, so a missing image is not tried and logged again on later calls.
    loaded_ = true;
    sprite_ = Sprite::LoadAsset(assetPath_);
    if (!sprite_) Log::Error(Log::Line("Skeleton sprite '", assetPath_, "' is missing; the part is not drawn"));
  }
  return sprite_;
}
