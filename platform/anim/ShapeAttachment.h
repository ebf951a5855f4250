#pragma once
// A filled convex polygon in its bone's space (petals, flames, simple plates).
#include <vector>

#include "platform/anim/Attachment.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

class ShapeAttachment final : public Attachment {
 public:
  explicit ShapeAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Shape) {}

  std::vector<Vec2> points;
  Color color = Color::Black();
  Color outlineColor = Color::Black();
  float outlineWidth = 0;
};
