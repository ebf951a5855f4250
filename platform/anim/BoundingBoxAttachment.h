#pragma once
// A convex polygon of at most 8 points in its bone's space, counter-clockwise. Never drawn:
// followers and ragdolls turn it into a collider.
#include <vector>

#include "platform/anim/Attachment.h"
#include "platform/core/Vec2.h"

class BoundingBoxAttachment final : public Attachment {
 public:
  static constexpr int kMaxPoints = 8;
  explicit BoundingBoxAttachment(std::string name) : Attachment(std::move(name), AttachmentType::BoundingBox) {}

  std::vector<Vec2> points;
};
