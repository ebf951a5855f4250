#pragma once
// Sizes its own rectangle to what the content wants (a text's measure, a layout group's
// children), per axis. A scroll view's content grows with its list this way.
#include "platform/core/Component.h"

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Apply();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool ReceivesFrameCallbacks() const override { return false; }
};
