#pragma once
// A named set of attachments keyed by (slot index, attachment name). Part skins of a
// character ("armor/3", "wp/eq22") are composed into one skin at run time: adding a skin
// copies its entries, and an entry for the same slot and name replaces the older one.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Attachment;

struct SkinEntry {
  int slotIndex = 0;
  std::string name;
  std::shared_ptr<const Attachment> attachment;
};

class Skin {
 public:
  explicit Skin(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Adds or replaces the entry for (slot, name). A null attachment removes it.
  void SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<const Attachment> attachment);
  const Attachment* GetAttachment(int slotIndex, const std::string& name) const;
  std::shared_ptr<const Attachment> GetAttachmentShared(int slotIndex, const std::string& name) const;
  void RemoveAttachment(int slotIndex, const std::string& name);
  // Every entry of `other`, set into this skin in order: later skins win.
  void AddSkin(const Skin& other);
  void Clear() { entries_.clear(); }

  // Entries ordered by slot index, then name.
  std::vector<SkinEntry> Entries() const;
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::string name_;
  std::map<std::pair<int, std::string>, std::shared_ptr<const Attachment>, std::less<>> entries_;
};
