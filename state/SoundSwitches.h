#pragma once
// Muting of the music channel and the effect channels. Implemented by the sound controller.

class SoundSwitches {
 public:
  virtual ~SoundSwitches() = default;
  virtual void MuteBGM(bool mute) = 0;
  virtual void MuteSound(bool mute) = 0;
};
