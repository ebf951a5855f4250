/*
 * Turns shared skeleton data into bones and slots that can be posed, and resolves attachment names
 * against the current skin with the default skin behind it. UpdateWorldTransform derives the world
 * matrices from the local poses, root first, so a changed local pose shows only after that call.
 * Slots hold both a name and the attachment it resolved to, and a skin change looks the names up
 * again.
 */
#include "platform/anim/Skeleton.h"

#include <string>

#include "platform/anim/SkeletonData.h"
#include "platform/sys/Log.h"

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Bones keep the address of their parent in this vector, so the full size is reserved first: a
  // reallocation during the loop would leave those pointers dangling. Parents must also come
  // before children in the data, or &bones_[b.parent] would name an element not built yet.
  bones_.reserve(data_->bones.size());
  for (const BoneData& b : data_->bones) {
    Bone* parent = b.parent >= 0 ? &bones_[b.parent] : nullptr;
    bones_.emplace_back(b, parent);
  }
  slots_.reserve(data_->slots.size());
  for (const SlotData& s : data_->slots) slots_.emplace_back(s, bones_[s.bone]);
  SetSlotsToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  for (Bone& b : bones_)
    if (b.name() == name) return &b;
  return nullptr;
}

const Bone* Skeleton::FindBone(std::string_view name) const {
  for (const Bone& b : bones_)
    if (b.name() == name) return &b;
  return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
  for (Slot& s : slots_)
    if (s.name() == name) return &s;
  return nullptr;
}

const Slot* Skeleton::FindSlot(std::string_view name) const {
  for (const Slot& s : slots_)
    if (s.name() == name) return &s;
  return nullptr;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
  skin_ = std::move(skin);
  // A name missing from both skins leaves a null attachment but stays in the slot, so a later skin
  // that has it shows it again.
  for (Slot& s : slots_) {
    if (s.attachmentName_.empty()) continue;
    s.attachment_ = GetAttachment(s.index(), s.attachmentName_);
  }
}

bool Skeleton::SetSkin(std::string_view skinName) {
  auto skin = data_->FindSkinShared(skinName);
  if (!skin) {
    Log::Error(Log::Line("Skeleton ", data_->name, ": no skin '", skinName, "'"));
    return false;
  }
  SetSkin(std::move(skin));
  return true;
}

const Attachment* Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
  if (name.empty()) return nullptr;
  if (skin_) {
    if (const Attachment* a = skin_->GetAttachment(slotIndex, name)) return a;
  }
  if (const Skin* d = data_->defaultSkin()) return d->GetAttachment(slotIndex, name);
  return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, const std::string& attachmentName) {
  Slot* slot = FindSlot(slotName);
  if (slot == nullptr) return false;
  if (attachmentName.empty()) {
    ClearSlotAttachment(*slot);
    return true;
  }
  SetSlotAttachment(*slot, attachmentName);
  return slot->attachment_ != nullptr;
}

void Skeleton::SetSlotAttachment(Slot& slot, const std::string& attachmentName) {
  // Timelines set the same name every frame: skip the lookup when nothing changes.
  if (slot.attachment_ != nullptr && slot.attachmentName_ == attachmentName) return;
  // A name that failed to resolve gets past the test above and is looked up again on each call.
  slot.attachmentName_ = attachmentName;
  slot.attachment_ = GetAttachment(slot.index(), attachmentName);
}

void Skeleton::ClearSlotAttachment(Slot& slot) {
  slot.attachmentName_.clear();
  slot.attachment_ = nullptr;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (Slot& s : slots_) {
    s.color = s.data().color;
    if (s.data().attachmentName.empty()) {
      ClearSlotAttachment(s);
    } else {
      SetSlotAttachment(s, s.data().attachmentName);
    }
  }
}

void Skeleton::UpdateWorldTransform() {
  const Affine2D root = RootMatrix();
  for (Bone& b : bones_) b.UpdateWorldTransform(b.parent_ ? b.parent_->world_ : root);
}

// Updates `from`, then each later bone whose parent chain reaches it. With root 0, arm 1 (parent
// 0), hand 2 (parent 1) and leg 3 (parent 0), starting at the arm recomputes 1 and 2 and leaves 3
// alone.
void Skeleton::UpdateWorldTransform(Bone& from) {
  from.UpdateWorldTransform(from.parent_ ? from.parent_->world_ : RootMatrix());
  // Bones are stored parent-first, so descendants follow `from` in the list.
  for (size_t i = static_cast<size_t>(from.index()) + 1; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    for (const Bone* p = b.parent_; p != nullptr; p = p->parent_) {
      if (p == &from) {
        b.UpdateWorldTransform(b.parent_->world_);
        break;
      }
    }
  }
}
