#include "ui/NoticeUIController.h"

#include <utility>

void NoticeUIController::SetupEvent(Text title, Text content, Action confirm, Action cancel, bool confirmcancel,
                                    Text textConfirm, Text textCancel) {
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

void NoticeUIController::SetupEvent(Text title, Text content, Action confirm, Action cancel) {
  SetupEvent(std::move(title), std::move(content), std::move(confirm), std::move(cancel), true, std::nullopt,
             std::nullopt);
}

void NoticeUIController::SetupEvent(Text content, Action confirm, Action cancel) {
  SetupEvent(std::nullopt, std::move(content), std::move(confirm), std::move(cancel));
}

void NoticeUIController::SetupEvent(Text content, Action confirm) {
  SetupEvent(std::nullopt, std::move(content), std::move(confirm), nullptr);
}

void NoticeUIController::ShowNotice(Request request) {
  // The notice still open loses its place: its own "replaced" action, if any, runs once
  // the new one is up.
  Action previous = open_ ? std::move(replaced_) : Action{};
  TxtTitle = request.title.value_or("Notice");
  TxtConfirm = request.textConfirm.value_or("Confirm");
  TxtCancel = request.textCancel.value_or("Cancel");
  TxtContent = request.content.value_or("");
  ConfirmCallback = std::move(request.confirm);
  CancelCallback = std::move(request.cancel);
  replaced_ = std::move(request.replaced);
  ShowLayout(request.confirmCancel);
  Show();
  if (previous) previous();
}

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
  replaced_ = nullptr;
  animState_ = "PopdownSystems";
  DelayedCalls::Kill(hide_);
  const Ref<GameObject> self(gameObject());
  hide_ = DelayedCalls::After(this, kCloseSeconds, [self] {
    if (GameObject* go = self.Get()) go->SetActive(false);
  });
}

bool NoticeUIController::IsShown() const { return gameObject()->activeSelf(); }

void NoticeUIController::Show() {
  // A closing animation still running must not hide the notice shown in its place.
  DelayedCalls::Kill(hide_);
  hide_ = {};
  open_ = true;
  animState_.clear();
  gameObject()->SetActive(true);
}

void NoticeUIController::ShowLayout(bool twoButtons) {
  twoButtons_ = twoButtons;
  if (GameObject* holder = ConfirmCancel.Get()) holder->SetActive(twoButtons);
  if (GameObject* holder = ConfirmOnly.Get()) holder->SetActive(!twoButtons);
}
