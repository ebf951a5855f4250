#pragma once
// On an effect template: each time the object is activated (when PlayOnAwake is set) it
// plays `animationName` and goes back to the pool after `delay` seconds, or, with a delay of
// 0, after the length of the state it plays, which is then kept for later activations.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;

class AutoDespawnAfterFinishAnimation : public Component {
 public:
  float delay = 0;
  std::string animationName;
  bool PlayOnAwake = true;
  Ref<::Animator> Animator;

  void Awake() override;
  void OnEnable() override;

 private:
  Routine IPlayAndDespawn();
};
