#pragma once
// One day cell of the daily reward: "Day n", the amount and its icon, and the looks of a day
// already claimed (mask and tick) and of the day to claim (glow). The cell's day is its
// object's name.
#include <array>
#include <memory>

#include "data/enums/DailyRewardType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;

class DailyRewardItemPrefab : public Component {
 public:
  Ref<Text> TxtDay, TxtQty;
  Ref<::Image> Icon;
  std::array<std::shared_ptr<Sprite>, kDailyRewardTypeCount> SpriteReward;  // by DailyRewardType
  Ref<GameObject> Mask, Tick, Glow;
  Ref<::RectTransform> RectTransform;

  // The day from the object's name (1 to 30); 0 when the name is no day.
  int Day() const;
  // Fills the cell from its day's entry of the dataset.
  void SetupData();
  // Claimed (mask and tick), to claim (glow), or later (none of them).
  void ShowClaimed(bool claimed);
  void ShowToday();
  void ShowLater();

  void VisitRefs(RefVisitor& v) override { v(TxtDay), v(TxtQty), v(Icon), v(Mask), v(Tick), v(Glow), v(RectTransform); }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
