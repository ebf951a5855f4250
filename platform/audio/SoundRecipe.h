#pragma once
// How to make one sound: layers of notes played by simple voices. Read from the JSON
// recipes in assets/sounds/ (the format is described in assets/sounds/SOUNDS.md).
// Parsing checks every value, so a recipe that loads always renders.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SoundRecipe {
 public:
  enum class Waveform { Sine, Square, Saw, Triangle, Noise };

  struct Envelope {
    float attack = 0.005f;  // seconds
    float decay = 0.05f;    // seconds
    float sustain = 0.7f;   // level 0..1 held until the note's gate ends
    float release = 0.05f;  // seconds after the gate
  };

  struct Vibrato {
    float rate = 0;   // Hz
    float depth = 0;  // semitones
  };

  struct Echo {
    float delay = 0;     // seconds
    float feedback = 0;  // level of each repeat against the one before
    int count = 0;
  };

  // The sound of a note: oscillator, pitch bend, envelope and a small effect chain.
  struct Voice {
    Waveform wave = Waveform::Sine;
    float duty = 0.5f;      // square only
    float volume = 1.0f;
    float bend = 0;         // semitones reached over bendTime (0: steady pitch)
    float bendTime = 0;     // seconds; 0 means over the whole gate
    float detune = 0;       // cents of a second oscillator mixed in (0: none)
    float noiseRate = 0;    // noise only: new random value this often (Hz); 0 = every sample
    Vibrato vibrato;
    Envelope envelope;
    float lowpass = 0;      // Hz, one-pole; 0 = off
    float lowpassEnd = 0;   // Hz reached at the end of the gate; 0 = steady
    float highpass = 0;
    float highpassEnd = 0;
    float drive = 0;        // soft clipping amount; 0 = clean
    int bits = 0;           // bit crush depth; 0 = off
    int crushHold = 1;      // keep every n-th sample (sample-rate reduction)
  };

  struct Note {
    double start = 0;  // seconds from the clip's start
    double gate = 0;   // seconds held before the release
    std::vector<float> frequencies;  // several for a chord
    float velocity = 1.0f;
  };

  struct Layer {
    Voice voice;
    std::vector<Note> notes;
    Echo echo;
    unsigned seed = 1;  // noise source of this layer
  };

  std::string name;
  int sampleRate = 44100;
  double length = 0;   // seconds of the finished clip
  bool loop = false;   // a music loop: sound past the end wraps to the start
  float peak = 0.8f;   // the loudest sample after normalising
  std::vector<Layer> layers;

  // Parses a recipe text. On failure returns nothing and says why in *error.
  static std::optional<SoundRecipe> Parse(const std::string& name, std::string_view jsonText, std::string* error);

  // "A4" -> 440 Hz; "F#3", "Bb2"; nothing for a text that is no note.
  static std::optional<float> NoteFrequency(std::string_view note);

  static constexpr double kMaxLengthSeconds = 60.0;
  // Sum of every note's sounding time (chords and detuned voices count each oscillator).
  static constexpr double kMaxVoiceSeconds = 1200.0;
};
