#pragma once
// The screen hub's side of the player store's rules: flights into the counters, the piggy
// display, the way into a battle, the menu's buttons and badges and the debug read-outs.
// Implemented by the screen hub; every member has a do-nothing default.
#include <string>

#include "state/IngameData.h"
#include "state/PiggyBankData.h"

class MenuStateView {
 public:
  virtual ~MenuStateView() = default;

  // Coins or gems flying from the result panel's icon into the currency bar. The balance
  // already holds them: the flight only shows them arriving.
  virtual void ShowGoldFlight(int /*amount*/) {}
  virtual void ShowGemFlight(int /*amount*/) {}

  // The piggy display after a check: the bank as it is now, the balance before this check,
  // and the gems put aside that this check took into the bank (0: nothing to count up; the
  // bank may have been full already, so the balance alone does not tell).
  virtual void ShowPigData(const PiggyBankData& /*bank*/, int /*countedFrom*/, int /*taken*/, bool /*iscontinue*/) {}

  // Enters a battle; false when it does not (too little stamina: the stamina dialog opens).
  virtual bool OnPlayAtCheckpoint(int /*checkpoint*/, bool /*continuee*/, const IngameData& /*data*/) { return false; }

  // The free-pieces button and its "on" animation.
  virtual bool IsFreeMaterialButtonShown() const { return false; }
  virtual void PlayFreeMaterialOn() {}
  // The shop's tooltip bubble.
  virtual bool IsShopTooltipShown() const { return false; }
  virtual void CheckTooltipShop() {}
  virtual void ShowDailyRewardBadge() {}
  // Menu badges: inventory and shop dot, daily quests.
  virtual void CheckNoti() {}
  virtual void CheckNotiDailyQuest() {}

  // Debug read-outs.
  virtual void ShowDifficultText(const std::string& /*text*/) {}
  virtual void ShowUserPropertyText(const std::string& /*text*/) {}
};
