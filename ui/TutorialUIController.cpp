/*
 * Runs the overlay's timeline: enabling it starts IOpen, which one frame later hides the close
 * button, plays "open" and queues two delayed calls, one for the "loop" state and one that brings
 * the button back. Closing gives the game its normal speed again.
 */
#include "ui/TutorialUIController.h"

#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "ui/UIButton.h"

void TutorialUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", OverlayAnim);
  bind.Button("Card/BtnClose", &TutorialUIController::OnClose);
  bind.Widget("Card/BtnClose", BtnClose);
}

void TutorialUIController::OnEnable() {
  // The overlay opens itself whenever it is shown.
  StartRoutine(IOpen());
}

Routine TutorialUIController::IOpen() {
  co_await NextFrame();
  if (UIButton* close = BtnClose.Get()) close->gameObject()->SetActive(false);
  if (Animator* anim = OverlayAnim.Get()) anim->Play("open");
  // The calls run 0.333 s and 3 s later, so each looks the overlay up again and does nothing once
  // it is gone or closing.
  const Ref<TutorialUIController> self(this);
  DelayedCalls::After(this, kLoopAfterSeconds, [self] {
    TutorialUIController* overlay = self.Get();
    if (overlay == nullptr || overlay->IsClosing()) return;
    if (Animator* anim = overlay->OverlayAnim.Get()) anim->Play("loop");
  });
  DelayedCalls::After(this, kCloseButtonSeconds, [self] {
    TutorialUIController* overlay = self.Get();
    if (overlay == nullptr || overlay->IsClosing()) return;
    if (UIButton* close = overlay->BtnClose.Get()) close->gameObject()->SetActive(true);
  });
}

void TutorialUIController::OnClosed() {
  GameScreen::OnClosed();
  Time::SetTimeScale(1);
}
