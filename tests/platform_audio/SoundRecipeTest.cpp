/*
 * Checks how JSON recipe text becomes a SoundRecipe: note names turn into pitches, pattern strings
 * into timed notes, missing lengths into computed ones, and bad input into a refusal with a
 * reason. Recipes meant to be accepted go through MustParse, which turns a refusal into a test
 * failure carrying the parser's message. The refusal test calls Parse directly, because it needs
 * both the empty result and the error text. Nothing is rendered here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "platform/audio/SoundRecipe.h"

namespace {

// A refusal is recorded but does not stop the caller, since gtest's fatal assertions need a
// function returning void. The test then carries on with a default-constructed recipe.
SoundRecipe MustParse(const std::string& text) {
  std::string error;
  std::optional<SoundRecipe> recipe = SoundRecipe::Parse("test", text, &error);
  EXPECT_TRUE(recipe.has_value()) << error;
  return recipe.value_or(SoundRecipe{});
}

TEST(SoundRecipe, NoteNamesGiveEqualTemperedPitches) {
  struct Case {
    const char* note;
    double hz;
  };
  // Equal temperament multiplies by 2^(1/12) a semitone, counted from A4 = 440 Hz. C4 lies nine
  // semitones below, 440 x 2^(-9/12) = 261.626, and Bb2 lies 23 below, 116.541.
  const Case cases[] = {{"A4", 440.0}, {"A3", 220.0}, {"C4", 261.626}, {"F#3", 184.997}, {"Bb2", 116.541},
                        {"G#4", 415.305}, {"E6", 1318.51}, {"C0", 16.352}};
  for (const Case& c : cases) {
    const std::optional<float> hz = SoundRecipe::NoteFrequency(c.note);
    // Reading an empty optional is undefined, so the test has to stop here instead of noting the
    // failure and going on.
    ASSERT_TRUE(hz.has_value()) << c.note;
    EXPECT_NEAR(*hz, c.hz, 0.01) << c.note;
  }
  // The accepted form is an upper-case letter from A to G, at most one accidental and a single
  // octave digit, with nothing left over: "A44" has one digit too many, "C##4" one accidental too
  // many.
  for (const char* bad : {"", "A", "H4", "C#", "4", "A44", "a4", "C##4", "Cx4", "C-1" /* below what a recipe may play */}) {
    EXPECT_FALSE(SoundRecipe::NoteFrequency(bad).has_value()) << bad;
  }
}

TEST(SoundRecipe, PatternTokensBecomeTimedNotes) {
  // At 120 bpm a half-beat step is 0.25 s.
  const SoundRecipe recipe = MustParse(R"({"bpm": 120, "layers": [
      {"wave": "square", "freq": 100, "step": 0.5, "gate": 0.8, "notes": "C4 - . E4+G4 x X"}]})");
  ASSERT_EQ(recipe.layers.size(), 1u);
  const std::vector<SoundRecipe::Note>& notes = recipe.layers[0].notes;
  // The six tokens start 0.25 s apart, from 0 to 1.25 s. The hold and the rest make no note of
  // their own, which leaves C4, the chord and the two hits.
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_DOUBLE_EQ(notes[0].start, 0.0);
  EXPECT_DOUBLE_EQ(notes[0].gate, 0.25 * 0.8 + 0.25);  // held one more step by "-"
  EXPECT_NEAR(notes[0].frequencies.at(0), 261.626, 0.01);
  EXPECT_DOUBLE_EQ(notes[1].start, 0.75);
  ASSERT_EQ(notes[1].frequencies.size(), 2u);  // a chord
  EXPECT_NEAR(notes[1].frequencies[1], 391.995, 0.01);
  EXPECT_FLOAT_EQ(notes[2].frequencies.at(0), 100.0f);  // hits sound at the layer's own pitch
  // The case of the hit token picks its velocity: x is the softer one, X plays at full.
  EXPECT_FLOAT_EQ(notes[2].velocity, 0.6f);
  EXPECT_FLOAT_EQ(notes[3].velocity, 1.0f);
  EXPECT_DOUBLE_EQ(notes[3].start, 1.25);
}

