/*
 * Looks up the parts of a loaded skeleton by name with linear scans and picks the mix time between
 * two animations. A miss gives null or -1.
 */
#include "platform/anim/SkeletonData.h"

const BoneData* SkeletonData::FindBone(std::string_view boneName) const {
  const int i = FindBoneIndex(boneName);
  // The stored index is used as a position in the vector, so each bone's index must equal its
  // place in `bones`; the slots follow the same rule.
  return i < 0 ? nullptr : &bones[i];
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const {
  for (const BoneData& b : bones)
    if (b.name == boneName) return b.index;
  return -1;
}

const SlotData* SkeletonData::FindSlot(std::string_view slotName) const {
  const int i = FindSlotIndex(slotName);
  return i < 0 ? nullptr : &slots[i];
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
  for (const SlotData& s : slots)
    if (s.name == slotName) return s.index;
  return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  for (const auto& s : skins)
    if (s->name() == skinName) return s.get();
  return nullptr;
}

std::shared_ptr<const Skin> SkeletonData::FindSkinShared(std::string_view skinName) const {
  for (const auto& s : skins)
    if (s->name() == skinName) return s;
  return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view eventName) const {
  for (const auto& e : events)
    if (e->name == eventName) return e.get();
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const auto& a : animations)
    if (a->name() == animationName) return a.get();
  return nullptr;
}

float SkeletonData::MixTime(const Animation* from, const Animation* to) const {
  if (from == nullptr || to == nullptr) return 0;
  // The order of the pair counts: a time for (walk, run) says nothing about run to walk, which
  // then gets defaultMix. A null on either side gives 0, not the default.
  auto it = mixes.find(std::pair<std::string, std::string>(from->name(), to->name()));
  return it == mixes.end() ? defaultMix : it->second;
}
