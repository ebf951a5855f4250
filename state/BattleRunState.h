#pragma once
// What the player store reads from the running battle: whether one runs, where, and the
// snapshot a save made mid-battle keeps. Implemented by the battle driver.
#include "state/IngameData.h"

class BattleRunState {
 public:
  virtual ~BattleRunState() = default;
  virtual bool IsIngame() const = 0;
  virtual int CurrentCheckpoint() const = 0;
  virtual int CurrentStage() const = 0;
  // Copies the stage-start gauges, bonuses, place, gains, revive mark and star counters of
  // the driver and the hero's shot chances, fire rate and damage into `data`.
  virtual void FillIngameData(IngameData& data) const = 0;
};
