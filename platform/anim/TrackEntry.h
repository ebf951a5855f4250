#pragma once
// One animation playing (or queued) on a track of an animation state.
#include <memory>
#include <string>

class Animation;

class TrackEntry {
 public:
  const Animation* animation() const { return animation_; }
  const std::string& animationName() const;
  int trackIndex() const { return trackIndex_; }
  bool loop = false;
  // Speed of this entry on top of the state's and the skeleton's time scale.
  float timeScale = 1;
  // How strongly this entry poses the skeleton (tracks above 0 lay over the ones below).
  float alpha = 1;
  // Seconds over which this entry takes over from the one it replaced.
  float mixDuration = 0;

  // Seconds played since the entry started (counts on past the end; loops keep counting).
  float trackTime() const { return trackTime_; }
  // Where in the animation the entry is: wrapped for loops, held at the end otherwise.
  float animationTime() const;
  float duration() const;
  // Seconds before a queued entry starts (0 once it runs).
  float delay() const { return delay_; }
  float mixTime() const { return mixTime_; }
  const TrackEntry* mixingFrom() const { return mixingFrom_.get(); }
  // A one-shot entry that has played to its end (it then holds its last pose).
  bool isComplete() const;

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  int trackIndex_ = 0;
  float trackTime_ = 0;
  float delay_ = 0;     // before the entry starts when it waits on an empty track
  float startAt_ = 0;   // for a queued entry: the previous entry's track time at which it starts
  float mixTime_ = 0;
  bool eventsStarted_ = false;  // events at time 0 fire once, on the entry's first step
  float eventCursor_ = 0;       // track time up to which events and completions were handled
  bool disposed_ = false;       // replaced or cleared by a caller: nothing more is reported
  std::shared_ptr<TrackEntry> mixingFrom_;
  std::shared_ptr<TrackEntry> next_;
};
