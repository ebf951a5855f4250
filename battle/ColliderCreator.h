#pragma once
// Gives a screen-edge object its box collider when it is made: 1920 wide and 50 high along
// a horizontal edge, else 50 wide and as high as the aiming canvas's rectangle.
#include "platform/core/Component.h"

class ColliderCreator : public Component {
 public:
  static constexpr float kLength = 1920.f;
  static constexpr float kThickness = 50.f;
  static constexpr float kReferenceHeight = 1080.f;  // without an aiming canvas

  bool isHorizontal = false;

  void Awake() override;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
