#include "ui/TooltipController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void TooltipController::SetText(const std::string& text) {
  if (resize_) StopRoutine(resize_);
  resize_ = {};
  if (!gameObject()->activeInHierarchy()) {
    // Hidden: nothing runs frames here, so the box takes its size at once.
    if (Text* t = TxtContent.Get()) t->SetText(text);
    SizeTextRect();
    if (RectTransform* box = rt.Get(); box != nullptr && rtText)
      box->SetSizeDelta(rtText->sizeDelta() + Vec2{kMargin, kMargin});
    return;
  }
  resize_ = StartRoutine(ISetText(text));
}

Routine TooltipController::ISetText(std::string text) {
  if (Text* t = TxtContent.Get()) t->SetText(text);
  SizeTextRect();
  co_await NextFrame();
  if (RectTransform* box = rt.Get(); box != nullptr && rtText)
    box->SetSizeDelta(rtText->sizeDelta() + Vec2{kMargin, kMargin});
  resize_ = {};
}

void TooltipController::SizeTextRect() {
  // The text's own measure: one line when it fits, else wrapped at the widest a box may be.
  RectTransform* rect = rtText.Get();
  const Text* text = TxtContent.Get();
  if (rect == nullptr || text == nullptr) return;
  Vec2 unwrapped;
  if (!text->PreferredSize(unwrapped)) return;
  const float width = std::min(unwrapped.x, kMaxTextWidth);
  const Vec2 measured = text->MeasureAtWidth(width);
  rect->SetSizeDelta({width, measured.y});
}
