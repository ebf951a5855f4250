#pragma once
// One playing voice of the game: an effect channel or the music channel, each bound to its
// own mixer channel (0..5 effects, AudioSystem::kMusicChannel for music), like an audio
// source in a scene. Busy while its clip lasts on the audio clock (looping: until stopped),
// so "the first channel not playing" is the same in every run. A muted channel keeps
// playing silently.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

class AudioChannel {
 public:
  explicit AudioChannel(int mixerChannel);
  ~AudioChannel();
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  // A new clip stops what the channel was playing; null leaves it with nothing to play.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }

  // Plays the clip from its start (restarting it when it was playing). Without a clip, or
  // with an empty one, nothing plays and the channel stays free.
  void Play();
  void Stop();
  bool IsPlaying() const;

  // Read when Play starts.
  void SetLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  void SetMute(bool mute);
  bool mute() const { return mute_; }
  void SetVolume(float volume);  // 0..1
  float volume() const { return volume_; }
  // What the listener hears of this channel: 0 while muted.
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

  int mixerChannel() const { return mixerChannel_; }

  static constexpr double kEndTolerance = 1e-9;  // seconds

 private:
  int mixerChannel_;
  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1.0f;

  bool started_ = false;
  bool looping_ = false;  // the loop flag the current playback started with
  double endsAt_ = 0;     // audio clock
  uint64_t playback_ = 0;
};
