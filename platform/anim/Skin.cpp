/*
 * Stores attachments in one ordered map that setting, removing, merging and listing all work on.
 * The attachments are shared and const, so a skin composed from others points to the same objects
 * instead of duplicating them.
 */
#include "platform/anim/Skin.h"

#include "platform/anim/Attachment.h"

void Skin::SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<const Attachment> attachment) {
  // Null becomes a removal, so the map never holds a null and a null lookup result means there is
  // no entry.
  if (!attachment) {
    RemoveAttachment(slotIndex, name);
    return;
  }
  entries_[{slotIndex, name}] = std::move(attachment);
}

// The raw pointer does not keep the attachment alive; use GetAttachmentShared to hold on to it
// past a change to the skin.
const Attachment* Skin::GetAttachment(int slotIndex, const std::string& name) const {
  auto it = entries_.find(std::pair<int, std::string>(slotIndex, name));
  return it == entries_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const Attachment> Skin::GetAttachmentShared(int slotIndex, const std::string& name) const {
  auto it = entries_.find(std::pair<int, std::string>(slotIndex, name));
  return it == entries_.end() ? nullptr : it->second;
}

void Skin::RemoveAttachment(int slotIndex, const std::string& name) {
  entries_.erase(std::pair<int, std::string>(slotIndex, name));
}

void Skin::AddSkin(const Skin& other) {
  if (&other == this) return;
  for (const auto& [key, attachment] : other.entries_) entries_[key] = attachment;
}

std::vector<SkinEntry> Skin::Entries() const {
  std::vector<SkinEntry> out;
  out.reserve(entries_.size());
  for (const auto& [key, attachment] : entries_) out.push_back({key.first, key.second, attachment});
  return out;
}
