#pragma once
// The stage track of the battle display (its eight markers). Implemented by the screen hub.
#include "battle/StageTrackView.h"

class StageTrack {
 public:
  virtual ~StageTrack() = default;
  // The end marker (entry 7) takes look `look` of UIController::LastStageCheckpoint
  // (0 ordinary, 1 miniboss, 2 boss); the other two looks are hidden.
  virtual void ShowLastStageCheckpoint(int look) = 0;
  virtual void UpdateStageCheckpoint(const StageTrackView& view) = 0;
};
