#pragma once
// Which attachment a slot shows over time; attachments switch at their keys, no blending.
#include <string>
#include <vector>

struct AttachmentKey {
  float time = 0;
  bool visible = true;  // false: the slot shows nothing from this key on
  std::string name;
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;  // sorted by time, at least one

  // The key in force at `time` (the first key before it starts).
  const AttachmentKey& KeyAt(float time) const;
};
