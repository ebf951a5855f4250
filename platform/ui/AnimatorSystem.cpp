/*
 * Keeps a list of enabled animators and steps them in each Update, by the scaled or unscaled time
 * each one chooses.
 */
#include "platform/ui/AnimatorSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Animator.h"

namespace {
std::vector<Ref<Animator>>& Live() {
  static std::vector<Ref<Animator>> live;
  return live;
}
}  // namespace

void AnimatorSystem::Add(Animator* animator) {
  auto& live = Live();
  for (const Ref<Animator>& a : live)
    if (a.Get() == animator) return;
  live.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
  auto& live = Live();
  live.erase(std::remove_if(live.begin(), live.end(), [&](const Ref<Animator>& a) { return !a || a.Get() == animator; }),
             live.end());
}

void AnimatorSystem::Update() {
  // A copy: stepping may activate or deactivate animators.
  static std::vector<Ref<Animator>> due;
  // Static, so its storage is reused between frames. Animators added during the pass wait for the
  // next one.
  due = Live();
  for (const Ref<Animator>& r : due) {
    Animator* a = r.Get();
    // Checked again here because an earlier step may have disabled or destroyed it.
    if (a == nullptr || !a->isActiveAndEnabled()) continue;
    a->Step(a->StepDelta());
  }
  auto& live = Live();
  live.erase(std::remove_if(live.begin(), live.end(), [](const Ref<Animator>& a) { return !a; }), live.end());
}
