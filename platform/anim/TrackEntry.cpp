/*
 * Derives an entry's position and completion from its track time and its animation's length, so
 * animation_ must be set before any of these calls.
 */
#include "platform/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animation.h"

const std::string& TrackEntry::animationName() const { return animation_->name(); }

float TrackEntry::duration() const { return animation_->duration(); }

float TrackEntry::animationTime() const {
  const float d = animation_->duration();
  // With a duration of 2 and a track time of 5, a loop is at 1 and a one-shot is held at 2. A zero
  // duration skips fmod, which would give NaN.
  if (loop && d > 0) return std::fmod(trackTime_, d);
  return std::min(trackTime_, d);
}

bool TrackEntry::isComplete() const { return !loop && trackTime_ >= animation_->duration(); }
