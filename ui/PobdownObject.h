#pragma once
// A popup that closes on the trigger "Down" of its animation state machine and hides half a
// second later (real time).
#include "platform/core/Ref.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "ui/GameScreen.h"

class PobdownObject : public GameScreen {
 public:
  Ref<::Animator> Animator;

  PobdownObject() {
    hideTrigger = "Down";
    hideSeconds = 0.5;
  }
  bool OpenWhenLoaded() const override { return false; }

 protected:
  // The popup's own animation state machine, on its root; screens deriving from this bind
  // their widgets after calling it.
  void Bind(ScreenBinder& bind) override { bind.Widget("", Animator); }
};
