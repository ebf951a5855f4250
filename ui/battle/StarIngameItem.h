#pragma once
// One star counter of the battle display: the count toward one star of the checkpoint's
// condition, or for a Time condition the seconds left, counted down once a second of
// scaled time while the stage runs. The held-star icon shows while the star is won (for
// Time: until the time runs out; AttackCount never changes its icon).
#include <memory>

#include "data/enums/StarConditionType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

class Image;
class Text;

class StarIngameItem : public Component {
 public:
  Ref<Text> TxtQty;
  Ref<Image> Icon;
  std::shared_ptr<Sprite> IconDone;
  int Qty = 0;
  int QtyMax = 0;

  void SetupData(StarConditionType type, int qtymax);
  // `qty` is the new total, not an increment.
  void AddQty(int qty);
  // A Time counter that has not run out stops (pause) or goes on (resume).
  void PauseResume(bool pause);
  StarConditionType type() const { return Type; }

  void VisitRefs(RefVisitor& v) override { v(TxtQty), v(Icon); }

  // "{0}:{1}" with two-digit minutes and seconds (620 gives 10:20).
  static std::string TimeText(int seconds);

 protected:
  void Awake() override;

 private:
  Routine ICountTime();

  StarConditionType Type = StarConditionType::Headshot;
  std::shared_ptr<Sprite> oldSprite;
  RoutineHandle timer_;
};
