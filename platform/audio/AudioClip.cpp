/*
 * Keeps a clip's PCM and makes the mixer's chunk from it on demand. Chunk() wraps the samples in
 * an in-memory WAV image, lets SDL_mixer load and convert it, and keeps the result until
 * ReleaseChunk or a new opening of the device. A refused load is remembered too, so later plays
 * don't repeat it.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/sys/Log.h"

namespace {
// Little-endian fields written into a buffer sized up front.
class WavWriter {
 public:
  explicit WavWriter(size_t size) : bytes_(size, 0) {}
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
  }
  void U16(uint16_t v) {
    bytes_[at_++] = static_cast<uint8_t>(v & 0xFF);
    bytes_[at_++] = static_cast<uint8_t>(v >> 8);
  }
  void Tag(const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<uint8_t>(tag[i]);
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
};
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

AudioClip::~AudioClip() { ReleaseChunk(); }

std::vector<uint8_t> AudioClip::ToWav() const {
  const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * sizeof(int16_t));
  // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format block, 8 for the data tag
  // and size. The RIFF size leaves out the first 8 bytes, hence 36 plus the data.
  WavWriter out(44 + dataBytes);
  out.Tag("RIFF");
  out.U32(36 + dataBytes);
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.U32(16);
  out.U16(1);  // PCM
  out.U16(static_cast<uint16_t>(channels_));
  out.U32(static_cast<uint32_t>(sampleRate_));
  // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  out.U32(static_cast<uint32_t>(sampleRate_ * channels_ * 2));
  out.U16(static_cast<uint16_t>(channels_ * 2));
  out.U16(16);
  out.Tag("data");
  out.U32(dataBytes);
  for (int16_t s : samples_) out.U16(static_cast<uint16_t>(s));
  return out.Take();
}

Mix_Chunk* AudioClip::Chunk() {
  if (!AudioSystem::DeviceOpen()) return nullptr;
  // A chunk from an earlier opening has that device's format: make it again.
  if (chunkDevice_ != AudioSystem::DeviceGeneration()) ReleaseChunk();
  if (chunk_ != nullptr || chunkFailed_ || samples_.empty()) return chunk_;
  chunkDevice_ = AudioSystem::DeviceGeneration();
  const std::vector<uint8_t> wav = ToWav();
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  // The 1 makes the mixer close rw. The chunk has its own converted samples, so wav may go when
  // this returns.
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
  // Forgetting the failure lets Chunk() try again on a newly opened device.
  chunkFailed_ = false;
}
