#include "platform/audio/AudioChannel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/sys/Log.h"

AudioChannel::AudioChannel(int mixerChannel) : mixerChannel_(mixerChannel) {
  if (mixerChannel < 0 || mixerChannel >= AudioSystem::kMixerChannelCount) {
    Log::Error(Log::Line("Audio: mixer channel ", mixerChannel, " does not exist; this channel stays silent"));
    mixerChannel_ = -1;
  }
}

AudioChannel::~AudioChannel() { Stop(); }

void AudioChannel::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioChannel::Play() {
  Stop();
  if (clip_ == nullptr || clip_->frames() == 0) {
    // Nothing to play; the mixer channel still drops whatever it was playing.
    AudioSystem::StartOnMixer(mixerChannel_, nullptr, false, EffectiveVolume());
    return;
  }
  started_ = true;
  looping_ = loop_;
  endsAt_ = AudioSystem::Now() + clip_->length();
  playback_ = AudioSystem::StartOnMixer(mixerChannel_, clip_.get(), looping_, EffectiveVolume());
}

void AudioChannel::Stop() {
  if (playback_ != 0) AudioSystem::HaltOnMixer(mixerChannel_, playback_);
  playback_ = 0;
  started_ = false;
}

// A nanosecond of rounding in the clock's sum of frame steps counts as the end, so a clip
// of n frames' length is done after exactly n frames.
bool AudioChannel::IsPlaying() const {
  return started_ && (looping_ || AudioSystem::Now() < endsAt_ - kEndTolerance);
}

void AudioChannel::SetMute(bool mute) {
  mute_ = mute;
  if (playback_ != 0) AudioSystem::SetMixerVolume(mixerChannel_, playback_, EffectiveVolume());
}

void AudioChannel::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  if (playback_ != 0) AudioSystem::SetMixerVolume(mixerChannel_, playback_, EffectiveVolume());
}
