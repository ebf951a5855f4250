#pragma once
// A named sound ready to play: 16-bit PCM made by the synthesiser, and, while an output
// device is open, the mixer chunk made from it (the device's own sample format).
#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Interleaved when there is more than one channel.
  const std::vector<int16_t>& samples() const { return samples_; }
  int64_t frames() const { return channels_ > 0 ? static_cast<int64_t>(samples_.size()) / channels_ : 0; }
  double length() const { return sampleRate_ > 0 ? static_cast<double>(frames()) / sampleRate_ : 0.0; }

  // The chunk for the open device, made on first need; null when no device is open or the
  // mixer refused the data.
  Mix_Chunk* Chunk();
  // Frees the chunk (before the device closes); the PCM stays, so it can be made again.
  void ReleaseChunk();
  bool HasChunk() const { return chunk_ != nullptr; }

  // The clip as a RIFF/WAVE file image (how the mixer takes it, converting as it loads).
  std::vector<uint8_t> ToWav() const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
  Mix_Chunk* chunk_ = nullptr;
  bool chunkFailed_ = false;
  int chunkDevice_ = 0;  // which opening of the device the chunk was made for
};
