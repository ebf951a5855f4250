#pragma once
// Opacity and input for a whole subtree. Values multiply (alpha) or combine (the flags) with
// the groups above unless ignoreParentGroups is set.
//   blocksRaycasts false: the subtree is transparent to the pointer (what lies below is hit)
//   interactable false:   the subtree still catches the pointer but its elements get no events
#include "platform/core/Component.h"

class Transform;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined values at an object, from every group on it and above it.
  static float EffectiveAlpha(const Transform* at);
  static bool EffectiveInteractable(const Transform* at);
  static bool EffectiveBlocksRaycasts(const Transform* at);

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
