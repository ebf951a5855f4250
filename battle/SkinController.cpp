/*
 * Merges named part skins into one new skin and puts it on a skeleton. GenerateSkin turns
 * equipment ids into an ordered list of part names, and Compose looks each up in the skeleton's
 * data, merges them through AddSkinEntries and applies the result. The part skins in the data are
 * only read.
 */
#include "battle/SkinController.h"

#include <memory>

#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Skin.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"

SkeletonComponent* SkinController::skeleton() const {
  if (SkeletonComponent* s = skeletonAnimation.Get()) return s;
  return GetComponent<SkeletonComponent>();
}

void SkinController::AddSkinEntries(const Skin& source, Skin& destination) {
  for (const SkinEntry& entry : source.Entries())
    destination.SetAttachment(entry.slotIndex, entry.name, entry.attachment);
}

bool SkinController::Compose(SkeletonComponent* sc, const std::vector<std::string>& parts) {
  Skeleton* live = sc != nullptr ? sc->skeleton() : nullptr;
  if (live == nullptr) return false;
  const SkeletonData& data = live->data();
  auto skin = std::make_shared<Skin>("My Generated Skin");
  for (const std::string& part : parts) {
    if (const Skin* found = data.FindSkin(part)) {
      AddSkinEntries(*found, *skin);
    } else {
      // The original copies from a missing part and fails; the look goes on without it.
      Log::Error(Log::Line("Skeleton '", data.name, "' has no part skin '", part, "'; left out"));
    }
  }
  // The skin goes on first because slots look up their set-up attachments in the skin being worn;
  // the animation comes last so that its own attachment changes land on top of the reset.
  live->SetSkin(std::move(skin));
  live->SetSlotsToSetupPose();
  sc->ApplyNow();
  return true;
}

void SkinController::GenerateSkin(const std::string& hat, const std::string& armor, const std::string& weapon,
                                  const std::string& shield, bool gotHat, bool isBow) {
  std::vector<std::string> parts;
  if (armor != "null") parts.push_back("armor/" + armor);
  // A hat of "null" drops the head as well as the hat. Armor "2", hat "3" with gotHat, shield
  // "none" and weapon "5" give armor/2, head/1, hat/3, shield/none, wp/5; with isBow the shield
  // entry goes.
  if (hat != "null") parts.push_back(gotHat ? "head/1" : "head/none");
  if (hat != "null" && hat != "nell") parts.push_back("hat/" + hat);
  if (!isBow && shield != "null") parts.push_back("shield/" + shield);
  if (weapon != "null") parts.push_back("wp/" + weapon);
  if (!Compose(skeleton(), parts)) Log::Error(Log::Line("GenerateSkin on '", gameObject()->name, "': no skeleton"));
}
