#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/sys/Log.h"

namespace {
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

AudioClip::~AudioClip() { ReleaseChunk(); }

std::vector<uint8_t> AudioClip::ToWav() const {
  const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * sizeof(int16_t));
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, static_cast<uint16_t>(channels_));
  PutU32(out, static_cast<uint32_t>(sampleRate_));
  PutU32(out, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
  PutU16(out, static_cast<uint16_t>(channels_ * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (int16_t s : samples_) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

Mix_Chunk* AudioClip::Chunk() {
  if (!AudioSystem::DeviceOpen()) return nullptr;
  // A chunk from an earlier opening has that device's format: make it again.
  if (chunkDevice_ != AudioSystem::DeviceGeneration()) ReleaseChunk();
  if (chunk_ != nullptr || chunkFailed_ || samples_.empty()) return chunk_;
  chunkDevice_ = AudioSystem::DeviceGeneration();
  const std::vector<uint8_t> wav = ToWav();
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  chunk_ = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (chunk_ == nullptr) {
    // Once per clip: the clip then plays silently with the same timing.
    chunkFailed_ = true;
    Log::Error(Log::Line("Sound \"", name_, "\" could not be handed to the mixer: ", Mix_GetError()));
  }
  return chunk_;
}

void AudioClip::ReleaseChunk() {
  if (chunk_ != nullptr) {
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
  }
  chunkFailed_ = false;
}
