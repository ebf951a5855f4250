#pragma once
// A stick limb: a thick line with round caps between two points of its bone's space,
// optionally with an outline drawn under it.
#include "platform/anim/Attachment.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

class StrokeAttachment final : public Attachment {
 public:
  explicit StrokeAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Stroke) {}

  Vec2 from{0, 0};
  Vec2 to{1, 0};
  float thickness = 0.1f;
  Color color = Color::Black();
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // 0: no outline
};
