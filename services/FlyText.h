#pragma once
// The floating text as the enemies use it: worded, coloured and sized uniformly; back in
// the pool one second of real time after its text was set.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class Text;

class FlyText : public Component {
 public:
  static constexpr double kShowSeconds = 1.0;

  Ref<Text> text;

  void VisitRefs(RefVisitor& v) override { v(text); }

  void Awake() override;
  void OnDisable() override;

  void SetText(const std::string& txt);
  void SetColor(Color clr);
  void SetScale(float sc);

 private:
  DelayedCallHandle despawn_;
};
