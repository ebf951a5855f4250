#pragma once
// The menu's row of dots and lines that shows the stage record: line i lights once the
// best stage reached is 9 + 10 i, dot i once it is past that.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;

class CheckpointView : public Component {
 public:
  std::vector<Ref<GameObject>> CheckPointDots;
  std::vector<Ref<GameObject>> CheckPointLines;

  void SetupData();
  void SetupData(int maxStage);

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
