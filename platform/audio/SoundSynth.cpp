/*
 * Renders a recipe into the 16-bit samples of an AudioClip. Render calls RenderMix, then scales
 * the result so that its loudest sample reaches the recipe's peak. RenderMix gives each layer its
 * own buffer, lets RenderVoice add one oscillator at a time to it, applies the layer's echo and
 * then sums the buffer into the mix. Noise seeds come from the layer's seed and the position of
 * the note, not from a clock or shared state, so rendering a recipe again gives the same noise.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr double kTwoPi = 6.283185307179586;

// xorshift32: tiny and the same on every platform, unlike the standard distributions.
class NoiseSource {
 public:
  // A state of 0 would stay 0 under shifts and xors, so a zero seed is swapped for a fixed
  // non-zero one.
  explicit NoiseSource(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  float Next() {  // -1 .. 1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<double>(state_) / 2147483647.5 - 1.0);
  }

 private:
  uint32_t state_;
};

// Sine from a table with linear interpolation: much cheaper than std::sin per sample and
// well below 16-bit resolution in error.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    // Fills one entry past the cycle, because At also reads index + 1: a phase of 0.9999 lies
    // between entries 4095 and 4096.
    for (int i = 0; i <= kSize; ++i) values_[i] = std::sin(kTwoPi * i / kSize);
  }
  double At(double phase) const {  // phase in [0, 1)
    const double position = phase * kSize;
    const int index = static_cast<int>(position);
    const double fraction = position - index;
    return values_[index] + (values_[index + 1] - values_[index]) * fraction;
  }

 private:
  double values_[kSize + 1];
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// Spreads layer seed, note index and oscillator index over the seed, so repeated noise hits in a
// pattern are not identical copies.
uint32_t MixSeed(uint32_t seed, uint32_t note, uint32_t voice) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= (note + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= (voice + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 16;
  return h;
}

// Softens the jumps of square and saw waves so high notes do not alias harshly.
double PolyBlep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

float Envelope(const SoundRecipe::Envelope& e, double t, double gate) {
  auto held = [&e](double at) -> double {
    if (at < e.attack) return e.attack > 0 ? at / e.attack : 1.0;
    const double inDecay = at - e.attack;
    // With a decay of 0 this test fails and goes straight to the sustain level, so there is no
    // division by zero.
    if (inDecay < e.decay) return 1.0 - (1.0 - e.sustain) * (inDecay / e.decay);
    return e.sustain;
  };
  if (t < gate) return static_cast<float>(held(t));
  if (e.release <= 0) return 0.0f;
  const double fall = 1.0 - (t - gate) / e.release;
  // The release falls from the level reached at the gate, not from the sustain level. With an
  // attack of 0.1 s and a gate of 0.05 s it starts at 0.5, so a short note does not jump.
  return fall > 0 ? static_cast<float>(held(gate) * fall) : 0.0f;
}

// Step size of a one-pole filter, about 0.13 for 1000 Hz at 44100. The cutoff is capped below half
// the sample rate: 20000 Hz at a rate of 8000 becomes 3600.
double OnePoleCoefficient(double cutoff, int sampleRate) {
  const double hz = std::min(cutoff, sampleRate * 0.45);
  return 1.0 - std::exp(-kTwoPi * hz / sampleRate);
}

// A cutoff moving exponentially from start to end over the gate (steady when end is 0).
class Cutoff {
 public:
  Cutoff(float start, float end, double gate, int sampleRate)
      : start_(start), end_(end), gate_(gate), sampleRate_(sampleRate), steady_(OnePoleCoefficient(start, sampleRate)) {}
  bool active() const { return start_ > 0; }
  double Coefficient(double t) const {
    if (end_ <= 0 || gate_ <= 0) return steady_;
    // k stops at 1, so the end cutoff holds through the release. The sweep is even in pitch: from
    // 100 to 1600 Hz it passes 400 Hz halfway.
    const double k = std::min(1.0, t / gate_);
    return OnePoleCoefficient(start_ * std::pow(end_ / start_, k), sampleRate_);
  }

 private:
  double start_, end_, gate_;
  int sampleRate_;
  double steady_;
};

// One oscillator playing one note into `out` from sample `offset`.
void RenderVoice(const SoundRecipe::Voice& v, double gate, float frequency, float gain, uint32_t seed, int sampleRate,
                 size_t offset, std::vector<float>& out) {
  const double seconds = gate + v.envelope.release;
  const size_t count = static_cast<size_t>(std::ceil(seconds * sampleRate));
  // No bendTime means the whole gate; the tiny minimum keeps the division by bendTime below valid.
  const double bendTime = v.bendTime > 0 ? v.bendTime : std::max(gate, 1e-6);
  const bool steadyPitch = v.bend == 0 && v.vibrato.depth == 0;
  const double steadyStep = frequency / static_cast<double>(sampleRate);
  const double bentStep = steadyStep * std::pow(2.0, v.bend / 12.0);

  NoiseSource noise(seed);
  float noiseFrom = noise.Next();
  float noiseTo = noise.Next();
  double noisePhase = 0;
  double phase = 0;
  double lowState = 0, highState = 0;
  const Cutoff low(v.lowpass, v.lowpassEnd, gate, sampleRate);
  const Cutoff high(v.highpass, v.highpassEnd, gate, sampleRate);
  // Makes an input of 1 come out as 1 again after the soft clipping, whatever the drive.
  const double driveNorm = v.drive > 0 ? std::tanh(1.0 + v.drive) : 1.0;
  const double levels = v.bits > 0 ? std::pow(2.0, v.bits - 1) : 0.0;
  double held = 0;
  const SineTable& sine = Sine();

  for (size_t k = 0; k < count && offset + k < out.size(); ++k) {
    const double t = static_cast<double>(k) / sampleRate;
    double step = steadyStep;
    if (!steadyPitch && (t < bendTime || v.vibrato.depth != 0)) {
      double semitones = v.bend * std::min(1.0, t / bendTime);
      if (v.vibrato.depth != 0) {
        const double cycles = v.vibrato.rate * t;
        semitones += v.vibrato.depth * sine.At(cycles - std::floor(cycles));
      }
      step = steadyStep * std::pow(2.0, semitones / 12.0);
    } else if (!steadyPitch) {
      step = bentStep;  // the bend is over
    }
    // Half a cycle per sample is the highest pitch the rate can carry; a strong upward bend could
    // ask for more.
    step = std::min(step, 0.5);

    double x = 0;
    switch (v.wave) {
      case SoundRecipe::Waveform::Sine:
        x = sine.At(phase);
        break;
      case SoundRecipe::Waveform::Square:
        x = phase < v.duty ? 1.0 : -1.0;
        x += PolyBlep(phase, step);
        // The falling edge sits at phase = duty, so the phase is shifted to bring that edge to 0:
        // with a duty of 0.25, phase 0.25 becomes 0.
        x -= PolyBlep(std::fmod(phase + 1.0 - v.duty, 1.0), step);
        break;
      case SoundRecipe::Waveform::Saw:
        x = 2.0 * phase - 1.0 - PolyBlep(phase, step);
        break;
      case SoundRecipe::Waveform::Triangle:
        x = 4.0 * std::fabs(phase - 0.5) - 1.0;
        break;
      case SoundRecipe::Waveform::Noise:
        if (v.noiseRate <= 0) {
          x = noise.Next();
        } else {
          // Smoothly joined random points: rumble at low rates, hiss at high ones.
          x = noiseFrom + (noiseTo - noiseFrom) * noisePhase;
          noisePhase += v.noiseRate / sampleRate;
          // A loop, since noiseRate may exceed the sample rate: 48000 at a rate of 8000 passes 6
          // points per sample.
          while (noisePhase >= 1.0) {
            noisePhase -= 1.0;
            noiseFrom = noiseTo;
            noiseTo = noise.Next();
          }
        }
        break;
    }
    phase += step;
    if (phase >= 1.0) phase -= std::floor(phase);

    if (low.active()) {
      lowState += low.Coefficient(t) * (x - lowState);
      x = lowState;
    }
    if (high.active()) {
      // The filter tracks the slow part of the signal, and subtracting that leaves the high part.
      highState += high.Coefficient(t) * (x - highState);
      x -= highState;
    }
    if (v.drive > 0) x = std::tanh(x * (1.0 + v.drive)) / driveNorm;
    if (v.bits > 0 || v.crushHold > 1) {
      // A crushHold of 4 takes a new value at samples 0, 4, 8 and repeats it in between. With 8
      // bits values snap to 1/128; with bits at 0 they are held but not rounded.
      if (k % static_cast<size_t>(v.crushHold) == 0) held = levels > 0 ? std::round(x * levels) / levels : x;
      x = held;
    }
    // The envelope comes after the crushing, so fades stay smooth. Adding lets chords and
    // overlapping notes share the buffer.
    out[offset + k] += static_cast<float>(x * Envelope(v.envelope, t, gate) * gain);
  }
}

size_t Samples(double seconds, int sampleRate) { return static_cast<size_t>(std::llround(seconds * sampleRate)); }
}  // namespace

std::vector<float> SoundSynth::RenderMix(const SoundRecipe& recipe) {
  const int rate = recipe.sampleRate;
  const size_t total = std::max<size_t>(1, Samples(recipe.length, rate));
  std::vector<float> mix(total, 0.0f);

  for (const SoundRecipe::Layer& layer : recipe.layers) {
    const SoundRecipe::Voice& v = layer.voice;
    double end = 0;
    for (const SoundRecipe::Note& n : layer.notes) end = std::max(end, n.start + n.gate + v.envelope.release);
    // Two spare samples cover the rounding: the note's offset may round up and its sample count is
    // rounded up too, while the end may round down.
    const size_t dryEnd = Samples(end, rate) + 2;
    const size_t echoSamples = Samples(layer.echo.delay, rate);
    std::vector<float> buffer(dryEnd + echoSamples * static_cast<size_t>(layer.echo.count), 0.0f);

    for (size_t i = 0; i < layer.notes.size(); ++i) {
      const SoundRecipe::Note& n = layer.notes[i];
      const size_t offset = Samples(n.start, rate);
      // Keeps a chord from growing in level with its size: each of three notes plays at about
      // 0.58.
      const float chordGain = 1.0f / std::sqrt(static_cast<float>(n.frequencies.size()));
      for (size_t f = 0; f < n.frequencies.size(); ++f) {
        const float gain = v.volume * n.velocity * chordGain;
        const uint32_t seed = MixSeed(layer.seed, static_cast<uint32_t>(i), static_cast<uint32_t>(f * 2));
        if (v.detune == 0) {
          RenderVoice(v, n.gate, n.frequencies[f], gain, seed, rate, offset, buffer);
        } else {
          const float detuned = n.frequencies[f] * std::pow(2.0f, v.detune / 1200.0f);
          RenderVoice(v, n.gate, n.frequencies[f], gain * 0.5f, seed, rate, offset, buffer);
          RenderVoice(v, n.gate, detuned, gain * 0.5f, seed + 1, rate, offset, buffer);
        }
      }
    }

    if (layer.echo.count > 0 && echoSamples > 0) {
      // Repeats are taken from a copy, because the loop below writes into the buffer it would
      // otherwise read, and echoes would be echoed again. A feedback of 0.5 gives 0.5, 0.25,
      // 0.125.
      const std::vector<float> dry(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(dryEnd));
      float gain = 1.0f;
      for (int r = 1; r <= layer.echo.count; ++r) {
        gain *= layer.echo.feedback;
        const size_t shift = echoSamples * static_cast<size_t>(r);
        for (size_t i = 0; i < dry.size() && i + shift < buffer.size(); ++i) buffer[i + shift] += dry[i] * gain;
      }
    }

    for (size_t i = 0; i < buffer.size(); ++i) {
      if (i < total) {
        mix[i] += buffer[i];
      } else if (recipe.loop) {
        // The tail of a loop is added to its start: with a total of 1000, sample 1003 lands on 3.
        // A one-shot drops what lies past its length.
        mix[i % total] += buffer[i];
      }
    }
  }

  if (!recipe.loop) {
    // A one-shot cut short by its length ends on a short fade, not a click.
    const size_t fade = std::min(total, Samples(0.004, rate));
    for (size_t i = 0; i < fade; ++i) mix[total - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  return mix;
}

std::shared_ptr<AudioClip> SoundSynth::Render(const SoundRecipe& recipe) {
  std::vector<float> mix = RenderMix(recipe);
  float loudest = 0;
  for (float s : mix) loudest = std::max(loudest, std::fabs(s));
  // A silent mix gets a scale of 0 instead of a division by zero. Because of this scaling, layer
  // volumes matter only relative to each other.
  const double scale = loudest > 0 ? recipe.peak / loudest : 0.0;
  std::vector<int16_t> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    const double v = std::floor(mix[i] * scale * 32767.0 + 0.5);
    pcm[i] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
  }
  return std::make_shared<AudioClip>(recipe.name, recipe.sampleRate, 1, std::move(pcm));
}
