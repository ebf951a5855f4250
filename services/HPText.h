#pragma once
// A floating number (damage, heal, bonus) under the battle canvas: coloured, worded and
// scaled by whoever spawns it; back in the pool one second of real time after it appears,
// paused game or not. `Text` may be a label under the object (the template's rises).
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Vec2.h"

class RectTransform;
class Text;

class HPText : public Component {
 public:
  static constexpr double kShowSeconds = 1.0;

  Ref<::Text> Text;
  Ref<::RectTransform> RectTransform;

  void VisitRefs(RefVisitor& v) override { v(Text), v(RectTransform); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetText(const std::string& text);
  void SetColor(Color colour);
  void SetScale(Vec2 scale);

 private:
  DelayedCallHandle despawn_;
};
