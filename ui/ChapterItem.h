#pragma once
// One card of the chapter carousel. Its object is named after its chapter (0-based), which
// it takes as `Chapter` when it starts; a tap opens that chapter's checkpoint map.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class CanvasGroup;
class GameObject;
class RectTransform;
class UIButton;

class ChapterItem : public Component {
 public:
  Ref<UIButton> Btn;
  Ref<RectTransform> Transform;
  Ref<CanvasGroup> CG;
  // The chapter has content (a scene value): it shows the stars that unlock it and its
  // ladder badge.
  bool Enable = false;
  int Chapter = 0;
  // The card's lock, shown while the player has not reached its chapter.
  Ref<GameObject> Lock;

  void OnBtnClick();
  // The lock as the player's progress has it.
  void ShowLock(int reachedChapter);

  void VisitRefs(RefVisitor& v) override {
    v(Btn);
    v(Transform);
    v(CG);
    v(Lock);
  }

 protected:
  void Start() override;
};
