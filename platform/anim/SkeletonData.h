#pragma once
// Everything loaded from one skeleton file: bones, slots in draw order, skins, events,
// animations and default mix times. Shared, read-only, by every skeleton made from it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/BoneData.h"
#include "platform/anim/EventData.h"
#include "platform/anim/Skin.h"
#include "platform/anim/SlotData.h"

class SkeletonData {
 public:
  std::string name;
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // back to front
  std::vector<std::shared_ptr<Skin>> skins;  // the first is "default"
  std::vector<std::unique_ptr<EventData>> events;
  std::vector<std::unique_ptr<Animation>> animations;
  float defaultMix = 0;
  std::map<std::pair<std::string, std::string>, float, std::less<>> mixes;  // (from, to) -> seconds
  // Suggested ragdoll set-up for characters: the starting bone and bones left out.
  std::string ragdollStartBone;
  std::vector<std::string> ragdollStopBones;

  const BoneData* FindBone(std::string_view boneName) const;
  int FindBoneIndex(std::string_view boneName) const;
  const SlotData* FindSlot(std::string_view slotName) const;
  int FindSlotIndex(std::string_view slotName) const;
  // Null when there is no such skin (callers log the miss: a missing part is an error).
  const Skin* FindSkin(std::string_view skinName) const;
  std::shared_ptr<const Skin> FindSkinShared(std::string_view skinName) const;
  const Skin* defaultSkin() const { return skins.empty() ? nullptr : skins.front().get(); }
  const EventData* FindEvent(std::string_view eventName) const;
  const Animation* FindAnimation(std::string_view animationName) const;
  float MixTime(const Animation* from, const Animation* to) const;
};
