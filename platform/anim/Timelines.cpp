/*
 * Samples bone, colour and attachment timelines at a given time. KeyIndex finds the key in force
 * and Progress gives the shaped fraction of the way to the next; bone and colour values are
 * blended by it, while an attachment key simply holds until the next one. Times outside the keys
 * get the first or last key's value.
 */
#include <algorithm>

#include "platform/anim/AttachmentTimeline.h"
#include "platform/anim/BoneTimeline.h"
#include "platform/anim/ColorTimeline.h"

namespace {
// Index of the last key at or before `time`; 0 when time is before the first key.
template <class Key>
size_t KeyIndex(const std::vector<Key>& keys, float time) {
  // Needs keys sorted by time. With keys at 0, 1 and 2, time 1 finds the key at 2 and steps back
  // to index 1; of several keys at the same time the last is taken.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

template <class Key>
float Progress(const Key& a, const Key& b, float time) {
  const float span = b.time - a.time;
  // Counts as fully arrived at b, which also keeps a zero span out of the division.
  if (span <= 0) return 1;
  return ShapeProgress(a.curve, (time - a.time) / span);
}
}  // namespace

Vec2 BoneTimeline::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return {keys.front().x, keys.front().y};
  const size_t i = KeyIndex(keys, time);
  if (i + 1 >= keys.size()) return {keys.back().x, keys.back().y};
  const BoneKey& a = keys[i];
  const BoneKey& b = keys[i + 1];
  const float p = Progress(a, b, time);
  return {a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p};
}

Color ColorTimeline::Sample(float time) const {
  if (keys.empty()) return Color::White();
  if (time <= keys.front().time) return keys.front().color;
  const size_t i = KeyIndex(keys, time);
  if (i + 1 >= keys.size()) return keys.back().color;
  const ColorKey& a = keys[i];
  const ColorKey& b = keys[i + 1];
  return Color::Lerp(a.color, b.color, Progress(a, b, time));
}

// Needs at least one key, since index 0 is read even for a time before the first.
const AttachmentKey& AttachmentTimeline::KeyAt(float time) const { return keys[KeyIndex(keys, time)]; }
