/*
 * Dresses and animates the hero through a skeleton and a skin composer on his own object, adding
 * whichever is absent. Awake sets both references, and until then dressing and animation calls do
 * nothing. Each dressing also records the chosen parts as text.
 */
#include "ui/HeroDisplay.h"

#include "battle/SkinController.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"

void HeroDisplay::Awake() {
  auto* skeleton = GetComponent<SkeletonAnimation>();
  if (skeleton == nullptr) {
    skeleton = gameObject()->AddComponent<SkeletonAnimation>();
    skeleton->skeletonName = kSkeleton;
    skeleton->sortingLayerName = "Characters";
  }
  skeleton_ = skeleton;
  // One composer for every look of the hero: the battle's, which the menu shares.
  auto* skin = GetComponent<SkinController>();
  // Only a composer added here is given the skeleton; one already on the object keeps its own
  // setting.
  if (skin == nullptr) {
    skin = gameObject()->AddComponent<SkinController>();
    skin->skeletonAnimation = skeleton;
  }
  skin_ = skin;
  if (skeleton->Initialize()) {
    // The starting look has every slot empty but keeps the head, recorded as "armor/none head/1
    // hat/none shield/none wp/none".
    GenerateSkin("none", "none", "none", "none", true, false);
    PlayMenuIdle();
  }
}

void HeroDisplay::GenerateSkin(const std::string& hat, const std::string& armor, const std::string& weapon,
                               const std::string& shield, bool gotHat, bool isBow) {
  SkeletonAnimation* skeleton = skeleton_.Get();
  SkinController* skin = skin_.Get();
  // Leaving here keeps the earlier outfit text, so it does not name parts that were never handed
  // to the composer.
  if (skeleton == nullptr || skin == nullptr || !skeleton->Initialize()) return;
  skin->GenerateSkin(hat, armor, weapon, shield, gotHat, isBow);
  outfit_ = "armor/" + armor + " " + (gotHat ? "head/1" : "head/none") + " hat/" + hat;
  if (!isBow) outfit_ += " shield/" + shield;
  outfit_ += " wp/" + weapon;
}

SkeletonAnimation* HeroDisplay::skeleton() const { return skeleton_.Get(); }

void HeroDisplay::PlayMenuIdle() {
  if (SkeletonAnimation* s = skeleton_.Get(); s != nullptr && s->valid()) {
    // Both animations use track 0: the entrance plays once, and the looping idle is queued behind
    // it.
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
  // Without a skeleton the order reads as 0, the same as a real order of 0.
  return s != nullptr ? s->sortingOrder : 0;
}
