#pragma once
// How the shop's hand-outs reach the player: the hub's reward popup shows a bundle and
// credits it when it closes. A scene without the popup credits the bundle at once (nothing
// is lost), with a debug line.
#include "store/RewardBundle.h"

class RewardPopup {
 public:
  static void Show(const RewardBundle& reward);
  // What the popup credits on its close: coins, gems, pieces and the items.
  static void Credit(const RewardBundle& reward);
};
