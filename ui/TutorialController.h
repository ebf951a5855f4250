#pragma once
// The spotlight tutorial: the game stands still (time scale 0) under a dark veil with a
// rectangular hole around what a step explains, and a text box beside the hole. Its
// buttons come only after real-time delays, so the player reads first: Next after 2 s,
// Skip 2 s later (never on the last step). The last step's Next, or Skip, ends it and gives
// the time back.
#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "ui/GameScreen.h"
#include "ui/TutorialItem.h"

class RectTransform;
class Text;
class TooltipController;
class UIButton;

class TutorialController : public GameScreen {
 public:
  static constexpr const char* kLayout = "tutorial_spotlight";
  static constexpr double kNextSeconds = 2;
  static constexpr double kSkipSeconds = 2;  // after Next
  static constexpr float kEdgeMargin = 24;   // the text box keeps this far from the screen's edges
  static constexpr float kBoxGap = 36;       // between the hole and the text box

  std::vector<TutorialItem> TutorialItems;
  Ref<RectTransform> RtMask;
  Ref<TooltipController> Tooltip;
  Ref<Text> TxtSkipText;
  int TutorialCountShow = 0;
  Ref<UIButton> BtnNext, BtnSkip;
  RoutineHandle CCheckCompleteTut;

  void SetupData(std::vector<TutorialItem> items);
  void OnNext();
  void OnBtnSkip();
  bool OpenWhenLoaded() const override { return false; }

  void VisitRefs(RefVisitor& v) override {
    v(RtMask), v(Tooltip), v(TxtSkipText), v(BtnNext), v(BtnSkip), v(hint_), v(veil_);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  // The veil follows the hole and the screen.
  void LateUpdate() override;

 private:
  void ShowStep();
  bool IsLastStep() const { return TutorialCountShow + 1 >= static_cast<int>(TutorialItems.size()); }
  Routine ICheckCompleteTut();
  // The text box beside the hole (above it when there is room, else below), and the hint
  // under the box, both kept on the screen.
  void PlaceTextBox();

  Ref<RectTransform> hint_;
  std::array<Ref<RectTransform>, 4> veil_;  // above, below, left and right of the hole
};
