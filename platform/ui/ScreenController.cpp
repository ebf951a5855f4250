/*
 * Runs a screen's open and close cycle and records how binding to its layout went. hiding_ is the
 * shared state: while it holds a delayed call, the screen is on its way out, so OnOpen cancels the
 * call and OnClose ignores a repeat. Each completed close goes through FinishClose.
 */
#include "platform/ui/ScreenController.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Animator.h"
#include "platform/ui/PointerCallbacks.h"
#include "platform/ui/ScreenBinder.h"

void ScreenController::OnOpen() {
  GameObject* go = gameObject();
  const bool wasUp = go->activeSelf();
  if (hiding_) {
    DelayedCalls::Kill(hiding_);
    hiding_ = {};
    // Still up from before the close: open again from the start.
    if (wasUp) {
      auto* anim = go->GetComponent<Animator>();
      if (anim != nullptr && anim->controller() != nullptr && !anim->controller()->entry.empty())
        anim->Play(anim->controller()->entry);
    }
  }
  go->SetActive(true);
}

void ScreenController::OnClose() {
  GameObject* go = gameObject();
  if (!go->activeSelf() || hiding_) return;
  auto* anim = go->GetComponent<Animator>();
  bool animated = false;
  if (anim != nullptr && go->activeInHierarchy()) {
    // A trigger takes precedence over hideState, which is played only if the animator has it.
    if (!hideTrigger.empty()) {
      anim->SetTrigger(hideTrigger);
      animated = true;
    } else if (anim->HasState(hideState)) {
      animated = anim->Play(hideState);
    }
  }
  if (!animated || hideSeconds <= 0) {
    FinishClose();
    return;
  }
  // The delayed call holds a Ref, so it does nothing if the screen is gone by then.
  const Ref<ScreenController> self(this);
  hiding_ = DelayedCalls::After(this, hideSeconds, [self] {
    if (ScreenController* screen = self.Get()) screen->FinishClose();
  });
}

bool ScreenController::IsOpen() const { return gameObject()->activeSelf() && !hiding_; }

bool ScreenController::IsClosing() const { return static_cast<bool>(hiding_); }

void ScreenController::FinishClose() {
  // Cleared before OnClosed, so IsClosing is already false there and the hook may open the screen
  // again.
  hiding_ = {};
  gameObject()->SetActive(false);
  OnClosed();
}

void ScreenController::ConnectButton(GameObject& button, std::function<void()> action) {
  auto* callbacks = button.GetComponent<PointerCallbacks>();
  if (callbacks == nullptr) callbacks = button.AddComponent<PointerCallbacks>();
  // Assigning replaces an earlier click action on the same button; the component's other handlers
  // are left alone.
  callbacks->onPointerClick = [action = std::move(action)](const PointerInfo&) { action(); };
}

void ScreenController::BindLayout(const std::string& layoutName) {
  layoutName_ = layoutName;
  ScreenBinder binder(*this);
  Bind(binder);
  bindErrors_ = binder.errors();
  bound_ = bindErrors_.empty();
}

void ScreenController::MarkUnbound(const std::string& layoutName) {
  layoutName_ = layoutName;
  bound_ = false;
  bindErrors_ = {"Layout '" + layoutName + "': not built"};
}
