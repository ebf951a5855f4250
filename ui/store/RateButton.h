#pragma once
// One star of the rating prompt: a tap lights the stars up to it.
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "ui/UIButton.h"

class RateUIController;

class RateButton : public UIButton {
 public:
  int index = 0;  // 0 to 4: stars 1 to 5
  Ref<RateUIController> Parent;

  void OnStarClick();

  void VisitRefs(RefVisitor& v) override {
    UIButton::VisitRefs(v);
    v(Parent);
  }
};
