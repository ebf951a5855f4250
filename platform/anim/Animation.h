#pragma once
// A named animation: keyed bone and slot timelines and events over a duration.
#include <string>
#include <vector>

#include "platform/anim/AttachmentTimeline.h"
#include "platform/anim/BoneTimeline.h"
#include "platform/anim/ColorTimeline.h"
#include "platform/anim/EventKey.h"

class Skeleton;

class Animation {
 public:
  Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }

  std::vector<BoneTimeline> boneTimelines;
  std::vector<AttachmentTimeline> attachmentTimelines;
  std::vector<ColorTimeline> colorTimelines;
  std::vector<EventKey> events;  // sorted by time

  // Call once the timelines are filled (the loader does): sorts events, builds the masks.
  void Finish(int boneCount, int slotCount);

  // Poses the skeleton at `time` (already wrapped or clamped). With alpha below 1 every keyed
  // value moves only that far from the current pose toward the animation's value.
  void Apply(Skeleton& skeleton, float time, float alpha) const;
  // While this animation is mixed out toward `next`, the values that only this animation
  // keys return toward the set-up pose by `alpha`, so nothing is left behind when the mix ends.
  void FadeUnkeyedToSetup(Skeleton& skeleton, const Animation* next, float alpha) const;

  // Which properties (BoneProperty bits) the animation keys on a bone; 0 for none.
  int BoneMask(int bone) const { return bone >= 0 && bone < static_cast<int>(boneMask_.size()) ? boneMask_[bone] : 0; }
  // Bit 1: the slot's attachment, bit 2: its colour.
  int SlotMask(int slot) const { return slot >= 0 && slot < static_cast<int>(slotMask_.size()) ? slotMask_[slot] : 0; }

 private:
  std::string name_;
  float duration_;
  std::vector<int> boneMask_;
  std::vector<int> slotMask_;
};
