#pragma once
// The battle's way in, implemented by the battle driver: a checkpoint, whether a saved run is
// continued, and that run's snapshot. Found among the main scene's components.
#include "state/IngameData.h"

class BattleEntry {
 public:
  virtual ~BattleEntry() = default;
  virtual void EnterBattle(int checkpoint, bool continuee, const IngameData& data) = 0;
};
