/*
 * Folds the enabled canvas groups from an object up to the root into one value: a shared upward
 * walk serves the three queries, multiplying alpha and combining the flags with "and".
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace {
template <class Fn>
void ForGroupsUp(const Transform* at, Fn fn) {
  for (const Transform* t = at; t != nullptr; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      fn(*g);
      // Takes effect only after this object's other groups are applied. Alpha 0.5 under a parent's
      // 0.8 gives 0.4, or 0.5 when this group ignores its parents.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform* at) {
  float a = 1;
  ForGroupsUp(at, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const Transform* at) {
  bool ok = true;
  ForGroupsUp(at, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Transform* at) {
  bool ok = true;
  ForGroupsUp(at, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}
