/*
 * Each enable starts a coroutine that waits, then hands its own object to the pool.
 */
#include "tools/AutoDeActiveAfterDelay.h"

#include "tools/SmartPool.h"

void AutoDeActiveAfterDelay::OnEnable() { StartRoutine(IDespawn()); }

Routine AutoDeActiveAfterDelay::IDespawn() {
  co_await WaitSeconds(delay);
  SmartPool::Instance()->Despawn(gameObject());
}
