/*
 * Poses a skeleton from keyed timelines and eases it back when an animation is mixed out. Apply
 * samples each timeline and blends the result into the current pose, so the order of calls on one
 * skeleton matters. FadeUnkeyedToSetup reads the masks of the incoming animation to leave its
 * properties alone. Finish must have run on that animation first: until then its masks read 0 and
 * everything counts as unkeyed.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"

namespace {
// The shortest signed turn from a to b, in degrees.
float TurnBetween(float a, float b) {
  // fmod keeps the result between -360 and 360, so one correction is enough. From 350 to 10 it
  // gives -340, which becomes a turn of +20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

void BlendRotation(Bone& bone, float target, float alpha) {
  // At full alpha the target is assigned directly; adding the turn could leave an equivalent angle
  // such as 370 instead of 10.
  bone.rotation = alpha >= 1 ? target : bone.rotation + TurnBetween(bone.rotation, target) * alpha;
}

void BlendValue(float& value, float target, float alpha) { value = alpha >= 1 ? target : value + (target - value) * alpha; }

// Attachments switch rather than blend: a mix shows the incoming one from halfway.
constexpr float kAttachmentThreshold = 0.5f;
}  // namespace

void Animation::Finish(int boneCount, int slotCount) {
  // The stable sort keeps events with equal times in the order they had.
  std::stable_sort(events.begin(), events.end(), [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
  // Assigning zeros first lets Finish run again after the timelines change. Bits are then OR-ed
  // in, since several timelines may key the same bone or slot.
  boneMask_.assign(static_cast<size_t>(std::max(boneCount, 0)), 0);
  slotMask_.assign(static_cast<size_t>(std::max(slotCount, 0)), 0);
  for (const BoneTimeline& t : boneTimelines)
    if (t.bone >= 0 && t.bone < boneCount) boneMask_[t.bone] |= static_cast<int>(t.property);
  for (const AttachmentTimeline& t : attachmentTimelines)
    if (t.slot >= 0 && t.slot < slotCount) slotMask_[t.slot] |= 1;
  for (const ColorTimeline& t : colorTimelines)
    if (t.slot >= 0 && t.slot < slotCount) slotMask_[t.slot] |= 2;
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
  if (alpha <= 0) return;
  auto& bones = skeleton.bones();
  for (const BoneTimeline& t : boneTimelines) {
    if (t.bone < 0 || t.bone >= static_cast<int>(bones.size())) continue;
    Bone& bone = bones[t.bone];
    const BoneData& setup = bone.data();
    const Vec2 v = t.Sample(time);
    switch (t.property) {
      // Rotation and translation keys are offsets from the set-up pose, while scale keys multiply
      // it: a set-up rotation of 30 with a key of 15 targets 45, and a set-up scale of 2 with a
      // key of 0.5 targets 1.
      case BoneProperty::Rotate: BlendRotation(bone, setup.rotation + v.x, alpha); break;
      case BoneProperty::Translate:
        BlendValue(bone.x, setup.x + v.x, alpha);
        BlendValue(bone.y, setup.y + v.y, alpha);
        break;
      case BoneProperty::Scale:
        BlendValue(bone.scaleX, setup.scaleX * v.x, alpha);
        BlendValue(bone.scaleY, setup.scaleY * v.y, alpha);
        break;
    }
  }
  auto& slots = skeleton.slots();
  for (const ColorTimeline& t : colorTimelines) {
    if (t.slot < 0 || t.slot >= static_cast<int>(slots.size())) continue;
    Slot& slot = slots[t.slot];
    const Color c = t.Sample(time);
    slot.color = alpha >= 1 ? c : Color::Lerp(slot.color, c, alpha);
  }
  if (alpha >= kAttachmentThreshold) {
    for (const AttachmentTimeline& t : attachmentTimelines) {
      // Timelines without keys are skipped because KeyAt has to return a reference to a key.
      if (t.slot < 0 || t.slot >= static_cast<int>(slots.size()) || t.keys.empty()) continue;
      const AttachmentKey& k = t.KeyAt(time);
      Slot& slot = slots[t.slot];
      if (k.visible) {
        skeleton.SetSlotAttachment(slot, k.name);
      } else {
        skeleton.ClearSlotAttachment(slot);
      }
    }
  }
}

void Animation::FadeUnkeyedToSetup(Skeleton& skeleton, const Animation* next, float alpha) const {
  if (alpha <= 0) return;
  auto& bones = skeleton.bones();
  for (const BoneTimeline& t : boneTimelines) {
    if (t.bone < 0 || t.bone >= static_cast<int>(bones.size())) continue;
    // The test is per property: if `next` keys only rotation on this bone, its translation still
    // fades back.
    if (next != nullptr && (next->BoneMask(t.bone) & static_cast<int>(t.property)) != 0) continue;
    Bone& bone = bones[t.bone];
    const BoneData& setup = bone.data();
    switch (t.property) {
      case BoneProperty::Rotate: BlendRotation(bone, setup.rotation, alpha); break;
      case BoneProperty::Translate:
        BlendValue(bone.x, setup.x, alpha);
        BlendValue(bone.y, setup.y, alpha);
        break;
      case BoneProperty::Scale:
        BlendValue(bone.scaleX, setup.scaleX, alpha);
        BlendValue(bone.scaleY, setup.scaleY, alpha);
        break;
    }
  }
  auto& slots = skeleton.slots();
  for (const ColorTimeline& t : colorTimelines) {
    if (t.slot < 0 || t.slot >= static_cast<int>(slots.size())) continue;
    if (next != nullptr && (next->SlotMask(t.slot) & 2) != 0) continue;
    Slot& slot = slots[t.slot];
    // Alpha is capped at 1 so the colour cannot overshoot the set-up colour.
    slot.color = Color::Lerp(slot.color, slot.data().color, std::min(alpha, 1.0f));
  }
  // The threshold matches the one in Apply, so during a mix old attachments revert at the same
  // moment the incoming ones appear.
  if (alpha >= kAttachmentThreshold) {
    for (const AttachmentTimeline& t : attachmentTimelines) {
      if (t.slot < 0 || t.slot >= static_cast<int>(slots.size())) continue;
      if (next != nullptr && (next->SlotMask(t.slot) & 1) != 0) continue;
      Slot& slot = slots[t.slot];
      const std::string& setupName = slot.data().attachmentName;
      // An empty set-up name means the slot shows nothing in the set-up pose, so it is cleared.
      if (setupName.empty()) {
        skeleton.ClearSlotAttachment(slot);
      } else {
        skeleton.SetSlotAttachment(slot, setupName);
      }
    }
  }
}
