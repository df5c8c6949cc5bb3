#pragma once
// The game's sounds, made from a few oscillators, noise and filters instead of recorded files.
// A recipe names the sound ("RocketLoop"); a seed picks its noise, so a recipe and a seed always
// give the same samples on every build. Clips are mono at kSampleRate.
//
//   auto loop = Orvel::SoundSynth::synthesize("RocketLoop", 7);
//
// Every sound peaks below kPeakLimit. One-shots fade out to silence; "RocketLoop" is one seamless
// period (its last sample runs into its first), and "RocketStart" reaches the loop's level before
// its fade, so the loop started with it carries on alone.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Orvel {

class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr float kPeakLimit = 0.89f;

  SoundSynth() = delete;

  /// Every recipe, in the order of the effects they are made for.
  static const std::vector<std::string>& recipeNames();
  static bool hasRecipe(std::string_view recipe);
  /// The clip of `recipe`, named `clipName` (the recipe's name when empty); null, with a logged
  /// error, for an unknown recipe. The samples are made when first needed, or soon after the
  /// first frame by the running AudioSystem (AudioClip::deferred): start-up does not wait for them.
  static std::shared_ptr<const platform::AudioClip> synthesize(std::string_view recipe, std::uint64_t seed = 1,
                                                               std::string clipName = {});
  /// The samples alone; empty for an unknown recipe.
  static std::vector<float> samples(std::string_view recipe, std::uint64_t seed = 1);
};

}  // namespace Orvel
