#pragma once
// The hero as he is shown: his skeleton dressed in the equipped parts, resting in the menu's
// pose ("idle_UI") and standing ready ("idle") once a battle begins. The player store dresses
// him when the record is loaded and whenever the gear changes (HeroOutfit), through the
// hero's own SkinController, so the menu and the equipment screen show what the battle will.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/HeroOutfit.h"

class SkeletonAnimation;
class SkinController;

class HeroDisplay : public Component, public HeroOutfit {
 public:
  static constexpr const char* kSkeleton = "hero";

  // Part names are equipment identifiers, "none" for an empty slot; a part the skeleton
  // does not hold is left out (logged).
  void GenerateSkin(const std::string& hat, const std::string& armor, const std::string& weapon,
                    const std::string& shield, bool gotHat, bool isBow) override;
  void PlayMenuIdle();
  void PlayBattleIdle();
  // Where he sorts among the world and the canvases of his layer (the equipment screen puts
  // him in front of itself or behind).
  void SetSortingOrder(int order);
  int SortingOrder() const;
  // The part skins last put on, in the composer's order (tests, inspection).
  const std::string& outfit() const { return outfit_; }
  SkeletonAnimation* skeleton() const;

 protected:
  void Awake() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  Ref<SkeletonAnimation> skeleton_;
  Ref<SkinController> skin_;
  std::string outfit_;
};
