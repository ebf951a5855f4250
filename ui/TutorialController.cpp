/*
 * Runs a spotlight tutorial step by step with game time stopped. SetupData takes the steps and
 * shows the first; ShowStep moves the hole, sets the text and starts ICheckCompleteTut, which
 * places the text box and reveals the buttons after delays. OnNext advances, and running past the
 * last step ends in OnBtnSkip, which restores time and closes. Meanwhile LateUpdate fits four dark
 * panels around the hole.
 */
#include "ui/TutorialController.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "ui/TooltipController.h"
#include "ui/UIButton.h"

namespace {
void SetButtonShown(const Ref<UIButton>& button, bool shown) {
  if (UIButton* b = button.Get()) b->gameObject()->SetActive(shown);
}
}  // namespace

void TutorialController::Bind(ScreenBinder& bind) {
  bind.Widget("RtMask", RtMask);
  // The text box's behaviour is the game's: it goes on the layout's box here.
  Ref<GameObject> box;
  bind.Widget("Tooltip", box);
  if (GameObject* go = box.Get()) {
    auto* tooltip = go->AddComponent<TooltipController>();
    bind.Widget("Tooltip/Box", tooltip->rt);
    // The same object is bound twice, as the rectangle to resize and as the text to measure.
    // TxtSkipText and hint_ below share an object in the same way.
    bind.Widget("Tooltip/TxtContent", tooltip->rtText);
    bind.Widget("Tooltip/TxtContent", tooltip->TxtContent);
    Tooltip = tooltip;
  }
  bind.Button("BtnNext", &TutorialController::OnNext);
  bind.Button("BtnSkip", &TutorialController::OnBtnSkip);
  bind.Widget("BtnNext", BtnNext);
  bind.Widget("BtnSkip", BtnSkip);
  bind.Widget("BtnNext/TxtSkipText", TxtSkipText);
  bind.Widget("BtnNext/TxtSkipText", hint_);
  bind.Widget("DimTop", veil_[0]);
  bind.Widget("DimBottom", veil_[1]);
  bind.Widget("DimLeft", veil_[2]);
  bind.Widget("DimRight", veil_[3]);
}

// Rebuilt from the hole on each call, so ShowStep only has to move RtMask and the panels follow.
void TutorialController::LateUpdate() {
  const RectTransform* hole = RtMask.Get();
  const auto* screen = dynamic_cast<const RectTransform*>(transform());
  if (hole == nullptr || screen == nullptr) return;
  // Everything of the screen but the hole, in four panels (the hole may reach past an edge).
  const Rect area = screen->rect();
  const Vec2 at = hole->localPosition();
  const Vec2 half = hole->sizeDelta() * 0.5f;
  const float left = area.x, right = area.x + area.width, bottom = area.y, top = area.y + area.height;
  // Clamping keeps panels from getting a negative size. On a screen from -540 to 540, a hole at
  // 500 with half width 100 spans 400 to 540, and the right panel is 0 wide.
  const float holeLeft = std::clamp(at.x - half.x, left, right), holeRight = std::clamp(at.x + half.x, left, right);
  const float holeBottom = std::clamp(at.y - half.y, bottom, top), holeTop = std::clamp(at.y + half.y, bottom, top);
  // Top and bottom take the full width, left and right only the hole's height, so the panels meet
  // without overlapping and the dimming is not doubled.
  const std::array<Rect, 4> parts{Rect::MinMax({left, holeTop}, {right, top}),
                                  Rect::MinMax({left, bottom}, {right, holeBottom}),
                                  Rect::MinMax({left, holeBottom}, {holeLeft, holeTop}),
                                  Rect::MinMax({holeRight, holeBottom}, {right, holeTop})};
  for (size_t i = 0; i < parts.size(); ++i) {
    RectTransform* panel = veil_[i].Get();
    if (panel == nullptr) continue;
    panel->SetSizeDelta(parts[i].size());
    panel->SetLocalPosition(parts[i].center());
  }
}

void TutorialController::SetupData(std::vector<TutorialItem> items) {
  // From here until OnBtnSkip the scale is 0, so waits in this class must use real time. An empty
  // list passes straight through ShowStep to OnBtnSkip, which sets it back to 1.
  Time::SetTimeScale(0);
  OnOpen();
  TutorialItems = std::move(items);
  TutorialCountShow = 0;
  ShowStep();
  SetButtonShown(BtnSkip, false);
}

