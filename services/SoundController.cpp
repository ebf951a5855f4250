/*
 * Looks clips up by name and plays them on the channels it owns. The names are taken from the
 * audio system at construction, and both play methods go through GetAudioClipByName, so an
 * unlisted name reaches its channel as a null clip. Effects look for an idle channel, while new
 * music takes over the one music channel at once.
 */
#include "services/SoundController.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"

SoundController::SoundController() : AudioClips(AudioSystem::ClipNames()), BGM(AudioSystem::kMusicChannel) {}

void SoundController::Start() { PlayBGM("bgMenu", true); }

std::array<AudioChannel*, 6> SoundController::EffectChannels() {
  return {&Sound, &Sound2, &Sound3, &Sound4, &Sound5, &Sound6};
}

void SoundController::PlaySound(const std::string& name) {
  for (AudioChannel* channel : EffectChannels()) {
    if (channel->IsPlaying()) continue;
    channel->SetClip(GetAudioClipByName(name));
    channel->SetLoop(false);
    channel->Play();
    return;
  }
  // Every channel is busy: this sound is dropped.
}

void SoundController::PlayBGM(const std::string& name, bool loop) {
  BGM.SetClip(GetAudioClipByName(name));
  BGM.SetLoop(loop);
  BGM.Play();
}

void SoundController::MuteSound(bool mute) {
  // Idle channels are muted along with the playing ones.
  for (AudioChannel* channel : EffectChannels()) channel->SetMute(mute);
}

void SoundController::MuteBGM(bool mute) { BGM.SetMute(mute); }

void SoundController::PrepareClips() const { AudioSystem::Prepare(AudioClips); }

std::shared_ptr<AudioClip> SoundController::GetAudioClipByName(const std::string& name) const {
  // The match is exact, including case.
  if (std::find(AudioClips.begin(), AudioClips.end(), name) == AudioClips.end()) return nullptr;
  return AudioSystem::GetClip(name);
}
