/*
 * Keeps one process-wide list of skeletons and one of bone followers, and walks both from a single
 * system hooked into the Animation phase. Adding an entry first prunes dead ones and hooks Step in
 * if nothing is left. Step then advances the skeletons before the followers, because followers
 * read the bones' world transforms and would otherwise trail a frame behind.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "platform/anim/IBoneFollower.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace {
struct Followed {
  // Tells whether the object still exists; the raw follower pointer beside it can't, so check this
  // before calling through it.
  Ref<Component> component;
  IBoneFollower* follower;
};

struct Lists {
  std::vector<Ref<SkeletonComponent>> skeletons;
  std::vector<Followed> followers;
};

// Built on first use, so registration doesn't depend on the order in which static objects are
// constructed.
Lists& L() {
  static Lists l;
  return l;
}

// The engine drops its systems on shutdown; entries left from a previous run read null,
// so an empty list (after pruning) means the system must be added again.
void EnsureRegistered() {
  Lists& l = L();
  std::erase_if(l.skeletons, [](const Ref<SkeletonComponent>& r) { return !r; });
  std::erase_if(l.followers, [](const Followed& f) { return !f.component; });
  // Has to run before the caller appends its entry: with that entry in place the lists would never
  // look empty and Step would not be hooked in.
  if (l.skeletons.empty() && l.followers.empty())
    Engine::AddSystem(FramePhase::Animation, "anim.skeletons", [] { AnimationSystem::Step(); }, 0);
}
}  // namespace

void AnimationSystem::AddSkeleton(SkeletonComponent* skeleton) {
  EnsureRegistered();
  // A second registration of the same skeleton is ignored, so it can't be stepped twice in a
  // frame.
  for (const auto& r : L().skeletons)
    if (r.Get() == skeleton) return;
  L().skeletons.emplace_back(skeleton);
}

void AnimationSystem::RemoveSkeleton(SkeletonComponent* skeleton) {
  std::erase_if(L().skeletons, [skeleton](const Ref<SkeletonComponent>& r) { return !r || r.Get() == skeleton; });
}

void AnimationSystem::AddFollower(Component* component, IBoneFollower* follower) {
  EnsureRegistered();
  for (const auto& f : L().followers)
    if (f.component.Get() == component) return;
  L().followers.push_back({Ref<Component>(component), follower});
}

void AnimationSystem::RemoveFollower(Component* component) {
  std::erase_if(L().followers, [component](const Followed& f) { return !f.component || f.component.Get() == component; });
}

void AnimationSystem::Step() {
  // Copies: listeners may enable, disable, create or destroy skeletons and followers.
  const std::vector<Ref<SkeletonComponent>> skeletons = L().skeletons;
  for (const auto& r : skeletons) {
    SkeletonComponent* s = r.Get();
    // The copy may still hold a skeleton that an earlier one's listener has disabled or destroyed,
    // so each is tested just before its turn.
    if (s == nullptr || s->isPendingDestroy() || !s->isActiveAndEnabled()) continue;
    s->Step(s->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
  // Copied only after the skeletons have stepped, so a follower added by a listener is already
  // placed this frame, while a skeleton added then waits for the next Step.
  const std::vector<Followed> followers = L().followers;
  for (const Followed& f : followers) {
    Component* c = f.component.Get();
    if (c == nullptr || c->isPendingDestroy() || !c->isActiveAndEnabled()) continue;
    f.follower->FollowBones();
  }
}
