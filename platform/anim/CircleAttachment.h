#pragma once
// A filled disc (heads, hands, joints) in its bone's space, optionally outlined.
#include "platform/anim/Attachment.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

class CircleAttachment final : public Attachment {
 public:
  explicit CircleAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Circle) {}

  Vec2 center{0, 0};
  float radius = 0.1f;
  Color color = Color::Black();
  Color outlineColor = Color::Black();
  float outlineWidth = 0;
};
