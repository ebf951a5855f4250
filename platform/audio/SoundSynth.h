#pragma once
// Our small synthesiser: turns a recipe into PCM. Pure and deterministic: the same recipe
// always gives the same samples (noise comes from a seeded generator of our own).
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"

class SoundSynth {
 public:
  // Mono float samples before normalising (the mix of every layer, tails wrapped or cut).
  static std::vector<float> RenderMix(const SoundRecipe& recipe);
  // The finished clip: normalised to the recipe's peak and quantised to 16 bits.
  static std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe);
};
