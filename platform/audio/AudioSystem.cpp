/*
 * Turns named sound recipes into clips and plays them on fixed mixer channels, with one state
 * object behind the static methods. Recipes are parsed and stored first; GetClip renders one at
 * its first use, and StartOnMixer hands its chunk to SDL_mixer. Each start gets a playback number,
 * which later halts and volume changes must present, so a stale caller can't touch a newer sound.
 * Playback numbers and the pausable clock work without a device, so game timing stays the same
 * when the sound is silent.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/audio/SoundFiles.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/SoundSynth.h"
#include "platform/io/AssetCache.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"

namespace {
struct AudioState {
  bool initialised = false;
  bool headless = false;
  bool deviceOpen = false;
  bool audioSubsystem = false;
  // Not reset by Shutdown, so a clip can tell a chunk made for an earlier opening from a current
  // one.
  int deviceGeneration = 0;

  std::map<std::string, SoundRecipe> recipes;
  std::map<std::string, std::string> recipeTexts;  // as read: what a cached rendering is keyed by
  std::map<std::string, std::shared_ptr<AudioClip>> clips;

  bool paused = false;
  double pausedAt = 0;     // Clock::SinceStart() when the pause began
  double pausedTotal = 0;  // seconds spent paused before the current pause

  // Raised before use, so the first number is 1 and 0 can stand for no playback.
  uint64_t nextPlayback = 0;
  // The latest playback started on each channel. A sound that ends by itself leaves its number
  // here; a halt puts back 0.
  std::array<uint64_t, AudioSystem::kMixerChannelCount> playbackOnMixer{};
  bool playFailureLogged = false;
};

AudioState& S() {
  static AudioState s;
  return s;
}

bool ValidMixer(int mixerChannel) { return mixerChannel >= 0 && mixerChannel < AudioSystem::kMixerChannelCount; }

int MixerVolume(float volume) {
  // Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A recipe that fails to parse changes nothing, so an earlier one of the same name stays in use.
// The recipe and its text are stored together because GetClip needs both.
bool Accept(const std::string& name, std::string_view text, const std::string& source) {
  std::string error;
  std::optional<SoundRecipe> recipe = SoundRecipe::Parse(name, text, &error);
  if (!recipe) {
    Log::Error(Log::Line("Sound recipe \"", source, "\" skipped: ", error));
    return false;
  }
  AudioState& s = S();
  s.recipes[name] = std::move(*recipe);
  s.recipeTexts[name] = std::string(text);
  s.clips.erase(name);  // made again from the new recipe at its next use
  return true;
}

// Synthesising the long tunes is a good part of the start: the rendered PCM is kept in the
// user's cache, keyed by the recipe's name and text (the synthesiser is the build's own).
std::string CacheSource(const std::string& name, const std::string& text) { return "sound\n" + name + "\n" + text; }

std::shared_ptr<AudioClip> ClipFromCache(const std::string& name, const std::string& source) {
  uint32_t format[2] = {0, 0};  // sample rate, channels
  std::vector<int16_t> samples;
  const bool found = AssetCache::Read("sound", source, format, sizeof format, [&](size_t rest) -> void* {
    // Relies on the format header being filled in before this callback runs. An odd byte count
    // can't be whole 16-bit samples and is turned down.
    if (format[0] == 0 || format[0] > 384000 || format[1] == 0 || format[1] > 8 || rest % 2 != 0) return nullptr;
    samples.resize(rest / 2);
    return samples.data();
  });
  if (!found) return nullptr;
  return std::make_shared<AudioClip>(name, static_cast<int>(format[0]), static_cast<int>(format[1]), std::move(samples));
}

// Must match what ClipFromCache reads: 4 bytes of rate, 4 of channel count, then the samples in
// the machine's byte order. Three samples give 8 + 6 = 14 bytes.
std::vector<uint8_t> CachePayload(const AudioClip& clip) {
  std::vector<uint8_t> payload(8 + clip.samples().size() * 2);
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate()), channels = static_cast<uint32_t>(clip.channels());
  std::memcpy(payload.data(), &rate, 4);
  std::memcpy(payload.data() + 4, &channels, 4);
  std::memcpy(payload.data() + 8, clip.samples().data(), clip.samples().size() * 2);
  return payload;
}
}  // namespace

bool AudioSystem::Init(bool headless) {
  AudioState& s = S();
  // A repeated call only reports the device's state and ignores its argument. This holds after a
  // failed opening too: trying again takes a Shutdown first.
  if (s.initialised) return s.deviceOpen;
  s.initialised = true;
  s.headless = headless;
  // Headless runs never touch a sound card, whatever the environment says.
  if (headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);

  // SDL picks its driver here, so the hint has to be set before this call.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(Log::Line("Audio: no audio driver (", SDL_GetError(), "); the game runs silent"));
    return false;
  }
  s.audioSubsystem = true;
  if (Mix_OpenAudio(kDeviceSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Error(Log::Line("Audio: the output device did not open (", Mix_GetError(), "); the game runs silent"));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.audioSubsystem = false;
    return false;
  }
  Mix_AllocateChannels(kMixerChannelCount);
  // Every mixer channel belongs to one AudioChannel; none is handed out by the mixer itself.
  Mix_ReserveChannels(kMixerChannelCount);
  s.deviceOpen = true;
  ++s.deviceGeneration;
  // Playbacks started while no device was open have no sound on it, so their numbers are dropped.
  s.playbackOnMixer.fill(0);
  if (s.paused) Mix_Pause(-1);
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::Info(Log::Line("Audio: ", driver != nullptr ? driver : "?", " device open"));
  return true;
}

// Chunks are freed while the mixer is still open, and the subsystem goes last. Recipes, clips and
// their PCM stay, so a later Init can play them again with new chunks.
void AudioSystem::Shutdown() {
  AudioState& s = S();
  if (s.deviceOpen) {
    Mix_HaltChannel(-1);
    for (auto& entry : s.clips) entry.second->ReleaseChunk();
    Mix_CloseAudio();
    s.deviceOpen = false;
  }
  if (s.audioSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.audioSubsystem = false;
  }
  // Lifts the forced dummy driver so that a later Init with sound can choose a real one.
  if (s.headless) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  s.initialised = false;
  s.headless = false;
  s.paused = false;
  s.pausedAt = 0;
  s.pausedTotal = 0;
  s.playbackOnMixer.fill(0);
}

bool AudioSystem::IsInitialised() { return S().initialised; }
bool AudioSystem::DeviceOpen() { return S().deviceOpen; }
bool AudioSystem::IsHeadless() { return S().headless; }
int AudioSystem::DeviceGeneration() { return S().deviceGeneration; }

int AudioSystem::LoadRecipes() { return LoadRecipesFrom(SoundFiles::DefaultFolder()); }

// Returns how many recipes were accepted; an unreadable or invalid file is logged and doesn't stop
// the rest. The clip name is the file name without its ending, so "jump.json" becomes "jump".
int AudioSystem::LoadRecipesFrom(const std::string& folder) {
  const std::vector<std::string> files = SoundFiles::ListRecipes(folder);
  if (files.empty()) Log::Warning(Log::Line("Audio: no sound recipes in ", folder));
  int loaded = 0;
  for (const std::string& file : files) {
    const std::string name = file.substr(0, file.size() - 5);  // less ".json"
    const std::optional<std::string> text = SoundFiles::ReadText(folder, file);
    if (!text) {
      Log::Error(Log::Line("Sound recipe \"", file, "\" skipped: it could not be read"));
      continue;
    }
    if (Accept(name, *text, file)) ++loaded;
  }
  return loaded;
}

bool AudioSystem::AddRecipe(const std::string& name, std::string_view jsonText) {
  return Accept(name, jsonText, name);
}

void AudioSystem::ClearRecipes() {
  S().recipes.clear();
  S().recipeTexts.clear();
  // A channel that shares a clip keeps it alive after this.
  S().clips.clear();
}

bool AudioSystem::HasRecipe(const std::string& name) { return S().recipes.count(name) != 0; }

std::vector<std::string> AudioSystem::ClipNames() {
  std::vector<std::string> names;
  for (const auto& entry : S().recipes) names.push_back(entry.first);
  return names;
}

// Looks in memory, then in the user's cache, and synthesises only when both miss. The cache key
// contains the recipe text, so an edited recipe doesn't pick up its old rendering. An unknown name
// gives null.
std::shared_ptr<AudioClip> AudioSystem::GetClip(const std::string& name) {
  AudioState& s = S();
  auto cached = s.clips.find(name);
  if (cached != s.clips.end()) return cached->second;
  auto recipe = s.recipes.find(name);
  if (recipe == s.recipes.end()) return nullptr;
  const std::string source = CacheSource(name, s.recipeTexts[name]);
  std::shared_ptr<AudioClip> clip;
  clip = ClipFromCache(recipe->second.name, source);
  if (clip == nullptr) {
    clip = SoundSynth::Render(recipe->second);
    AssetCache::Store("sound", source, CachePayload(*clip));
  }
  s.clips[name] = clip;
  return clip;
}

// Makes the chunks ahead of time, so the first play needn't render or convert. Unknown names are
// passed over.
void AudioSystem::Prepare(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (const std::shared_ptr<AudioClip> clip = GetClip(name)) clip->Chunk();
}

bool AudioSystem::HasClip(const std::string& name) { return S().clips.count(name) > 0; }

void AudioSystem::PauseAll(bool paused) {
  AudioState& s = S();
  if (paused == s.paused) return;
  const double now = Clock::SinceStart();
  if (paused) {
    s.pausedAt = now;
  } else {
    // Paused at 10 s and resumed at 14 s, this adds 4, so at 15 s Now() gives 11.
    s.pausedTotal += std::max(0.0, now - s.pausedAt);
  }
  s.paused = paused;
  if (s.deviceOpen) {
    if (paused) {
      Mix_Pause(-1);
    } else {
      Mix_Resume(-1);
    }
  }
}

bool AudioSystem::IsPaused() { return S().paused; }

// Stands still during a pause and goes on from the same value afterwards, which keeps
// AudioChannel's end times valid across pauses.
double AudioSystem::Now() {
  const AudioState& s = S();
  return (s.paused ? s.pausedAt : Clock::SinceStart()) - s.pausedTotal;
}

// Returns a new number even with no device, no clip or an invalid channel, so the caller's
// bookkeeping is the same in silent runs.
uint64_t AudioSystem::StartOnMixer(int mixerChannel, AudioClip* clip, bool loop, float volume) {
  AudioState& s = S();
  const uint64_t playback = ++s.nextPlayback;
  if (!ValidMixer(mixerChannel)) return playback;
  s.playbackOnMixer[static_cast<size_t>(mixerChannel)] = playback;
  if (!s.deviceOpen) return playback;
  Mix_Chunk* chunk = clip != nullptr ? clip->Chunk() : nullptr;
  if (chunk == nullptr) {
    // Stops the previous sound, which would otherwise play on under the new number.
    Mix_HaltChannel(mixerChannel);
    return playback;
  }
  // Set before the start, so the sound doesn't begin at the channel's previous volume.
  Mix_Volume(mixerChannel, MixerVolume(volume));
  // The mixer counts repeats: -1 loops without end, 0 plays once.
  if (Mix_PlayChannel(mixerChannel, chunk, loop ? -1 : 0) < 0) {
    if (!s.playFailureLogged) {
      s.playFailureLogged = true;
      Log::Warning(Log::Line("Audio: the mixer did not start \"", clip->name(), "\": ", Mix_GetError()));
    }
  } else if (s.paused) {
    // Starting a channel clears its paused state, so a sound started during a pause has to be
    // paused by itself.
    Mix_Pause(mixerChannel);
  }
  return playback;
}

void AudioSystem::HaltOnMixer(int mixerChannel, uint64_t playback) {
  AudioState& s = S();
  // If playback 7 was replaced by 8 on this channel, a late halt for 7 ends here and 8 plays on.
  if (!ValidMixer(mixerChannel) || s.playbackOnMixer[static_cast<size_t>(mixerChannel)] != playback) return;
  s.playbackOnMixer[static_cast<size_t>(mixerChannel)] = 0;
  if (s.deviceOpen) Mix_HaltChannel(mixerChannel);
}

void AudioSystem::SetMixerVolume(int mixerChannel, uint64_t playback, float volume) {
  AudioState& s = S();
  // The same number check as for halting: only the channel's current playback may change its
  // volume.
  if (!ValidMixer(mixerChannel) || s.playbackOnMixer[static_cast<size_t>(mixerChannel)] != playback) return;
  if (s.deviceOpen) Mix_Volume(mixerChannel, MixerVolume(volume));
}
