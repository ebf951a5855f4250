#pragma once
// The three star counters of the battle display and the star-type icon. Implemented by the
// screen hub (its StarIngameItems).
#include "data/enums/StarConditionType.h"

class StarIngameDisplay {
 public:
  virtual ~StarIngameDisplay() = default;
  // StarIngameItem::SetupData on counter `item` (0..2).
  virtual void SetupData(int item, StarConditionType type, int qtymax) = 0;
  // UIController::StarIcon shows the icon of `type`.
  virtual void ShowStarIcon(StarConditionType type) = 0;
  // StarIngameItem::AddQty on each counter.
  virtual void AddQty(int qty) = 0;
  virtual void PauseResumeStarIngame(bool pause) = 0;
};
