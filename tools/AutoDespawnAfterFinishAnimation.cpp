#include "tools/AutoDespawnAfterFinishAnimation.h"

#include "platform/ui/Animator.h"
#include "tools/SmartPool.h"

void AutoDespawnAfterFinishAnimation::Awake() {
  // The first state machine in the object or its children, as found when created.
  Animator = GetComponentInChildren<::Animator>(true);
}

void AutoDespawnAfterFinishAnimation::OnEnable() {
  if (PlayOnAwake) StartRoutine(IPlayAndDespawn());
}

Routine AutoDespawnAfterFinishAnimation::IPlayAndDespawn() {
  if (::Animator* animator = Animator.Get()) {
    animator->Play(animationName);
    // The state's length is known right after the play request.
    if (delay == 0) delay = animator->currentStateLength();
  }
  co_await WaitSeconds(delay);
  SmartPool::Instance()->Despawn(gameObject());
}
