#pragma once
// The screen that pays a rewarded video once it was watched to its end. Each paying screen
// implements it for its own types (the shop for both free chests and the free coins, the
// revive offer, the wheels, the slot machine, the reward ladder, the stamina dialog, the
// daily reward, the menu for the free pieces); the ads facade finds it among the scene's
// components when the pay-out runs. A type nobody pays is logged and pays nothing.
#include "state/AdRewardType.h"

class AdRewardPayer {
 public:
  struct Reward {
    AdRewardType type = AdRewardType::None;
    // FreePieces only: the kind drawn (Category 0 to 3) and how many pieces the reward
    // popup grants when it closes.
    int pieceCategory = -1;
    int pieceCount = 0;
  };

  virtual ~AdRewardPayer() = default;
  virtual bool PaysAdReward(AdRewardType type) const = 0;
  virtual void PayAdReward(const Reward& reward) = 0;
  // The video asked for will pay nothing: none could show, it failed, or it was left early.
  virtual void AdRewardNotPaid(AdRewardType /*type*/) {}
};
