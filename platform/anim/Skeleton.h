#pragma once
// A live skeleton made from shared data: bones with their pose, slots with what they show,
// and the current skin. Its root can be placed and mirrored (a negative scaleX faces the
// character the other way). Not copyable: bones point at their parents.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/Bone.h"
#include "platform/anim/Skin.h"
#include "platform/anim/Slot.h"
#include "platform/core/Affine2D.h"

class SkeletonData;

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataShared() const { return data_; }

  // Placement of the root in the carrying object's space.
  float x = 0, y = 0, scaleX = 1, scaleY = 1;

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Bone* FindBone(std::string_view name);
  const Bone* FindBone(std::string_view name) const;
  Slot* FindSlot(std::string_view name);
  const Slot* FindSlot(std::string_view name) const;
  Bone& rootBone() { return bones_.front(); }

  // The skin in use (null: only the default skin). Slots keep the names they show and
  // look them up again in the new skin; callers usually reset the slots afterwards.
  void SetSkin(std::shared_ptr<const Skin> skin);
  // A skin of the data by name; false (logged) when there is none.
  bool SetSkin(std::string_view skinName);
  const Skin* skin() const { return skin_.get(); }
  const std::shared_ptr<const Skin>& skinShared() const { return skin_; }

  // The attachment of that name for a slot: the current skin's, else the default skin's.
  const Attachment* GetAttachment(int slotIndex, const std::string& name) const;
  // Shows an attachment by name (empty: nothing); false when neither skin has it.
  bool SetAttachment(std::string_view slotName, const std::string& attachmentName);
  void SetSlotAttachment(Slot& slot, const std::string& attachmentName);
  void ClearSlotAttachment(Slot& slot);

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  // Root matrix (placement and mirroring), then every bone parent-first.
  Affine2D RootMatrix() const { return Affine2D::FromTRS({x, y}, 0, {scaleX, scaleY}); }
  void UpdateWorldTransform();
  // Recomputes one bone and everything below it (after code changed its local pose).
  void UpdateWorldTransform(Bone& from);

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::shared_ptr<const Skin> skin_;
};
