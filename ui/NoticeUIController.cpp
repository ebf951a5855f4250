/*
 * Turns a request for a message into stored state, draws that state on whatever widgets are bound,
 * and answers the buttons. The SetupEvent overloads all end in ShowNotice, which stores texts,
 * actions and layout and then calls Show. A button closes the notice first and runs its action
 * second. Closing leaves a delayed deactivation in hide_, which a later Show cancels.
 */
#include "ui/NoticeUIController.h"

#include <utility>

#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "ui/UIButton.h"

void NoticeUIController::SetupEvent(OptionalText title, OptionalText content, Action confirm, Action cancel,
                                    bool confirmcancel, OptionalText textConfirm, OptionalText textCancel) {
  Request request;
  request.title = std::move(title);
  request.content = std::move(content);
  request.confirm = std::move(confirm);
  request.cancel = std::move(cancel);
  request.confirmCancel = confirmcancel;
  request.textConfirm = std::move(textConfirm);
  request.textCancel = std::move(textCancel);
  ShowNotice(std::move(request));
}

// Two buttons with the default labels, which ShowNotice fills in for the options left empty.
void NoticeUIController::SetupEvent(OptionalText title, OptionalText content, Action confirm, Action cancel) {
  SetupEvent(std::move(title), std::move(content), std::move(confirm), std::move(cancel), true, std::nullopt,
             std::nullopt);
}

void NoticeUIController::SetupEvent(OptionalText content, Action confirm, Action cancel) {
  SetupEvent(std::nullopt, std::move(content), std::move(confirm), std::move(cancel));
}

// This is still the two-button layout: with a null action, Cancel only closes the notice.
void NoticeUIController::SetupEvent(OptionalText content, Action confirm) {
  SetupEvent(std::nullopt, std::move(content), std::move(confirm), nullptr);
}

void NoticeUIController::ShowNotice(Request request) {
  // The notice still open loses its place: its own "replaced" action, if any, runs once
  // the new one is up.
  Action previous = open_ ? std::move(replaced_) : Action{};
  TxtTitle = request.title.value_or("Notice");
  // This labels the two-button layout only; the single button draws TxtConfirmOnly, which a
  // request leaves as it is.
  TxtConfirm = request.textConfirm.value_or("Confirm");
  TxtCancel = request.textCancel.value_or("Cancel");
  TxtContent = request.content.value_or("");
  ConfirmCallback = std::move(request.confirm);
  CancelCallback = std::move(request.cancel);
  replaced_ = std::move(request.replaced);
  ShowLayout(request.confirmCancel);
  Show();
  // Called last, so if this action sets up a notice of its own, that one replaces the notice just
  // shown instead of being overwritten by it.
  if (previous) previous();
}

// Closing comes first so that an action which sets up another notice leaves it open. The callback
// is moved out and cleared before it is called: a second tap during the closing animation finds
// nothing to run, and a callback stored by the action itself is not wiped afterwards.
void NoticeUIController::OnConfirm() {
  OnClose();
  Action action = std::move(ConfirmCallback);
  ConfirmCallback = nullptr;
  if (action) action();
}

void NoticeUIController::OnCancel() {
  OnClose();
  Action action = std::move(CancelCallback);
  CancelCallback = nullptr;
  if (action) action();
}

void NoticeUIController::OnClose() {
  open_ = false;
  // An answered notice was not replaced, so its "replaced" action is dropped unrun.
  replaced_ = nullptr;
  animState_ = hideState;
  if (Animator* anim = Anim.Get()) anim->Play(animState_);
  DelayedCalls::Kill(hide_);
  const Ref<GameObject> self(gameObject());
  hide_ = DelayedCalls::After(this, hideSeconds, [self] {
    if (GameObject* go = self.Get()) go->SetActive(false);
  });
}

// Stays true during the closing animation, when open_ is already false, because the object is
// deactivated only after hideSeconds.
bool NoticeUIController::IsShown() const { return gameObject()->activeSelf(); }

void NoticeUIController::Show() {
  // A closing animation still running must not hide the notice shown in its place.
  DelayedCalls::Kill(hide_);
  hide_ = {};
  open_ = true;
  animState_.clear();
  RefreshView();
  if (gameObject()->activeSelf()) {
    // Already up (a notice replacing another): play the opening again.
    if (Animator* anim = Anim.Get()) anim->Play("Popup");
  }
  gameObject()->SetActive(true);
}

void NoticeUIController::Bind(ScreenBinder& bind) {
  bind.Widget("Window/TxtTitle", viewTitle_);
  bind.Widget("Window/TxtContent", viewContent_);
  bind.Widget("Window/ConfirmCancel", ConfirmCancel);
  bind.Widget("Window/ConfirmCancel/BtnConfirm/Text", viewConfirm_);
  bind.Widget("Window/ConfirmCancel/BtnCancel/Text", viewCancel_);
  bind.Widget("Window/ConfirmOnly", ConfirmOnly);
  bind.Widget("Window/ConfirmOnly/BtnConfirmOnly/Text", viewConfirmOnly_);
  bind.Button("Window/ConfirmCancel/BtnConfirm", &NoticeUIController::OnConfirm);
  bind.Button("Window/ConfirmCancel/BtnCancel", &NoticeUIController::OnCancel);
  bind.Button("Window/ConfirmOnly/BtnConfirmOnly", &NoticeUIController::OnConfirm);
  bind.Widget("", Anim);
  bind.Widget("Window/ConfirmCancel/BtnConfirm", BtnConfirm);
  bind.Widget("Window/ConfirmCancel/BtnCancel", BtnCancel);
  bind.Widget("Window/ConfirmOnly/BtnConfirmOnly", BtnConfirmOnly);
  // The notice may have been set up before its widgets were bound, so the stored layout and texts
  // are applied now.
  ShowLayout(twoButtons_);
  RefreshView();
}

void NoticeUIController::RefreshView() {
  if (Text* t = viewTitle_.Get()) t->SetText(TxtTitle);
  if (Text* t = viewContent_.Get()) t->SetText(TxtContent);
  if (Text* t = viewConfirm_.Get()) t->SetText(TxtConfirm);
  if (Text* t = viewCancel_.Get()) t->SetText(TxtCancel);
  if (Text* t = viewConfirmOnly_.Get()) t->SetText(TxtConfirmOnly);
}

void NoticeUIController::ShowLayout(bool twoButtons) {
  twoButtons_ = twoButtons;
  if (GameObject* holder = ConfirmCancel.Get()) holder->SetActive(twoButtons);
  if (GameObject* holder = ConfirmOnly.Get()) holder->SetActive(!twoButtons);
}
