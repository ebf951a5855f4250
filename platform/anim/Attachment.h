#pragma once
// Something a slot can show, or (bounding boxes) a shape that only physics sees. Owned by
// skins through shared pointers; a skeleton's slots point at them without owning.
#include <string>

enum class AttachmentType { Sprite, Stroke, Circle, Shape, BoundingBox };

class Attachment {
 public:
  Attachment(std::string name, AttachmentType type) : name_(std::move(name)), type_(type) {}
  virtual ~Attachment() = default;
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

  const std::string& name() const { return name_; }
  AttachmentType type() const { return type_; }

 private:
  std::string name_;
  AttachmentType type_;
};
