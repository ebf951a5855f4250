#include "ui/HeroDisplay.h"

#include <memory>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Skin.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"

void HeroDisplay::Awake() {
  auto* skeleton = GetComponent<SkeletonAnimation>();
  if (skeleton == nullptr) {
    skeleton = gameObject()->AddComponent<SkeletonAnimation>();
    skeleton->skeletonName = kSkeleton;
    skeleton->sortingLayerName = "Characters";
  }
  skeleton_ = skeleton;
  if (skeleton->Initialize()) {
    GenerateSkin("none", "none", "none", "none", true, false);
    PlayMenuIdle();
  }
}

void HeroDisplay::GenerateSkin(const std::string& hat, const std::string& armor, const std::string& weapon,
                               const std::string& shield, bool gotHat, bool isBow) {
  (void)isBow;
  SkeletonAnimation* skeleton = skeleton_.Get();
  if (skeleton == nullptr || !skeleton->Initialize()) return;
  const SkeletonData* data = skeleton->skeletonData();
  auto skin = std::make_shared<Skin>("Hero Skin");
  if (const Skin* base = data->defaultSkin()) skin->AddSkin(*base);
  outfit_.clear();
  const auto add = [&](const std::string& folder, const std::string& part) {
    const std::string name = folder + "/" + part;
    const Skin* found = data->FindSkin(name);
    if (found == nullptr) {
      Log::Error("Hero: the skeleton has no part '" + name + "'; it is left empty");
      found = data->FindSkin(folder + "/none");
    }
    if (found != nullptr) skin->AddSkin(*found);
    outfit_ += (outfit_.empty() ? "" : " ") + name;
  };
  add("head", "1");
  add("armor", armor);
  add("hat", gotHat ? hat : "none");
  add("shield", shield);
  add("wp", weapon);
  skeleton->skeleton()->SetSkin(std::move(skin));
  skeleton->skeleton()->SetSlotsToSetupPose();
}

SkeletonAnimation* HeroDisplay::skeleton() const { return skeleton_.Get(); }

void HeroDisplay::PlayMenuIdle() {
  if (SkeletonAnimation* s = skeleton_.Get(); s != nullptr && s->valid()) {
    s->state()->SetAnimation(0, "income_to_idle_UI", false);
    s->state()->AddAnimation(0, "idle_UI", true, 0);
  }
}

void HeroDisplay::PlayBattleIdle() {
  if (SkeletonAnimation* s = skeleton_.Get(); s != nullptr && s->valid()) s->state()->SetAnimation(0, "idle", true);
}

void HeroDisplay::SetSortingOrder(int order) {
  if (SkeletonAnimation* s = skeleton_.Get()) s->sortingOrder = order;
}

int HeroDisplay::SortingOrder() const {
  const SkeletonAnimation* s = skeleton_.Get();
  return s != nullptr ? s->sortingOrder : 0;
}
