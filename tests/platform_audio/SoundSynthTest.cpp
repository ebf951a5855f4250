/*
 * Renders recipes to PCM and judges the result by measurement: zero crossings stand in for pitch,
 * RMS for loudness, and exact comparison shows that rendering repeats. The ShippedSounds tests
 * load the game's own recipes through AudioSystem and hold them against the GameSounds list. The
 * SoundSynth tests mostly render small inline recipes, using RenderMix for the float mix and
 * Render for the finished 16-bit clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "AudioTestSupport.h"
#include "platform/audio/SoundFiles.h"
#include "platform/audio/SoundSynth.h"

namespace {
using namespace audio_test;

SoundRecipe MustParse(const std::string& text) {
  std::string error;
  std::optional<SoundRecipe> recipe = SoundRecipe::Parse("test", text, &error);
  EXPECT_TRUE(recipe.has_value()) << error;
  return recipe.value_or(SoundRecipe{});
}

// Root mean square as a fraction of full scale: a full-scale square wave gives about 1, a sine
// about 0.71. The sum is a double because one square can reach 2^30, so two of them could already
// overflow an int. An empty clip gives 0 and avoids the division.
double Rms(const std::vector<int16_t>& pcm) {
  double sum = 0;
  for (int16_t s : pcm) sum += static_cast<double>(s) * s;
  return pcm.empty() ? 0 : std::sqrt(sum / pcm.size()) / 32768.0;
}

// Counts sign changes between neighbours within [from, to). A plain wave changes sign twice a
// cycle, so the count over one second is about twice its frequency.
template <class Sample>
int ZeroCrossings(const std::vector<Sample>& pcm, size_t from = 0, size_t to = SIZE_MAX) {
  int count = 0;
  // Cuts the range to the buffer, which also turns the SIZE_MAX default into "up to the end".
  to = std::min(to, pcm.size());
  for (size_t i = from + 1; i < to; ++i) {
    // Zero counts as positive, so a wave passing from negative through an exact zero to positive
    // is counted once, not twice.
    if ((pcm[i - 1] < 0) != (pcm[i] < 0)) ++count;
  }
  return count;
}

class ShippedSounds : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    loaded_ = AudioSystem::LoadRecipes();
  }
  int loaded_ = 0;
};

TEST_F(ShippedSounds, EveryRecipeLoadsCleanlyAndEveryGameSoundHasOne) {
  const size_t files = SoundFiles::ListRecipes(SoundFiles::DefaultFolder()).size();
  // A recipe file that was not loaded makes the count fall short of the folder listing.
  EXPECT_EQ(static_cast<size_t>(loaded_), files);
  EXPECT_EQ(Log::TakeCaptured(), "") << "loading the shipped recipes must log no error or warning";
  // With each game sound found here, the equal counts below leave no room for an extra clip, as
  // long as the list has no duplicates.
  for (const GameSound& sound : GameSounds()) EXPECT_TRUE(AudioSystem::HasRecipe(sound.name)) << sound.name;
  // No recipe the game never plays.
  EXPECT_EQ(AudioSystem::ClipNames().size(), GameSounds().size());
}

TEST_F(ShippedSounds, EachRendersAudibleAndOfAPlausibleLength) {
  for (const GameSound& sound : GameSounds()) {
    SCOPED_TRACE(sound.name);
    const std::shared_ptr<AudioClip> clip = AudioSystem::GetClip(sound.name);
    // The clip is read right below, so a missing one has to end the test; the sounds after it then
    // go unchecked.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), sound.name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 44100);
    switch (sound.kind) {
      case Kind::Effect:
        EXPECT_GE(clip->length(), 0.03);
        EXPECT_LE(clip->length(), 2.5);
        break;
      case Kind::MusicLoop:
        EXPECT_GE(clip->length(), 6.0);
        EXPECT_LE(clip->length(), 40.0);
        break;
      case Kind::MusicOnce:
        EXPECT_GE(clip->length(), 1.5);
        EXPECT_LE(clip->length(), 8.0);
        break;
    }
    // The comparison is by magnitude, since the loudest sample may be negative. A 16-bit sample is
    // widened to int first, so even -32768 has a valid absolute value.
    const auto loudest = std::max_element(clip->samples().begin(), clip->samples().end(),
                                          [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    // 16000 is just under half of full scale. Peak and RMS complement each other: a lone click
    // would pass this check but fail the next.
    EXPECT_GT(std::abs(*loudest), 16000);
    EXPECT_GT(Rms(clip->samples()), 0.05);
  }
}

TEST_F(ShippedSounds, MusicLoopsHaveNoSilentStretch) {
  // A loop that went quiet for a quarter of a second would sound like a gap each time round.
  for (const GameSound& sound : GameSounds()) {
    if (sound.kind != Kind::MusicLoop) continue;
    SCOPED_TRACE(sound.name);
    const std::shared_ptr<AudioClip> clip = AudioSystem::GetClip(sound.name);
    ASSERT_NE(clip, nullptr);
    const size_t window = 44100 / 4;
    // Windows of 11025 samples advance by half their size, so a quiet stretch of 0.375 s fills at
    // least one window wherever it begins. Steps of a whole window would need up to 0.5 s.
    // Leftover samples at the end, too few for another window, are not measured.
    for (size_t from = 0; from + window <= clip->samples().size(); from += window / 2) {
      const std::vector<int16_t> part(clip->samples().begin() + from, clip->samples().begin() + from + window);
      ASSERT_GT(Rms(part), 0.01) << "at " << from / 44100.0 << " s";
    }
  }
}

TEST_F(ShippedSounds, RenderingIsDeterministic) {
  for (const std::string& name : AudioSystem::ClipNames()) {
    SCOPED_TRACE(name);
    // Relies on a clip being named after its recipe file.
    const std::optional<std::string> text = SoundFiles::ReadText(SoundFiles::DefaultFolder(), name + ".json");
    ASSERT_TRUE(text.has_value());
    const std::shared_ptr<AudioClip> first = SoundSynth::Render(MustParse(*text));
    const std::shared_ptr<AudioClip> second = SoundSynth::Render(MustParse(*text));
    EXPECT_EQ(first->ToWav(), second->ToWav());
    // The clip held by AudioSystem must match too, so neither what was rendered before nor the
    // route through the loader may change a sample.
    EXPECT_EQ(first->samples(), AudioSystem::GetClip(name)->samples());
  }
}

TEST_F(ShippedSounds, EverySoundIsRecognisablyDifferent) {
  std::vector<std::pair<std::string, std::shared_ptr<AudioClip>>> clips;
  for (const std::string& name : AudioSystem::ClipNames()) clips.emplace_back(name, AudioSystem::GetClip(name));
  std::vector<Signature> signatures;
  // Signatures are worked out up front, once a clip, because the loops below use each of them in
  // many pairs.
  for (const auto& clip : clips) signatures.push_back(SignatureOf(*clip.second));
  for (size_t i = 0; i < clips.size(); ++i) {
    // Starting at i + 1 visits each pair once and keeps a clip from being compared with itself.
    for (size_t j = i + 1; j < clips.size(); ++j) {
      EXPECT_NE(clips[i].second->samples(), clips[j].second->samples()) << clips[i].first << " / " << clips[j].first;
      // Unequal samples alone would let through two clips that differ in a single sample, so their
      // signatures must lie apart as well.
      EXPECT_GT(Distance(signatures[i], signatures[j]), 0.25)
          << clips[i].first << " and " << clips[j].first << " have nearly the same spectrum and shape";
    }
  }
}

TEST_F(ShippedSounds, ClipsAreRenderedOnceAndKept) {
  const std::shared_ptr<AudioClip> first = AudioSystem::GetClip("explosion");
  // Comparing shared pointers compares addresses, so this asks for the very same clip, not an
  // equal one rendered again.
  EXPECT_EQ(AudioSystem::GetClip("explosion"), first);
  EXPECT_EQ(AudioSystem::GetClip("no such sound"), nullptr);
  EXPECT_EQ(AudioSystem::GetClip("Explosion"), nullptr);  // names match exactly
}

TEST(SoundSynth, ASineHasItsPitchAndABendMovesIt) {
  // The flat envelope keeps the amplitude steady, and the zero release keeps the tone at exactly
  // one second; the default release would add 0.05 s and more crossings.
  const SoundRecipe steady = MustParse(R"({"layers": [{"freq": 440, "duration": 1,
      "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})");
  const std::vector<float> tone = SoundSynth::RenderMix(steady);
  EXPECT_NEAR(ZeroCrossings(tone), 880, 3);

  const SoundRecipe bent = MustParse(R"({"layers": [{"freq": 220, "freqEnd": 880, "bendTime": 0.5, "duration": 1,
      "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})");
  const std::vector<float> sweep = SoundSynth::RenderMix(bent);
  // At 44100 samples a second, index 22050 is where bendTime ends. The half second after it holds
  // 440 cycles of 880 Hz, hence 880 crossings.
  EXPECT_NEAR(ZeroCrossings(sweep, 22050, 44100), 880, 3);  // held at the end pitch after the bend
  // The bend is even in semitones: 220 x 4^(t / 0.5) makes 0.5 x 660 / ln 4 = 238 cycles.
  EXPECT_NEAR(ZeroCrossings(sweep, 0, 22050), 476, 3);
}

TEST(SoundSynth, FiltersShapeTheSpectrumOfNoise) {
  // The filter text is pasted right after the envelope object, so it has to bring its own leading
  // comma.
  auto crossings = [](const std::string& filter) {
    return ZeroCrossings(SoundSynth::RenderMix(MustParse(
        R"({"layers": [{"wave": "noise", "duration": 0.5, "envelope": {"sustain": 1, "attack": 0})" + filter + "}]}")));
  };
  // Noise has no pitch, but its crossing rate shows where its energy lies. Independent samples
  // change sign about half the time; a low-pass makes that rarer, a high-pass more frequent.
  const int white = crossings("");
  const int low = crossings(R"(, "lowpass": 500)");
  const int high = crossings(R"(, "highpass": 8000)");
  const int sweptDown = crossings(R"(, "lowpass": 8000, "lowpassEnd": 300)");
  EXPECT_LT(low, white / 3);
  EXPECT_GT(high, white);
  // The sweep starts far above the fixed 500 Hz cutoff and ends below it, so its count has to fall
  // between the low-passed and the unfiltered noise.
  EXPECT_GT(sweptDown, low);
  EXPECT_LT(sweptDown, white);
}

TEST(SoundSynth, BitCrushLimitsTheLevels) {
  const std::vector<float> mix = SoundSynth::RenderMix(MustParse(R"({"layers": [{"wave": "sine", "freq": 300,
      "duration": 0.3, "bits": 3, "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})"));
  // The fade scales the crushed values to in-between ones, which would swell the set. 200 samples
  // are about 4.5 ms of the 0.3 s tone.
  const std::set<float> levels(mix.begin(), mix.end() - 200);  // the last few ms fade out
  // Eight steps (2^3) from -1 to 1 have nine edges, zero and both ends included. The lower bound
  // catches a crush that flattens the sine to a few values.
  EXPECT_LE(levels.size(), 9u);
  EXPECT_GE(levels.size(), 5u);
}

TEST(SoundSynth, NoiseFollowsItsSeed) {
  // The lambda returns the samples by value, so they outlive the temporary clip they come from.
  auto noise = [](int seed) {
    return SoundSynth::Render(MustParse(R"({"layers": [{"wave": "noise", "duration": 0.1, "seed": )" +
                                        std::to_string(seed) + "}]}"))
        ->samples();
  };
  EXPECT_EQ(noise(7), noise(7));
  EXPECT_NE(noise(7), noise(8));
}

TEST(SoundSynth, ClipsAreNormalisedToTheirPeak) {
  const std::shared_ptr<AudioClip> clip =
      SoundSynth::Render(MustParse(R"({"peak": 0.5, "layers": [{"volume": 0.01, "duration": 0.2}]})"));
  int loudest = 0;
  for (int16_t s : clip->samples()) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  // The quiet layer has to be scaled up to the requested peak: 0.5 x 32768 = 16384, and the
  // tolerance of 1 also allows for scaling by 32767.
  EXPECT_NEAR(loudest, 16384, 1);
  EXPECT_NEAR(clip->length(), 0.25, 1.0 / 44100);  // 0.2 held, 0.05 default release
}

TEST(SoundSynth, ALoopWrapsItsTailsToTheStart) {
  // One note on the last step whose release rings past the end.
  const std::string layers = R"("layers": [{"step": 0.25, "notes": ". . . C5", "envelope": {"release": 0.5}}])";
  const std::vector<float> loop = SoundSynth::RenderMix(MustParse("{\"loop\": true, " + layers + "}"));
  // The same layer without looping: its tail is cut at 1 s, not carried to the front. Both mixes
  // have the same size and can be compared over the same indices.
  const std::vector<float> once = SoundSynth::RenderMix(MustParse("{\"length\": 1, " + layers + "}"));
  ASSERT_EQ(loop.size(), 44100u);
  ASSERT_EQ(once.size(), 44100u);
  // Plain sum of squares with no bounds check, so the sizes have to be asserted before it is used.
  auto energy = [](const std::vector<float>& pcm, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += pcm[i] * pcm[i];
    return e;
  };
  // The C5 starts at 0.75 s, so sound in the first 0.1 s (4410 samples) can only be the wrapped
  // tail. Without the wrap that stretch is a rest and exactly zero.
  EXPECT_GT(energy(loop, 0, 4410), 1.0);
  EXPECT_EQ(energy(once, 0, 4410), 0.0);
  // Seamless: the jump from the last sample to the first is like any other step of the wave.
  EXPECT_LT(std::fabs(loop.front() - loop.back()), 0.1);
}

TEST(SoundSynth, WavImageDescribesThePcm) {
  const AudioClip clip("t", 22050, 1, {0, 1000, -1000, 32767});
  const std::vector<uint8_t> wav = clip.ToWav();
  // The header takes 44 bytes and the four mono samples two bytes each. The second sample, 1000,
  // therefore sits at bytes 46 and 47.
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
  // The sample rate is stored low byte first: 22050 is 0x5622, so byte 24 is 0x22 and byte 25 is
  // 0x56.
  EXPECT_EQ(wav[24] | (wav[25] << 8) | (wav[26] << 16), 22050);
  EXPECT_EQ(static_cast<int16_t>(wav[46] | (wav[47] << 8)), 1000);
  EXPECT_DOUBLE_EQ(clip.length(), 4.0 / 22050);
}

}  // namespace
