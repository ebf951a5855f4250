#pragma once
// A slot of a live skeleton: the colour and the attachment it shows now.
#include <string>

#include "platform/anim/SlotData.h"
#include "platform/core/Color.h"

class Attachment;
class Bone;

class Slot {
 public:
  Slot(const SlotData& data, Bone& bone) : color(data.color), data_(&data), bone_(&bone) {}

  const SlotData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  int index() const { return data_->index; }
  Bone& bone() const { return *bone_; }

  Color color;
  const Attachment* attachment() const { return attachment_; }
  // The name the slot was asked to show (kept even when the skin has no such attachment).
  const std::string& attachmentName() const { return attachmentName_; }

 private:
  friend class Skeleton;
  const SlotData* data_;
  Bone* bone_;
  const Attachment* attachment_ = nullptr;
  std::string attachmentName_;
};
