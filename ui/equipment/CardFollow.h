#pragma once
// Keeps a card on a moving point of an animation (the ceremony's "bone"): its world position
// and scale, each frame after the animators ran, while enabled.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Transform.h"

class CardFollow : public Component {
 public:
  Ref<Transform> target;

  void VisitRefs(RefVisitor& v) override { v(target); }

 protected:
  void LateUpdate() override {
    const Transform* bone = target.Get();
    if (bone == nullptr) return;
    transform()->SetPosition(bone->position());
    transform()->SetLocalScale(bone->localScale());
  }
};
