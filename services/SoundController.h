#pragma once
// Sound effects on six channels and music on one. An effect goes to the first effect
// channel that is not playing; with all six busy it is dropped.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Singleton.h"

class SoundController : public Singleton<SoundController> {
 public:
  SoundController();

  // The clips the game may play, by name (every packaged sound).
  std::vector<std::string> AudioClips;
  AudioChannel Sound{0};
  AudioChannel Sound2{1};
  AudioChannel Sound3{2};
  AudioChannel Sound4{3};
  AudioChannel Sound5{4};
  AudioChannel Sound6{5};
  AudioChannel BGM;

  void Start() override;

  void PlaySound(const std::string& name);
  void PlayBGM(const std::string& name, bool loop);
  void MuteSound(bool mute);
  void MuteBGM(bool mute);
  // The clip of that exact name among AudioClips; null when there is none.
  std::shared_ptr<AudioClip> GetAudioClipByName(const std::string& name) const;
  // Every clip made ahead (the battle's load calls it): a sound is otherwise synthesised on
  // its first play, a frame of several milliseconds (the boss music's, a hundred).
  void PrepareClips() const;

  // The six effect channels in the order they are tried.
  std::array<AudioChannel*, 6> EffectChannels();
};
