#pragma once
// The game's one message box: a title, a text, either a confirm and a cancel button or a
// single confirm button, and an action for each. A later SetupEvent takes the place of an
// open one (texts and actions). The texts and the layout are held here as state; the
// widgets that draw them are bound when the screen's layout ("notice") is loaded, and the
// notice works the same unseen (no layout, as in tests).
#include <functional>
#include <optional>
#include <string>

#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "ui/GameScreen.h"
#include "state/NoticePrompt.h"

class Animator;
class Text;
class UIButton;

class NoticeUIController : public GameScreen, public NoticePrompt {
 public:
  static constexpr const char* kLayout = "notice";

  using Action = std::function<void()>;
  // A text the caller may leave out (the default then shows).
  using OptionalText = std::optional<std::string>;

  Ref<Animator> Anim;
  // The two-button layout's buttons and the one-button layout's.
  Ref<UIButton> BtnConfirm, BtnCancel, BtnConfirmOnly;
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

  void SetupEvent(OptionalText title, OptionalText content, Action confirm, Action cancel, bool confirmcancel,
                  OptionalText textConfirm, OptionalText textCancel);
  void SetupEvent(OptionalText title, OptionalText content, Action confirm, Action cancel);
  void SetupEvent(OptionalText content, Action confirm, Action cancel);
  void SetupEvent(OptionalText content, Action confirm);

  // The buttons: BtnConfirm and BtnConfirmOnly confirm, BtnCancel cancels.
  void OnConfirm();
  void OnCancel();
  // Shows the notice as last set up (a closing one stays open).
  void OnOpen() override { Show(); }
  // Plays the hiding state and deactivates the notice once it has played.
  void OnClose() override;
  bool OpenWhenLoaded() const override { return false; }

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
    v(Anim), v(BtnConfirm), v(BtnCancel), v(BtnConfirmOnly);
  }
  // The original's pending hide is not the copy's to cancel.
  void OnCloned(const CloneMap& /*map*/) override { hide_ = {}; }

 protected:
  // The drawn notice: its texts show the state above and its buttons confirm or cancel.
  void Bind(ScreenBinder& bind) override;

 private:
  void Show();
  void ShowLayout(bool twoButtons);
  void RefreshView();

  Ref<Text> viewTitle_, viewContent_, viewConfirm_, viewConfirmOnly_, viewCancel_;

  bool twoButtons_ = true;
  bool open_ = false;  // shown and no button pressed since
  std::string animState_;
  Action replaced_;
  DelayedCallHandle hide_;
};
