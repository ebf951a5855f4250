#pragma once
// The game's one message box: a title, a text, either a confirm and a cancel button or a
// single confirm button, and an action for each. A later SetupEvent takes the place of an
// open one (texts and actions). The texts and the layout are held here as state; the
// widgets that draw them are bound when the screen's layout is loaded.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "state/NoticePrompt.h"

class Animator;
class Text;

class NoticeUIController : public Component, public NoticePrompt {
 public:
  using Action = std::function<void()>;
  using Text = std::optional<std::string>;
  using Label = ::Text;

  static constexpr double kCloseSeconds = 0.333;

  // The two layouts' holders (scene objects; optional until the layout is bound).
  Ref<GameObject> ConfirmCancel;
  Ref<GameObject> ConfirmOnly;
  std::string TxtTitle;
  std::string TxtContent;
  std::string TxtConfirm;
  std::string TxtConfirmOnly = "OK";
  std::string TxtCancel;
  Action ConfirmCallback;
  Action CancelCallback;

  void SetupEvent(Text title, Text content, Action confirm, Action cancel, bool confirmcancel, Text textConfirm,
                  Text textCancel);
  void SetupEvent(Text title, Text content, Action confirm, Action cancel);
  void SetupEvent(Text content, Action confirm, Action cancel);
  void SetupEvent(Text content, Action confirm);

  // The buttons: BtnConfirm and BtnConfirmOnly confirm, BtnCancel cancels.
  void OnConfirm();
  void OnCancel();
  void OnClose();

  bool IsShown() const;
  bool IsTwoButtonLayout() const { return twoButtons_; }
  bool IsOneButtonLayout() const { return !twoButtons_; }
  // The animation state last asked for ("PopdownSystems" when closing).
  const std::string& AnimState() const { return animState_; }

  void ShowNotice(Request request) override;

  // A copied notice draws on its own copied widgets.
  void VisitRefs(RefVisitor& v) override {
    v(ConfirmCancel);
    v(ConfirmOnly);
    v(viewTitle_);
    v(viewContent_);
    v(viewConfirm_);
    v(viewConfirmOnly_);
    v(viewCancel_);
    v(anim_);
  }
  // The original's pending hide is not the copy's to cancel.
  void OnCloned(const CloneMap& /*map*/) override { hide_ = {}; }

  // Connects the drawn notice (assets/layouts/notice.xml, loaded as this component's object):
  // its texts show the state above and its buttons confirm or cancel.
  void BindLayout();

 private:
  void Show();
  void ShowLayout(bool twoButtons);
  void RefreshView();

  Ref<Label> viewTitle_, viewContent_, viewConfirm_, viewConfirmOnly_, viewCancel_;
  Ref<Animator> anim_;

  bool twoButtons_ = true;
  bool open_ = false;  // shown and no button pressed since
  std::string animState_;
  Action replaced_;
  DelayedCallHandle hide_;
};
