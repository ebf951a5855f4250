/*
 * Turns the JSON text of a recipe into a checked SoundRecipe, or into an error text that names the
 * offending value. Parse hands the JSON tree to ParseRoot, which calls ParseLayer for each layer;
 * that in turn uses ParseVoice for the timbre and ParsePattern for the notes. The small readers
 * check type and range and throw RecipeError through Fail, and Parse catches it, so the code in
 * between needs no error returns. Note times and the clip length count in beats when there is a
 * tempo and become seconds here; envelope, bend and echo times are seconds throughout.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/sys/Log.h"

namespace {
using nlohmann::json;

// A parse failure with the path of the value that broke it ("layers[2].envelope.decay").
struct RecipeError {
  std::string text;
};

// Never returns, which is why ParseWave may end on a call to it without a return value. An empty
// `where` stands for the root of the recipe, so no path is put in front.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw RecipeError{where.empty() ? what : where + ": " + what};
}

// Only warns: a misspelt "volum" leaves the volume at its default and the recipe still loads.
void WarnUnknownKeys(const std::string& recipe, const std::string& where, const json& object,
                     const std::set<std::string>& known) {
  for (const auto& item : object.items()) {
    if (!known.count(item.key())) {
      Log::Warning(Log::Line("Sound recipe \"", recipe, "\": unknown key \"", where.empty() ? "" : where + ".",
                             item.key(), "\" ignored"));
    }
  }
}

// The result points into the parsed tree, so it is valid only as long as that tree lives.
const json* Find(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The fallback is not range-checked, so it may lie outside min .. max to mean "not given": bpm
// falls back to 0 although 20 is the least it accepts.
double Number(const json& object, const char* key, double fallback, double min, double max, const std::string& where) {
  const json* value = Find(object, key);
  if (value == nullptr) return fallback;
  const std::string path = where.empty() ? key : where + "." + key;
  if (!value->is_number()) Fail(path, "expected a number");
  const double number = value->get<double>();
  if (!std::isfinite(number) || number < min || number > max) {
    Fail(path, Log::Line(number, " is outside ", min, " .. ", max));
  }
  return number;
}

float Float(const json& object, const char* key, double fallback, double min, double max, const std::string& where) {
  return static_cast<float>(Number(object, key, fallback, min, max, where));
}

// The type check goes by how the number is written: 4 passes, while 4.0 is stored as floating
// point and fails. The range is tested before the value is narrowed to int.
int Integer(const json& object, const char* key, int fallback, int min, int max, const std::string& where) {
  const json* value = Find(object, key);
  if (value == nullptr) return fallback;
  const std::string path = where.empty() ? key : where + "." + key;
  if (!value->is_number_integer()) Fail(path, "expected a whole number");
  const long long number = value->get<long long>();
  if (number < min || number > max) Fail(path, Log::Line(number, " is outside ", min, " .. ", max));
  return static_cast<int>(number);
}

// A cutoff is 0 (off) or an audible frequency.
float Cutoff(const json& object, const char* key, const std::string& where) {
  const float hz = Float(object, key, 0, 0, 20000, where);
  if (hz != 0 && hz < 10) Fail(where + "." + key, "a filter cutoff is 0 (off) or at least 10 Hz");
  return hz;
}

SoundRecipe::Waveform ParseWave(const json& layer, const std::string& where) {
  const json* value = Find(layer, "wave");
  if (value == nullptr) return SoundRecipe::Waveform::Sine;
  if (!value->is_string()) Fail(where + ".wave", "expected a text");
  const std::string name = value->get<std::string>();
  if (name == "sine") return SoundRecipe::Waveform::Sine;
  if (name == "square") return SoundRecipe::Waveform::Square;
  if (name == "saw") return SoundRecipe::Waveform::Saw;
  if (name == "triangle") return SoundRecipe::Waveform::Triangle;
  if (name == "noise") return SoundRecipe::Waveform::Noise;
  Fail(where + ".wave", "unknown wave \"" + name + "\" (sine, square, saw, triangle, noise)");
}

// at() throws when the key is missing, so callers test for it with Find first.
const json& Object(const json& parent, const char* key, const std::string& where) {
  const json& value = parent.at(key);
  if (!value.is_object()) Fail(where + "." + key, "expected an object");
  return value;
}

struct LayerTimes {
  double unit = 1.0;  // seconds per time unit of the layer (a beat when the recipe has a tempo)
};

SoundRecipe::Voice ParseVoice(const std::string& recipe, const json& layer, const std::string& where) {
  SoundRecipe::Voice voice;
  voice.wave = ParseWave(layer, where);
  voice.duty = Float(layer, "duty", 0.5, 0.01, 0.99, where);
  voice.volume = Float(layer, "volume", 1.0, 0, 4, where);
  voice.bend = Float(layer, "bend", 0, -96, 96, where);
  voice.bendTime = Float(layer, "bendTime", 0, 0, 30, where);
  voice.detune = Float(layer, "detune", 0, -1200, 1200, where);
  voice.noiseRate = Float(layer, "noiseRate", 0, 0, 48000, where);
  if (Find(layer, "vibrato")) {
    const json& v = Object(layer, "vibrato", where);
    const std::string path = where + ".vibrato";
    WarnUnknownKeys(recipe, path, v, {"rate", "depth"});
    voice.vibrato.rate = Float(v, "rate", 0, 0, 100, path);
    voice.vibrato.depth = Float(v, "depth", 0, 0, 24, path);
  }
  if (Find(layer, "envelope")) {
    const json& e = Object(layer, "envelope", where);
    const std::string path = where + ".envelope";
    WarnUnknownKeys(recipe, path, e, {"attack", "decay", "sustain", "release"});
    // The fallbacks are the defaults already in the struct, so a partial envelope changes just the
    // values it names. These times are not scaled by the tempo.
    voice.envelope.attack = Float(e, "attack", voice.envelope.attack, 0, 30, path);
    voice.envelope.decay = Float(e, "decay", voice.envelope.decay, 0, 30, path);
    voice.envelope.sustain = Float(e, "sustain", voice.envelope.sustain, 0, 1, path);
    voice.envelope.release = Float(e, "release", voice.envelope.release, 0, 30, path);
  }
  voice.lowpass = Cutoff(layer, "lowpass", where);
  voice.lowpassEnd = Cutoff(layer, "lowpassEnd", where);
  voice.highpass = Cutoff(layer, "highpass", where);
  voice.highpassEnd = Cutoff(layer, "highpassEnd", where);
  // The synth sweeps a cutoff by a constant ratio, start * (end / start)^k, which has no meaning
  // for a start of 0.
  if (voice.lowpassEnd != 0 && voice.lowpass == 0) Fail(where + ".lowpassEnd", "needs a lowpass to start from");
  if (voice.highpassEnd != 0 && voice.highpass == 0) Fail(where + ".highpassEnd", "needs a highpass to start from");
  voice.drive = Float(layer, "drive", 0, 0, 50, where);
  voice.bits = Integer(layer, "bits", 0, 0, 16, where);
  voice.crushHold = Integer(layer, "crushHold", 1, 1, 64, where);
  return voice;
}

// Splits a pattern into its tokens (white space separates them).
std::vector<std::string> Tokens(const std::string& pattern) {
  std::vector<std::string> tokens;
  std::string current;
  for (char c : pattern) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!current.empty()) tokens.push_back(std::move(current));
      // The move leaves `current` in an unspecified state; clearing it makes sure the next token
      // starts empty.
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) tokens.push_back(std::move(current));
  return tokens;
}

// A pattern: note names ("C4", "F#3", chords "C4+E4+G4"), "." a rest, "-" holds the note
// before one more step, "x" / "X" a soft / full hit at the layer's own "freq".
std::vector<SoundRecipe::Note> ParsePattern(const json& layer, const std::string& where, double unit, float hitFreq,
                                            double* patternEnd) {
  const json* notesValue = Find(layer, "notes");
  if (!notesValue->is_string()) Fail(where + ".notes", "expected a text pattern");
  const std::vector<std::string> tokens = Tokens(notesValue->get<std::string>());
  if (tokens.empty()) Fail(where + ".notes", "the pattern is empty");
  if (tokens.size() > 4096) Fail(where + ".notes", "the pattern is too long");
  if (!Find(layer, "step")) Fail(where, "a pattern needs a \"step\"");
  // step and start are in time units, gate is a fraction of the step. At 120 bpm a unit is 0.5 s,
  // so a step of 0.5 lasts 0.25 s and the default gate of 0.9 sounds for 0.225 s of it.
  const double step = Number(layer, "step", 0, 1e-4, 16, where) * unit;
  const double gate = Number(layer, "gate", 0.9, 0.01, 1.0, where);
  const double start = Number(layer, "start", 0, 0, 600, where) * unit;
  const int repeat = Integer(layer, "repeat", 1, 1, 256, where);

  std::vector<SoundRecipe::Note> pass;
  bool lastWasNote = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    const double at = static_cast<double>(i) * step;
    if (token == ".") {
      lastWasNote = false;
      continue;
    }
    if (token == "-") {
      if (!lastWasNote) Fail(where + ".notes", Log::Line("token ", i + 1, ": \"-\" holds nothing"));
      // A hold adds a whole step, so the gap before the next token stays as it was: with a step of
      // 0.25 s, "C4 -" sounds for 0.225 + 0.25 = 0.475 s. lastWasNote stays true, so holds can
      // follow each other; after a rest, or at the very start, there is nothing to hold.
      pass.back().gate += step;
      continue;
    }
    SoundRecipe::Note note;
    note.start = at;
    note.gate = step * gate;
    if (token == "x" || token == "X") {
      note.frequencies.push_back(hitFreq);
      note.velocity = token == "X" ? 1.0f : 0.6f;
    } else {
      size_t from = 0;
      // `<=` lets the loop run once more after a trailing "+": "C4+" then gives an empty part,
      // which NoteFrequency refuses. With `<` it would pass as a plain C4.
      while (from <= token.size()) {
        const size_t plus = token.find('+', from);
        const std::string part = token.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        const std::optional<float> hz = SoundRecipe::NoteFrequency(part);
        if (!hz) Fail(where + ".notes", Log::Line("token ", i + 1, ": \"", token, "\" is not a note"));
        note.frequencies.push_back(*hz);
        if (plus == std::string::npos) break;
        from = plus + 1;
      }
    }
    pass.push_back(std::move(note));
    lastWasNote = true;
  }

  std::vector<SoundRecipe::Note> notes;
  // Counts tokens, not notes, so rests at the end of the pattern keep their time in each repeat.
  const double passLength = static_cast<double>(tokens.size()) * step;
  for (int r = 0; r < repeat; ++r) {
    for (const SoundRecipe::Note& n : pass) {
      SoundRecipe::Note copy = n;
      copy.start += start + r * passLength;
      notes.push_back(std::move(copy));
    }
  }
  *patternEnd = std::max(*patternEnd, start + passLength * repeat);
  return notes;
}

// When the layer falls silent: the latest note end including its release, plus the time of the
// last echo. A delay of 0.1 s with 3 repeats adds 0.3 s.
double EndOf(const SoundRecipe::Layer& layer) {
  double end = 0;
  for (const SoundRecipe::Note& n : layer.notes) {
    end = std::max(end, n.start + n.gate + layer.voice.envelope.release);
  }
  return end + layer.echo.delay * layer.echo.count;
}

SoundRecipe::Layer ParseLayer(const std::string& recipe, const json& layer, const std::string& where, double unit,
                              int index, double* patternEnd) {
  if (!layer.is_object()) Fail(where, "expected an object");
  WarnUnknownKeys(recipe, where, layer,
                  {"wave", "duty", "volume", "freq", "freqEnd", "bend", "bendTime", "detune", "noiseRate", "vibrato",
                   "envelope", "lowpass", "lowpassEnd", "highpass", "highpassEnd", "drive", "bits", "crushHold", "echo",
                   "seed", "start", "duration", "notes", "step", "gate", "repeat", "comment"});
  SoundRecipe::Layer out;
  out.voice = ParseVoice(recipe, layer, where);
  // Without a seed each layer gets its own number, so two otherwise equal noise layers do not
  // produce the same noise.
  out.seed = static_cast<unsigned>(Integer(layer, "seed", index + 1, 0, 1 << 30, where));
  // Used by "x" / "X" hits and by a single "duration" note. Named notes bring their own pitch.
  const float freq = Float(layer, "freq", 440, 10, 20000, where);
  if (Find(layer, "freqEnd")) {
    // Both keys end up in voice.bend, so one would silently overwrite the other.
    if (Find(layer, "bend")) Fail(where, "give either \"freqEnd\" or \"bend\"");
    const float freqEnd = Float(layer, "freqEnd", freq, 10, 20000, where);
    // Stored as an interval in semitones: 440 to 220 Hz gives 12 * log2(0.5) = -12. In a pattern
    // the same interval applies to each note, whatever its own pitch.
    out.voice.bend = 12.0f * std::log2(freqEnd / freq);
  }
  if (Find(layer, "echo")) {
    const json& e = Object(layer, "echo", where);
    const std::string path = where + ".echo";
    WarnUnknownKeys(recipe, path, e, {"delay", "feedback", "count"});
    // These fallbacks differ from the zeros of the struct: an empty "echo" object gives 3 repeats,
    // 0.1 s apart, each at half the level of the one before.
    out.echo.delay = Float(e, "delay", 0.1, 0.001, 5, path);
    out.echo.feedback = Float(e, "feedback", 0.5, 0, 1, path);
    out.echo.count = Integer(e, "count", 3, 0, 16, path);
  }

  if (Find(layer, "notes")) {
    if (Find(layer, "duration")) Fail(where, "give either \"notes\" or \"duration\"");
    out.notes = ParsePattern(layer, where, unit, freq, patternEnd);
  } else {
    if (!Find(layer, "duration")) Fail(where, "a layer needs \"notes\" or a \"duration\"");
    // A layer without a pattern is one note. It leaves *patternEnd alone, so a loop made of such
    // layers alone takes its length from where the sound ends.
    SoundRecipe::Note note;
    note.start = Number(layer, "start", 0, 0, 600, where) * unit;
    note.gate = Number(layer, "duration", 0, 1e-4, 60, where) * unit;
    note.frequencies.push_back(freq);
    out.notes.push_back(std::move(note));
  }
  return out;
}

SoundRecipe ParseRoot(const std::string& name, const json& root) {
  if (!root.is_object()) Fail("", "the recipe is not a JSON object");
  WarnUnknownKeys(name, "", root, {"sampleRate", "bpm", "length", "loop", "peak", "layers", "comment"});
  SoundRecipe recipe;
  recipe.name = name;
  recipe.sampleRate = Integer(root, "sampleRate", 44100, 8000, 96000, "");
  const double bpm = Number(root, "bpm", 0, 20, 400, "");
  // Seconds per beat, 0.5 at 120 bpm. Without a tempo the unit is one second.
  const double unit = bpm > 0 ? 60.0 / bpm : 1.0;
  if (const json* loop = Find(root, "loop")) {
    if (!loop->is_boolean()) Fail("loop", "expected true or false");
    recipe.loop = loop->get<bool>();
  }
  recipe.peak = Float(root, "peak", 0.8, 0.01, 1.0, "");

  const json* layers = Find(root, "layers");
  if (layers == nullptr || !layers->is_array() || layers->empty()) Fail("layers", "expected a list of layers");
  if (layers->size() > 64) Fail("layers", "too many layers");
  double patternEnd = 0;
  double soundEnd = 0;
  for (size_t i = 0; i < layers->size(); ++i) {
    recipe.layers.push_back(
        ParseLayer(name, (*layers)[i], Log::Line("layers[", i, "]"), unit, static_cast<int>(i), &patternEnd));
    soundEnd = std::max(soundEnd, EndOf(recipe.layers.back()));
  }

  if (Find(root, "length")) {
    // Given in the same unit as the notes: 8 at 120 bpm is 4 s. The limit on the clip length below
    // is checked after this conversion, in seconds.
    recipe.length = Number(root, "length", 0, 1e-3, 600, "") * unit;
  } else {
    // A loop lasts as long as its patterns; tails wrap round. A one-shot lets every tail ring out.
    recipe.length = recipe.loop && patternEnd > 0 ? patternEnd : soundEnd;
  }
  if (recipe.length <= 0 || recipe.length > SoundRecipe::kMaxLengthSeconds) {
    Fail("length", Log::Line(recipe.length, " s is not a plausible clip length"));
  }
  // An explicit length, or a loop, can be much shorter than its notes. The renderer still
  // allocates each layer up to its last echo, so this limit bounds that memory.
  if (soundEnd > SoundRecipe::kMaxLengthSeconds * 2) Fail("layers", "notes run far past any plausible length");
  // Bounds the work of rendering, so no recipe can stall the first use of a sound.
  double voiceSeconds = 0;
  for (const SoundRecipe::Layer& layer : recipe.layers) {
    const double voices = layer.voice.detune != 0 ? 2.0 : 1.0;
    for (const SoundRecipe::Note& n : layer.notes) {
      // Counts what RenderVoice has to compute. A three-note chord with detune, a gate of 1 s and
      // a release of 0.05 s costs 1.05 * 2 * 3 = 6.3. Echoes are not counted, as they are copies
      // of finished samples.
      voiceSeconds += (n.gate + layer.voice.envelope.release) * voices * static_cast<double>(n.frequencies.size());
    }
  }
  if (voiceSeconds > SoundRecipe::kMaxVoiceSeconds) {
    Fail("layers", Log::Line("the notes add up to ", voiceSeconds, " voice-seconds (at most ",
                             SoundRecipe::kMaxVoiceSeconds, ")"));
  }
  return recipe;
}
}  // namespace

// Reads a capital letter, at most one "#" or "b", an optional minus and a single octave digit,
// which makes 2 to 4 characters. Lower-case letters are refused.
std::optional<float> SoundRecipe::NoteFrequency(std::string_view note) {
  if (note.size() < 2 || note.size() > 4) return std::nullopt;
  // Semitones above C, since octave numbers change at C and not at A.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = note[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semitone;
    ++i;
  } else if (note[i] == 'b') {
    --semitone;
    ++i;
  }
  // Reached by a text such as "C#", which has an accidental but no octave.
  if (i >= note.size()) return std::nullopt;
  bool negative = false;
  if (note[i] == '-') {
    negative = true;
    ++i;
  }
  if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return std::nullopt;
  const int octave = (note[i] - '0') * (negative ? -1 : 1);
  // MIDI numbering, with A4 = (4 + 1) * 12 + 9 = 69. An accidental may cross the octave: "Cb4"
  // gives 59, the same as "B3".
  const int midi = (octave + 1) * 12 + semitone;
  const double hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  // The lower limit is the one that matters: "C-1" is about 8.2 Hz and is refused, while the
  // highest name, "B#9", stays below 17 kHz.
  if (hz < 10 || hz > 20000) return std::nullopt;
  return static_cast<float>(hz);
}

// `error` may be null and is written only on failure. Syntax errors from the JSON library arrive
// as json::exception and are reported the same way as a RecipeError.
std::optional<SoundRecipe> SoundRecipe::Parse(const std::string& name, std::string_view jsonText, std::string* error) {
  try {
    const json root = json::parse(jsonText.begin(), jsonText.end());
    return ParseRoot(name, root);
  } catch (const RecipeError& e) {
    if (error) *error = e.text;
  } catch (const json::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}
