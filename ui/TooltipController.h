#pragma once
// The spotlight tutorial's text box: the text sets its own rectangle (as wide as it needs,
// up to kMaxTextWidth, then wrapped), and one frame later the box behind it takes that
// size plus a margin of 40 on each side.
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/core/Component.h"

class RectTransform;
class Text;

class TooltipController : public Component {
 public:
  static constexpr float kMaxTextWidth = 900;
  static constexpr float kMargin = 80;  // added to the text's width and height

  Ref<RectTransform> rt;      // the box's background
  Ref<RectTransform> rtText;  // the text's rectangle
  Ref<Text> TxtContent;
  std::string TxtTest;  // kept with the record; nothing reads it

  void SetText(const std::string& text);
  // Whether the box has taken the size of its text since the last SetText.
  bool IsSized() const { return !resize_; }

  void VisitRefs(RefVisitor& v) override { v(rt), v(rtText), v(TxtContent); }

 private:
  Routine ISetText(std::string text);
  void SizeTextRect();

  RoutineHandle resize_;
};
