#pragma once
// The aim's preview: a row of dots along the ballistic arc a shot would take, and the scale
// from the drag's aim vector to the launch velocity.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Vec2.h"

class SpriteRenderer;

class Trajectory : public Component {
 public:
  Ref<GameObject> DotContainer;
  std::vector<Ref<GameObject>> Dots;  // at least ten
  std::vector<Ref<SpriteRenderer>> DotsSR;
  float shootingPowerX = 10.f;
  float shootingPowerY = 10.f;
  float dotSeparation = 3.f;  // physics steps between dots
  float dotShift = 2.f;       // physics steps before the first dot

  void Awake() override;
  void VisitRefs(RefVisitor& v) override {
    v(DotContainer);
    v(Dots);
    v(DotsSR);
  }

  // Places the first `dots` dots on the arc from this object's position and returns the
  // launch velocity (the force scaled by the shooting power).
  Vec2 Draw(Vec2 force, int dots);
  void ResetColor();
  void SetDotColor(int index, bool charged);
  void Show(bool shown);

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
