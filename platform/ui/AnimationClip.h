#pragma once
// An animation of an object and its children: tracks of keyed properties and named events.
// Clips are data, read from layouts and the shared clip files under assets/anim/.
#include <string>
#include <vector>

#include "platform/ui/ClipTrack.h"

struct ClipEvent {
  float time = 0;
  std::string name;
};

class AnimationClip {
 public:
  std::string name;
  // Seconds; at least the time of the last key.
  float length = 0;
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;  // in time order

  float Length() const {
    float l = length;
    for (const ClipTrack& t : tracks) l = t.lastTime() > l ? t.lastTime() : l;
    return l;
  }
};
