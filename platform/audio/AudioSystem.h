#pragma once
// The audio device, the sound recipes and the clips made from them.
//
// Which channel is free never depends on real time: a channel is busy for exactly its
// clip's length on the audio clock, which follows Clock::SinceStart() (the virtual clock in
// headless runs) and stands still while audio is paused. The mixer only makes it audible;
// when no device can be opened everything runs the same, silently.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

class AudioSystem {
 public:
  static constexpr int kEffectChannelCount = 6;
  static constexpr int kMusicChannel = 6;  // mixer channel of the music
  static constexpr int kMixerChannelCount = 7;
  static constexpr int kDeviceSampleRate = 44100;

  // Opens the output device (headless: SDL's dummy driver). Returns whether a device is
  // open; on failure logs once and the game runs silent. A second call changes nothing.
  static bool Init(bool headless);
  static void Shutdown();
  static bool IsInitialised();
  static bool DeviceOpen();
  static bool IsHeadless();
  // Counts the openings of the device, so a chunk made for an earlier one is made again.
  static int DeviceGeneration();

  // Reads every recipe of the packaged sounds folder; returns how many loaded. A recipe
  // that does not parse is logged and skipped; the others still load.
  static int LoadRecipes();
  static int LoadRecipesFrom(const std::string& folder);
  // Adds (or replaces) one recipe from its text; false (and a log line) when it is malformed.
  static bool AddRecipe(const std::string& name, std::string_view jsonText);
  static void ClearRecipes();
  static bool HasRecipe(const std::string& name);
  static std::vector<std::string> ClipNames();  // sorted
  // The clip of that name, rendered on first use and kept; null when there is no recipe.
  static std::shared_ptr<AudioClip> GetClip(const std::string& name);
  // Renders these clips and hands them to the mixer now, where a pause is expected, so
  // that their first play costs no more than any other.
  static void Prepare(const std::vector<std::string>& names);
  // The clip of that name has been rendered and is kept.
  static bool HasClip(const std::string& name);

  // The application went to (true) or came back from (false) the background.
  static void PauseAll(bool paused);
  static bool IsPaused();
  // Seconds on the audio clock.
  static double Now();

 private:
  friend class AudioChannel;
  // Starts a clip on a mixer channel (replacing what it played); returns the playback's id.
  static uint64_t StartOnMixer(int mixerChannel, AudioClip* clip, bool loop, float volume);
  // These act only while `playback` is still the mixer channel's latest.
  static void HaltOnMixer(int mixerChannel, uint64_t playback);
  static void SetMixerVolume(int mixerChannel, uint64_t playback, float volume);
};
