#pragma once
// A request to play a sound, by the sound's name.
#include <string>
#include <utility>

struct QBSfxEvent {
  std::string ClipToPlay;
  explicit QBSfxEvent(std::string clip) : ClipToPlay(std::move(clip)) {}
};
