#pragma once
// One step of the stage-reward ladder: its plate lit once the step is reached, and a tick
// once it has been claimed.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/render/Sprite.h"

class GameObject;
class Image;
class RectTransform;

class RewardStageItem : public Component {
 public:
  Ref<Image> BG;
  std::shared_ptr<Sprite> BGOn, BGOff;
  std::shared_ptr<Sprite> BGCheckPointOn, BgCheckPointOff;  // kept with the record; not shown
  Ref<GameObject> Tick;
  Ref<GameObject> LineLeft, LineRight;  // kept with the record; not shown
  Ref<::RectTransform> RectTransform;

  // `isCheckpoint` is part of the call and changes nothing.
  void SetupData(bool tick, bool isCheckpoint, bool on);

  void VisitRefs(RefVisitor& v) override { v(BG), v(Tick), v(LineLeft), v(LineRight), v(RectTransform); }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