TEST(SoundRecipe, LengthDefaultsToTheLastTailOrTheLoopSpan) {
  const SoundRecipe oneShot = MustParse(R"({"layers": [
      {"duration": 0.2, "start": 0.1, "envelope": {"release": 0.3}},
      {"duration": 0.1, "echo": {"delay": 0.2, "count": 2, "feedback": 0.5}, "envelope": {"release": 0}}]})");
  EXPECT_NEAR(oneShot.length, 0.6, 1e-6);  // 0.1 + 0.2 + 0.3 beats the echo's 0.1 + 2 x 0.2 = 0.5

  const SoundRecipe loop = MustParse(R"({"bpm": 60, "loop": true, "layers": [
      {"step": 1, "repeat": 3, "notes": "C4 . E4 .", "envelope": {"release": 2}}]})");
  EXPECT_NEAR(loop.length, 12.0, 1e-9);  // 4 steps x 3 repeats at one second a beat; tails wrap
  // Rests make no notes, so each pass yields two, and three passes six.
  EXPECT_EQ(loop.layers[0].notes.size(), 6u);

  // The given length wins over the layer's own tail: 3 beats x 60 / 120 = 1.5 s, not 3 s.
  const SoundRecipe given = MustParse(R"({"bpm": 120, "length": 3, "layers": [{"duration": 1}]})");
  EXPECT_NEAR(given.length, 1.5, 1e-9);  // beats when the recipe has a tempo
}

TEST(SoundRecipe, FrequencyEndBecomesABendInSemitones) {
  const SoundRecipe recipe = MustParse(R"({"layers": [{"freq": 200, "freqEnd": 50, "duration": 0.1}]})");
  // 12 x log2(50 / 200) = 12 x -2 = -24, two octaves down.
  EXPECT_NEAR(recipe.layers[0].voice.bend, -24.0f, 1e-4);
}

TEST(SoundRecipe, MalformedRecipesAreRefusedWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each reason is a fragment to be found in the message, which pins the path of the offending key
  // while the wording around it may change. The 50 s duration with a 20 s release shows that
  // computed lengths are limited as well as given ones. The last recipe is just 10 s long, but its
  // 256 notes with 30 s releases overlap, so the voice time is limited separately.
  const Case cases[] = {
      {"{\"layers\": [", "parse"},
      {"[1, 2]", "not a JSON object"},
      {"{}", "layers"},
      {"{\"layers\": []}", "layers"},
      {R"({"layers": [{"wave": "organ", "duration": 1}]})", "unknown wave \"organ\""},
      {R"({"layers": [{"freq": "high", "duration": 1}]})", "layers[0].freq: expected a number"},
      {R"({"layers": [{"duration": 1, "envelope": {"sustain": 2}}]})", "layers[0].envelope.sustain"},
      {R"({"layers": [{"duration": 1, "envelope": 3}]})", "layers[0].envelope: expected an object"},
      {R"({"layers": [{"duration": 1, "lowpassEnd": 500}]})", "needs a lowpass"},
      {R"({"layers": [{"duration": 1, "lowpass": 5}]})", "cutoff"},
      {R"({"layers": [{"duration": 1, "bits": 2.5}]})", "whole number"},
      {R"({"layers": [{"step": 0.1, "notes": "C4 Q9"}]})", "\"Q9\" is not a note"},
      {R"({"layers": [{"step": 0.1, "notes": "- C4"}]})", "holds nothing"},
      {R"({"layers": [{"notes": "C4"}]})", "needs a \"step\""},
      {R"({"layers": [{"step": 0.1, "notes": "   "}]})", "empty"},
      {R"({"layers": [{"step": 0.1, "notes": "C4", "duration": 1}]})", "either \"notes\" or \"duration\""},
      {R"({"layers": [{"freq": 300}]})", "needs \"notes\" or a \"duration\""},
      {R"({"layers": [{"duration": 1, "freqEnd": 20, "bend": 3}]})", "either \"freqEnd\" or \"bend\""},
      {R"({"loop": "yes", "layers": [{"duration": 1}]})", "loop"},
      {R"({"length": 90, "layers": [{"duration": 1}]})", "plausible"},
      {R"({"layers": [{"duration": 50, "envelope": {"release": 20}}]})", "plausible"},
      {R"({"length": 10, "layers": [{"step": 0.001, "repeat": 256, "notes": "C4 - - - - - - - - - - - - - - - - - - -",
           "envelope": {"release": 30}}]})",
       "voice-seconds"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SoundRecipe::Parse("bad", c.text, &error).has_value()) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << "\n  said: " << error;
  }
}

TEST(SoundRecipe, UnknownKeysAreReportedAndIgnored) {
  // Capture has to start before the parse that logs the line. The echo is off so that the expected
  // message does not clutter stderr, and is switched back on at the end for the tests that follow.
  Log::SetEchoToStderr(false);
  Log::StartCapture();
  const SoundRecipe recipe = MustParse(R"({"layers": [{"duration": 0.1, "volum": 0.5}]})");
  // The misspelt key must leave the volume at its default and not pass its 0.5 on.
  EXPECT_FLOAT_EQ(recipe.layers[0].voice.volume, 1.0f);
  EXPECT_TRUE(Log::CapturedContains("unknown key \"layers[0].volum\""));
  Log::SetEchoToStderr(true);
}

}  // namespace
