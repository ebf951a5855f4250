/*
 * Plays animations on numbered tracks, each with a current entry, a queue behind it and a chain of
 * older entries being mixed out. Update advances the clocks, starts queued entries and gathers due
 * events and completions, then calls the listeners once all tracks have moved. Apply changes no
 * playback state; it poses a skeleton from the entries as the last Update left them. Setting or
 * clearing a track marks the replaced entries disposed, which silences reports of theirs that are
 * still waiting.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/sys/Log.h"

namespace {
// A huge step over a very short loop reports at most this many passes (the latest ones).
constexpr long kMaxPassesPerStep = 256;
// Queued entries that may start within one step.
constexpr int kMaxSwitchesPerStep = 64;
// Long-running loops move their clock back by whole passes so float time stays precise.
constexpr float kRebasePasses = 64;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation* animation, bool loop) const {
  auto e = std::make_shared<TrackEntry>();
  e->animation_ = animation;
  e->trackIndex_ = track;
  e->loop = loop;
  return e;
}

// Marks the entry and everything queued after it. A disposed entry can still be posed as the
// outgoing side of a mix; it just reports nothing more.
void AnimationState::Dispose(const std::shared_ptr<TrackEntry>& entry) {
  for (TrackEntry* e = entry.get(); e != nullptr; e = e->next_.get()) e->disposed_ = true;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
  const Animation* a = data_->FindAnimation(animationName);
  if (a == nullptr) {
    Log::Error(Log::Line("Skeleton ", data_->name, ": no animation '", animationName, "'"));
    return nullptr;
  }
  return SetAnimation(track, a, loop);
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
  if (animation == nullptr || track < 0) return nullptr;
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
  std::shared_ptr<TrackEntry> current = tracks_[track];
  std::shared_ptr<TrackEntry> entry = NewEntry(track, animation, loop);
  if (current) {
    Dispose(current);
    // The replaced entry may live on as a mix source, so its queue is cut off here.
    current->next_.reset();
    // An entry still waiting out its delay has not posed anything, so there is nothing to mix
    // from.
    if (current->delay_ <= 0) {
      entry->mixDuration = data_->MixTime(current->animation_, animation);
      if (entry->mixDuration > 0) {
        // Mix from what is on screen now; older mixes are cut off to keep the chain short.
        if (current->mixingFrom_) current->mixingFrom_->mixingFrom_.reset();
        // If A is mixing into B and B into C, setting D leaves the chain D, C, B; A is gone.
        entry->mixingFrom_ = current;
      }
    }
  }
  tracks_[track] = entry;
  return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
  const Animation* a = data_->FindAnimation(animationName);
  if (a == nullptr) {
    Log::Error(Log::Line("Skeleton ", data_->name, ": no animation '", animationName, "'"));
    return nullptr;
  }
  return AddAnimation(track, a, loop, delay);
}

TrackEntry* AnimationState::AddAnimation(int track, const Animation* animation, bool loop, float delay) {
  if (animation == nullptr || track < 0) return nullptr;
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
  std::shared_ptr<TrackEntry> entry = NewEntry(track, animation, loop);
  TrackEntry* last = tracks_[track].get();
  if (last == nullptr) {
    // With no entry ahead to measure against, the delay becomes a plain wait, and a negative one
    // counts as none.
    entry->delay_ = std::max(delay, 0.0f);
    tracks_[track] = entry;
    return entry.get();
  }
  while (last->next_) last = last->next_.get();
  // The start is a point on the previous entry's clock. After a 2 second animation, a delay of
  // -0.5 starts at 1.5, 0 starts at 2, and 3 starts at 3.
  entry->startAt_ = delay <= 0 ? std::max(0.0f, last->duration() + delay) : delay;
  entry->mixDuration = data_->MixTime(last->animation_, animation);
  last->next_ = entry;
  return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].get();
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
  tracks_.clear();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
  for (TrackEntry* e = tracks_[track].get(); e != nullptr; e = e->mixingFrom_.get()) {
    e->disposed_ = true;
    if (e->next_) Dispose(e->next_);
  }
  tracks_[track].reset();
}

void AnimationState::Update(float deltaSeconds) {
  // Negative steps count as zero before the time scale is applied.
  const float dt = std::max(0.0f, deltaSeconds) * timeScale;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    // This copy of the pointer keeps the entry alive when its place in tracks_ is taken below.
    std::shared_ptr<TrackEntry> entry = tracks_[i];
    if (!entry) continue;
    float delta = dt * entry->timeScale;
    if (entry->delay_ > 0) {
      entry->delay_ -= delta;
      if (entry->delay_ > 0) continue;
      // Time left over from the delay goes into playback: a delay of 0.2 and a step of 0.5 start
      // the entry at 0.3.
      delta = -entry->delay_;
      entry->delay_ = 0;
    }
    entry->trackTime_ += delta;
    // Outgoing entries keep playing at their own time scale, not at that of the entry replacing
    // them.
    for (TrackEntry* from = entry->mixingFrom_.get(); from != nullptr; from = from->mixingFrom_.get())
      from->trackTime_ += dt * from->timeScale;
    if (entry->mixingFrom_) {
      // Dropped one step after the mix time is reached, so one pose is made at the full mix.
      if (entry->mixTime_ >= entry->mixDuration) {
        entry->mixingFrom_.reset();
      } else {
        entry->mixTime_ += delta;
      }
    }
    for (int guard = 0; entry->next_ && entry->trackTime_ >= entry->next_->startAt_ && guard < kMaxSwitchesPerStep;
         ++guard) {
      std::shared_ptr<TrackEntry> next = entry->next_;
      // Reports stop at the switch point even though the clock has already run past it, so events
      // beyond startAt_ do not fire.
      CollectReports(entry, next->startAt_);
      // The next entry starts with the excess: a clock at 2.1 and a start at 2 put it at 0.1, with
      // its mix equally advanced.
      const float overflow = entry->trackTime_ - next->startAt_;
      entry->next_.reset();
      if (next->mixDuration > 0) {
        // The outgoing entry drops its own older mix here, so a queued switch leaves only two
        // entries in the chain.
        entry->mixingFrom_.reset();
        next->mixingFrom_ = entry;
        next->mixTime_ = overflow;
      }
      next->trackTime_ = overflow;
      tracks_[i] = next;
      entry = next;
    }
    CollectReports(entry, entry->trackTime_);
    // Keep a long-running loop's clock small; nothing queued is measured against it then.
    const float d = entry->duration();
    if (entry->loop && d > 0 && !entry->next_ && entry->trackTime_ > kRebasePasses * d && entry->eventsStarted_) {
      // Clock and cursor move by the same whole number of passes, so the pose and the next event
      // range stay in step. With a duration of 0.5, a cursor at 32.25 gives a shift of 32 and
      // becomes 0.25.
      const float shift = std::floor(entry->eventCursor_ / d) * d;
      entry->trackTime_ -= shift;
      entry->eventCursor_ -= shift;
    }
  }
  // Listeners run only after the loop over the tracks, so they can set or clear animations without
  // disturbing it.
  Deliver();
}

// Gathers what falls between the entry's event cursor and `to`, then moves the cursor there so the
// same stretch is not reported twice.
void AnimationState::CollectReports(const std::shared_ptr<TrackEntry>& entry, float to) {
  if (entry->disposed_) return;
  const bool first = !entry->eventsStarted_;
  const float from = entry->eventCursor_;
  if (!first && to <= from) return;
  entry->eventsStarted_ = true;
  entry->eventCursor_ = to;

  // The range excludes its start and includes its end, so an event exactly at the cursor fires
  // once. The first call also includes time 0, which would otherwise be missed.
  auto inRange = [&](float t) { return first ? (t >= 0 && t <= to) : (t > from && t <= to); };
  struct Due {
    float time;
    const EventKey* event;
  };
  std::vector<Due> due;
  const Animation& a = *entry->animation_;
  const float d = a.duration();
  if (!entry->loop || d <= 0) {
    for (const EventKey& e : a.events)
      if (inRange(e.time)) due.push_back({e.time, &e});
    // A null event stands for completion. A loop without duration completes only on its first
    // call, as it has no passes to count.
    if (inRange(d) && (!entry->loop || first)) due.push_back({d, nullptr});
  } else {
    // With a duration of 1, a step from 0.9 to 2.1 covers passes 0 to 2. An event at 0.95 is due
    // at 0.95 and 1.95, and completions fall at 1 and 2.
    long kFirst = first ? 0 : static_cast<long>(std::floor(from / d));
    const long kLast = static_cast<long>(std::floor(to / d));
    if (kLast - kFirst > kMaxPassesPerStep) kFirst = kLast - kMaxPassesPerStep;
    for (long k = kFirst; k <= kLast; ++k) {
      const float base = static_cast<float>(k) * d;
      for (const EventKey& e : a.events)
        if (inRange(base + e.time)) due.push_back({base + e.time, &e});
      if (inRange(base + d)) due.push_back({base + d, nullptr});
    }
  }
  // On equal times the order of insertion holds: an event at the very end comes before the
  // completion, and an event at time 0 of the next pass comes after it.
  std::stable_sort(due.begin(), due.end(), [](const Due& x, const Due& y) { return x.time < y.time; });
  for (const Due& r : due) reports_.push_back({entry, r.event});
}

void AnimationState::Deliver() {
  if (delivering_) return;  // a listener's own Update: the outer loop delivers its reports
  delivering_ = true;
  // The size is read again on each turn and the report is copied, because a listener that calls
  // Update can append to reports_ and move its storage.
  for (size_t i = 0; i < reports_.size(); ++i) {
    const Report r = reports_[i];
    if (r.entry->disposed_) continue;
    if (r.event != nullptr) {
      Event ev;
      ev.data = r.event->data;
      ev.time = r.event->time;
      ev.intValue = r.event->intValue;
      ev.floatValue = r.event->floatValue;
      ev.stringValue = r.event->stringValue;
      // Iterating over a copy lets listeners add or remove listeners; the change takes effect from
      // the next report.
      const auto listeners = eventListeners_;
      for (const auto& [id, fn] : listeners) {
        // Checked before each call, since the previous listener may have replaced or cleared this
        // animation.
        if (r.entry->disposed_) break;
        fn(*r.entry, ev);
      }
    } else {
      const auto listeners = completeListeners_;
      for (const auto& [id, fn] : listeners) {
        if (r.entry->disposed_) break;
        fn(*r.entry);
      }
    }
  }
  reports_.clear();
  delivering_ = false;
}

// Tracks are applied in index order, so higher ones blend over lower ones. The result is false
// when no track holds a started entry.
bool AnimationState::Apply(Skeleton& skeleton) const {
  bool any = false;
  for (const auto& entry : tracks_) {
    if (!entry || entry->delay_ > 0) continue;
    any = true;
    ApplyEntry(*entry, skeleton, entry->alpha);
  }
  return any;
}

void AnimationState::ApplyEntry(const TrackEntry& entry, Skeleton& skeleton, float alpha) const {
  if (entry.mixingFrom_ && entry.mixDuration > 0) {
    const float mix = std::clamp(entry.mixTime_ / entry.mixDuration, 0.0f, 1.0f);
    // The outgoing side is posed first, recursively from the oldest, and the incoming one is
    // blended over it. At 0.1 of a 0.2 second mix the incoming animation has half its weight.
    ApplyEntry(*entry.mixingFrom_, skeleton, alpha);
    entry.animation_->Apply(skeleton, entry.animationTime(), alpha * mix);
    // On the base track, what only the old animation moved goes back to the set-up pose.
    if (entry.trackIndex_ == 0) entry.mixingFrom_->animation_->FadeUnkeyedToSetup(skeleton, entry.animation_, alpha * mix);
    return;
  }
  entry.animation_->Apply(skeleton, entry.animationTime(), alpha);
}

// Both kinds of listener draw ids from one counter, so an id is unique across the two lists and
// RemoveListener can search both.
int AnimationState::AddCompleteListener(CompleteListener listener) {
  const int id = nextListenerId_++;
  completeListeners_.emplace_back(id, std::move(listener));
  return id;
}

int AnimationState::AddEventListener(EventListener listener) {
  const int id = nextListenerId_++;
  eventListeners_.emplace_back(id, std::move(listener));
  return id;
}

int AnimationState::AddEventListener(const std::string& eventName, EventListener listener) {
  // The name filter is wrapped around the listener, so the returned id removes both together.
  return AddEventListener([eventName, fn = std::move(listener)](TrackEntry& entry, const Event& ev) {
    if (ev.name() == eventName) fn(entry, ev);
  });
}

void AnimationState::RemoveListener(int id) {
  std::erase_if(completeListeners_, [id](const auto& p) { return p.first == id; });
  std::erase_if(eventListeners_, [id](const auto& p) { return p.first == id; });
}
