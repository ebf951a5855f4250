/*
 * Plays a controller's states: Enter makes a state current, finds the objects its tracks move and
 * applies the first pose; Step then takes at most one transition, advances the time, fires the
 * events passed and samples the tracks again. The current state is a raw pointer into the
 * controller, which the animator keeps alive by holding it. Callbacks may play another state or
 * destroy the animator, so Step checks for both after they run.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/sys/Log.h"
#include "platform/ui/AnimatorSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {
const std::string kNoState;

void ApplyTrack(const ClipTrack& track, GameObject& target, const float v[4]) {
  Transform* t = target.transform();
  switch (track.property) {
    case AnimProperty::Position:
      if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->SetAnchoredPosition({v[0], v[1]});
      else t->SetLocalPosition({v[0], v[1]});
      return;
    case AnimProperty::Scale:
      t->SetLocalScale({v[0], v[1]});
      return;
    case AnimProperty::Rotation:
      t->SetLocalRotation(v[0]);
      return;
    case AnimProperty::Size:
      if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->SetSizeDelta({v[0], v[1]});
      return;
    case AnimProperty::Alpha:
      if (auto* g = target.GetComponent<CanvasGroup>()) g->alpha = v[0];
      else if (auto* gr = target.GetComponent<Graphic>()) gr->color.a = v[0];
      return;
    case AnimProperty::Color:
      if (auto* gr = target.GetComponent<Graphic>()) gr->color = Color{v[0], v[1], v[2], v[3]};
      return;
    case AnimProperty::Fill:
      if (auto* im = target.GetComponent<Image>()) im->SetFillAmount(v[0]);
      return;
    case AnimProperty::Active: {
      // Interpolated values count as on from 0.5. SetActive is called on a change only, as
      // sampling repeats every step.
      const bool on = v[0] >= 0.5f;
      if (target.activeSelf() != on) target.SetActive(on);
      return;
    }
  }
}
}  // namespace

// Playback state, pending triggers and the onEvent and onStateComplete callbacks are not copied.
// The bindings must not be: they point at the original's objects. The copy starts at the entry
// state when it is enabled.
Animator::Animator(const Animator& other)
    : Component(other),
      updateMode(other.updateMode),
      speed(other.speed),
      controller_(other.controller_),
      handlers_(other.handlers_) {}

// state_ points into the old controller's states, so it is cleared along with it. On an inactive
// object nothing is entered here; OnEnable does it later.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  state_ = nullptr;
  triggers_.clear();
  if (controller_ && isActiveAndEnabled()) Enter(controller_->Find(controller_->entry), 0);
}

void Animator::OnEnable() {
  UiSystem::Install();
  AnimatorSystem::Add(this);
  triggers_.clear();
  if (controller_) Enter(controller_->Find(controller_->entry), 0);
}

void Animator::OnDisable() { AnimatorSystem::Remove(this); }

bool Animator::HasState(const std::string& state) const { return controller_ && controller_->Find(state) != nullptr; }

bool Animator::Play(const std::string& state, float normalizedTime) {
  const AnimatorState* s = controller_ ? controller_->Find(state) : nullptr;
  if (s == nullptr) {
    Log::Warning("Animator " + gameObject()->transform()->Path() + ": no state '" + state + "'");
    return false;
  }
  const float len = s->clip ? s->clip->Length() : 0;
  Enter(s, std::clamp(normalizedTime, 0.0f, 1.0f) * len);
  return true;
}

void Animator::SetTrigger(const std::string& trigger) {
  if (!IsTriggerSet(trigger)) triggers_.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), trigger), triggers_.end());
}

bool Animator::IsTriggerSet(const std::string& trigger) const {
  return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

const std::string& Animator::currentStateName() const { return state_ != nullptr ? state_->name : kNoState; }

// Both speeds count: a 3 second clip at state speed 1.5 and animator speed 2 lasts 1 second. A
// speed of 0 gives 0 instead of a division by zero.
float Animator::currentStateLength() const {
  if (state_ == nullptr || !state_->clip) return 0;
  const float s = std::fabs(state_->speed * speed);
  return s > 0 ? state_->clip->Length() / s : 0;
}

float Animator::currentNormalizedTime() const {
  const float len = state_ != nullptr && state_->clip ? state_->clip->Length() : 0;
  return len > 0 ? time_ / len : 1.0f;
}

bool Animator::isCurrentStateFinished() const {
  if (state_ == nullptr) return true;
  if (state_->loop) return false;
  const float len = state_->clip ? state_->clip->Length() : 0;
  return time_ >= len;
}

void Animator::SetEventHandler(const std::string& eventName, std::function<void()> handler) {
  if (handler) handlers_[eventName] = std::move(handler);
  else handlers_.erase(eventName);
}

float Animator::StepDelta() const {
  return updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

void Animator::Enter(const AnimatorState* state, float time) {
  state_ = state;
  time_ = time;
  fresh_ = true;
  completed_ = false;
  // Bind comes before Sample, which pairs tracks with bindings by index. Sampling here shows the
  // first pose at once instead of on the next step.
  Bind();
  Sample();
}

void Animator::Bind() {
  bindings_.clear();
  if (state_ == nullptr || !state_->clip) return;
  for (const ClipTrack& t : state_->clip->tracks) {
    Transform* target = t.path.empty() ? transform() : transform()->Find(t.path);
    // A missing target still gets an entry, to keep the indexes of bindings_ and tracks in step.
    bindings_.emplace_back(target != nullptr ? target->gameObject() : nullptr);
  }
}

void Animator::Sample() {
  if (state_ == nullptr || !state_->clip) return;
  const auto& tracks = state_->clip->tracks;
  float v[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < tracks.size() && i < bindings_.size(); ++i) {
    GameObject* go = bindings_[i].Get();
    if (go == nullptr || tracks[i].keys.empty()) continue;
    tracks[i].Sample(time_, v);
    ApplyTrack(tracks[i], *go, v);
  }
}

bool Animator::FireEvents(float from, float to) {
  if (state_ == nullptr || !state_->clip) return true;
  const std::shared_ptr<const AnimationClip> clip = state_->clip;  // handlers may switch states
  const AnimatorState* state = state_;
  const Ref<Animator> self(this);
  for (const ClipEvent& e : clip->events) {
    // The range is open at its start, so an event at 0.2 fires in the step from 0.1 to 0.2 and not
    // again in the one from 0.2 to 0.3. A start of -1 takes in events at time 0.
    if (!(e.time > from && e.time <= to)) continue;
    if (onEvent) onEvent(e.name);
    if (!self || state_ != state) return false;
    if (auto it = handlers_.find(e.name); it != handlers_.end()) {
      // Copied because the handler may replace or erase its own entry while it runs.
      const std::function<void()> fn = it->second;
      fn();
    }
    if (!self || state_ != state) return false;
  }
  return true;
}

void Animator::Step(float seconds) {
  if (!controller_ || state_ == nullptr) return;
  const Ref<Animator> self(this);
  // Triggers first: a transition from the current state or from any state.
  for (const AnimatorTransition& tr : controller_->transitions) {
    if (tr.from != "*" && tr.from != state_->name) continue;
    if (!IsTriggerSet(tr.trigger)) continue;
    const AnimatorState* to = controller_->Find(tr.to);
    if (to == nullptr) continue;
    // The trigger is used up by the first transition that matches, in list order; other set
    // triggers wait for later steps.
    ResetTrigger(tr.trigger);
    Enter(to, 0);
    break;
  }

  const float len = state_->clip ? state_->clip->Length() : 0;
  const float from = fresh_ ? -1.0f : time_;
  fresh_ = false;
  const float advance = std::max(0.0f, seconds * speed * state_->speed);
  float to = time_ + advance;

  if (state_->loop && len > 0) {
    float start = from;
    // With a length of 1, time 0.9 and an advance of 0.3, events in (0.9, 1] fire, then those in
    // (-1, 0.2], and the time ends at 0.2. When a handler switches the state, the return leaves
    // time_ as Enter set it.
    while (to > len) {
      if (!FireEvents(start, len) || !self) return;
      to -= len;
      start = -1.0f;
    }
    time_ = to;
    if (!FireEvents(start, to) || !self) return;
    Sample();
    return;
  }
  // The time stops at the length, so the last sample is the final pose and later steps cover an
  // empty range of events.
  time_ = std::min(to, len);
  if (!FireEvents(from, time_) || !self) return;
  Sample();
  if (time_ < len || completed_) return;
  completed_ = true;
  const AnimatorState* ended = state_;
  if (onStateComplete) {
    // The name is copied because the handler may release the controller that owns the state.
    const std::string name = ended->name;
    onStateComplete(name);
    // The handler may have played another state, or ended the animator.
    if (!self || state_ != ended) return;
  }
  if (!ended->next.empty()) {
    // Time left over past the end is dropped: the next state starts at 0.
    if (const AnimatorState* next = controller_->Find(ended->next)) Enter(next, 0);
  }
}
