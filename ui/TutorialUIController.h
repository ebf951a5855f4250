#pragma once
// The controls overlay of the first battle ever: an animated picture of the drag, hold and
// release, shown while the game stands still (time scale 0). Its close button appears after
// 3 s; closing plays "close" and gives the time back.
#include "battle/BattleTutorial.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/GameScreen.h"

class Animator;
class UIButton;

class TutorialUIController : public GameScreen, public BattleTutorial {
 public:
  static constexpr const char* kLayout = "tutorial_controls";
  static constexpr double kLoopAfterSeconds = 0.333;
  static constexpr double kCloseButtonSeconds = 3.0;

  TutorialUIController() {
    fullScreen = true;
    hideState = "close";
    hideSeconds = 0.333;
  }

  Ref<Animator> OverlayAnim;
  Ref<UIButton> BtnClose;

  // The close button (OnClose): "close", then 0.333 s later hidden with the time scale
  // back at 1.
  bool OpenWhenLoaded() const override { return false; }
  // The battle shows it at the first battle ever, with the time scale at 0.
  void Show() override { OnOpen(); }

 protected:
  void Bind(ScreenBinder& bind) override;
  void OnEnable() override;
  void OnClosed() override;

 private:
  Routine IOpen();
};