void TutorialController::ShowStep() {
  // Hidden until the step's routine shows them again, so quick taps cannot run through steps
  // unread.
  SetButtonShown(BtnNext, false);
  SetButtonShown(BtnSkip, false);
  if (TutorialCountShow >= static_cast<int>(TutorialItems.size())) {
    OnBtnSkip();
    return;
  }
  const TutorialItem& step = TutorialItems[static_cast<size_t>(TutorialCountShow)];
  if (RectTransform* hole = RtMask.Get()) {
    hole->SetSizeDelta(step.size);
    hole->SetLocalPosition(step.position);
  }
  if (TooltipController* box = Tooltip.Get()) box->SetText(step.TextToShow);
  // The previous step's routine may still be waiting; left alive, it would show the buttons too
  // early for this step.
  if (CCheckCompleteTut) StopRoutine(CCheckCompleteTut);
  CCheckCompleteTut = StartRoutine(ICheckCompleteTut());
}

Routine TutorialController::ICheckCompleteTut() {
  const bool last = IsLastStep();
  if (Text* hint = TxtSkipText.Get()) hint->SetText(last ? "Click here to close" : "Tap to next");
  if (last) SetButtonShown(BtnSkip, false);
  // The box takes its text's size one frame after the text; then it goes beside the hole.
  co_await NextFrame();
  // The second wait makes it irrelevant which routine resumes first in the frame when the tooltip
  // resizes its box.
  co_await NextFrame();
  PlaceTextBox();
  // BtnSkip follows kSkipSeconds after BtnNext, and not at all on the last step, where BtnNext
  // itself closes.
  co_await WaitRealtime(kNextSeconds);
  SetButtonShown(BtnNext, true);
  co_await WaitRealtime(kSkipSeconds);
  if (!last) SetButtonShown(BtnSkip, true);
}

void TutorialController::OnNext() {
  TutorialCountShow += 1;
  ShowStep();
}

// Also the normal end of the tutorial, called by ShowStep once no step is left.
void TutorialController::OnBtnSkip() {
  if (CCheckCompleteTut) StopRoutine(CCheckCompleteTut);
  CCheckCompleteTut = {};
  Time::SetTimeScale(1);
  OnClose();
}

void TutorialController::PlaceTextBox() {
  const TooltipController* tooltip = Tooltip.Get();
  RectTransform* hole = RtMask.Get();
  auto* screen = dynamic_cast<RectTransform*>(transform());
  if (tooltip == nullptr || hole == nullptr || screen == nullptr || !tooltip->rt) return;
  auto* boxRoot = dynamic_cast<RectTransform*>(tooltip->transform());
  if (boxRoot == nullptr) return;
  const Rect area = screen->rect();
  const Vec2 boxSize = tooltip->rt->sizeDelta();
  const Vec2 holeAt = hole->localPosition();
  const Vec2 holeSize = hole->sizeDelta();
  // The hint hangs under the box, so a box above the hole must rise by the hint's height plus a
  // gap of 10. Below the hole nothing is in its way.
  const float hintRoom = hint_ ? hint_->sizeDelta().y + 10 : 0;
  // Above the hole when the box fits there, else below it.
  const float above = holeAt.y + holeSize.y * 0.5f + kBoxGap + boxSize.y * 0.5f + hintRoom;
  const float below = holeAt.y - holeSize.y * 0.5f - kBoxGap - boxSize.y * 0.5f;
  const float top = area.y + area.height - kEdgeMargin;
  const float y = above + boxSize.y * 0.5f <= top ? above : below;
  const float halfWidth = boxSize.x * 0.5f;
  // Centred on the hole but kept inside the margins. The max stops the upper bound from falling
  // below the lower, which std::clamp does not allow; a box too wide for the screen starts at the
  // left margin.
  const float x = std::clamp(holeAt.x, area.x + kEdgeMargin + halfWidth,
                             std::max(area.x + kEdgeMargin + halfWidth, area.x + area.width - kEdgeMargin - halfWidth));
  boxRoot->SetLocalPosition({x, y});
  if (RectTransform* hint = hint_.Get()) {
    const Vec2 under{x, y - boxSize.y * 0.5f - hint->sizeDelta().y * 0.5f - 10};
    // The point is in the screen's space but the hint sits under BtnNext, so it is converted
    // before being set.
    hint->SetPosition(screen->TransformPoint(under));
  }
}
