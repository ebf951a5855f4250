#pragma once
// Shared by the audio tests: the game's sound names, a clean audio state on the virtual
// clock, and a coarse "what does it sound like" signature of a clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"

namespace audio_test {

enum class Kind { Effect, MusicLoop, MusicOnce };

struct GameSound {
  const char* name;
  Kind kind;
};

// Every name the game plays: effects through the six effect channels, music on its own.
inline const std::vector<GameSound>& GameSounds() {
  static const std::vector<GameSound> sounds = {
      {"button", Kind::Effect},          {"equip", Kind::Effect},
      {"unEquip", Kind::Effect},         {"cn1", Kind::Effect},
      {"cn11", Kind::Effect},            {"cn2", Kind::Effect},
      {"cn16", Kind::Effect},            {"cn17", Kind::Effect},
      {"cn18", Kind::Effect},            {"arrow", Kind::Effect},
      {"slash", Kind::Effect},           {"damage", Kind::Effect},
      {"headshot", Kind::Effect},        {"explosion", Kind::Effect},
      {"bounce", Kind::Effect},          {"u21", Kind::Effect},
      {"skillFreeze", Kind::Effect},     {"skillFire", Kind::Effect},
      {"skillLighting", Kind::Effect},   {"skillFreeze_impact", Kind::Effect},
      {"skillFire_impact", Kind::Effect}, {"skillLighting_impact", Kind::Effect},
      {"recover", Kind::Effect},         {"refill", Kind::Effect},
      {"coins_complete", Kind::Effect},  {"gacha", Kind::Effect},
      {"spinComplete", Kind::Effect},    {"changeGacha", Kind::Effect},
      {"spinClose", Kind::Effect},       {"Reward", Kind::Effect},
      {"levelUp", Kind::Effect},         {"Open Chest", Kind::Effect},
      {"onWeakpoint", Kind::Effect},     {"brokeWeakpoint", Kind::Effect},
      {"bossDamage", Kind::Effect},      {"teleport", Kind::Effect},
      {"bossDie", Kind::Effect},         {"bgMenu", Kind::MusicLoop},
      {"bgGamePlay", Kind::MusicLoop},   {"_bgBoss", Kind::MusicLoop},
      {"victory", Kind::MusicOnce},      {"lose", Kind::MusicOnce},
  };
  return sounds;
}

// Each test starts with no device, no recipes, audio running and the virtual clock at 0.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioSystem::Shutdown();
    AudioSystem::ClearRecipes();
    Clock::UseVirtual(0);
    Log::SetEchoToStderr(false);
    Log::StartCapture();
  }
  void TearDown() override {
    AudioSystem::Shutdown();
    AudioSystem::ClearRecipes();
    Log::SetEchoToStderr(true);
  }
};

// A short beep recipe of the given length, for channel tests.
inline std::string Beep(double seconds, int freq = 880) {
  return "{\"length\": " + std::to_string(seconds) + ", \"layers\": [{\"wave\": \"square\", \"freq\": " +
         std::to_string(freq) + ", \"duration\": " + std::to_string(seconds) + "}]}";
}

// Where the energy of a clip lies: four frequency bands, then eight slices of its time,
// each a fraction of the whole, and its length.
struct Signature {
  std::array<double, 4> bands{};
  std::array<double, 8> slices{};
  double length = 0;
};

inline Signature SignatureOf(const AudioClip& clip) {
  Signature sig;
  sig.length = clip.length();
  const std::vector<int16_t>& pcm = clip.samples();
  const double rate = clip.sampleRate();
  auto coefficient = [rate](double hz) { return 1.0 - std::exp(-6.283185307179586 * hz / rate); };
  const double a250 = coefficient(250), a1k = coefficient(1000), a4k = coefficient(4000);
  double l250 = 0, l1k = 0, l4k = 0;
  double total = 0;
  for (size_t i = 0; i < pcm.size(); ++i) {
    const double x = pcm[i] / 32768.0;
    l250 += a250 * (x - l250);
    l1k += a1k * (x - l1k);
    l4k += a4k * (x - l4k);
    const double band[4] = {l250, l1k - l250, l4k - l1k, x - l4k};
    for (int b = 0; b < 4; ++b) sig.bands[b] += band[b] * band[b];
    sig.slices[std::min<size_t>(7, i * 8 / pcm.size())] += x * x;
    total += x * x;
  }
  double bandTotal = 0;
  for (double e : sig.bands) bandTotal += e;
  for (double& e : sig.bands) e = bandTotal > 0 ? e / bandTotal : 0;
  for (double& e : sig.slices) e = total > 0 ? e / total : 0;
  return sig;
}

inline double Distance(const Signature& a, const Signature& b) {
  double d = 0;
  for (int i = 0; i < 4; ++i) d += std::fabs(a.bands[i] - b.bands[i]);
  for (int i = 0; i < 8; ++i) d += 0.5 * std::fabs(a.slices[i] - b.slices[i]);
  d += std::fabs(std::log(a.length / b.length));
  return d;
}

}  // namespace audio_test
