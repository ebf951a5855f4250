#include "ui/NoticeUIController.h"

#include <utility>

#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/PointerCallbacks.h"
#include "platform/ui/Text.h"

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
  if (Animator* anim = anim_.Get()) anim->Play(animState_);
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
  RefreshView();
  if (gameObject()->activeSelf()) {
    // Already up (a notice replacing another): play the opening again.
    if (Animator* anim = anim_.Get()) anim->Play("Popup");
  }
  gameObject()->SetActive(true);
}

void NoticeUIController::BindLayout() {
  const GameObject* root = gameObject();
  auto label = [root](const char* path) -> Label* {
    const GameObject* go = LayoutLoader::Find(root, path);
    Label* text = go != nullptr ? go->GetComponent<Label>() : nullptr;
    if (text == nullptr) Log::Error(Log::Line("Notice: no text at ", path));
    return text;
  };
  auto button = [this, root](const char* path, void (NoticeUIController::*press)()) {
    GameObject* go = LayoutLoader::Find(root, path);
    if (go == nullptr) return;
    const Ref<NoticeUIController> self(this);
    go->AddComponent<PointerCallbacks>()->onPointerClick = [self, press](const PointerInfo&) {
      if (NoticeUIController* notice = self.Get()) (notice->*press)();
    };
  };
  viewTitle_ = label("Window/TxtTitle");
  viewContent_ = label("Window/TxtContent");
  viewConfirm_ = label("Window/ConfirmCancel/BtnConfirm/Text");
  viewCancel_ = label("Window/ConfirmCancel/BtnCancel/Text");
  viewConfirmOnly_ = label("Window/ConfirmOnly/BtnConfirmOnly/Text");
  ConfirmCancel = LayoutLoader::Find(root, "Window/ConfirmCancel");
  ConfirmOnly = LayoutLoader::Find(root, "Window/ConfirmOnly");
  anim_ = root->GetComponent<Animator>();
  button("Window/ConfirmCancel/BtnConfirm", &NoticeUIController::OnConfirm);
  button("Window/ConfirmCancel/BtnCancel", &NoticeUIController::OnCancel);
  button("Window/ConfirmOnly/BtnConfirmOnly", &NoticeUIController::OnConfirm);
  ShowLayout(twoButtons_);
  RefreshView();
}

void NoticeUIController::RefreshView() {
  if (Label* t = viewTitle_.Get()) t->SetText(TxtTitle);
  if (Label* t = viewContent_.Get()) t->SetText(TxtContent);
  if (Label* t = viewConfirm_.Get()) t->SetText(TxtConfirm);
  if (Label* t = viewCancel_.Get()) t->SetText(TxtCancel);
  if (Label* t = viewConfirmOnly_.Get()) t->SetText(TxtConfirmOnly);
}

void NoticeUIController::ShowLayout(bool twoButtons) {
  twoButtons_ = twoButtons;
  if (GameObject* holder = ConfirmCancel.Get()) holder->SetActive(twoButtons);
  if (GameObject* holder = ConfirmOnly.Get()) holder->SetActive(!twoButtons);
}
