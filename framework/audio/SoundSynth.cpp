#include "framework/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"

namespace Orvel {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

using Samples = std::vector<float>;

int framesOf(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

/// Per-sample coefficient of a one-pole low-pass at `hertz`.
float lowPassCoefficient(float hertz) { return 1.0f - std::exp(-2.0f * kPi * hertz / kRate); }

float smoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

class Noise {
 public:
  explicit Noise(std::uint64_t seed) : random_(seed) {}
  float white() { return random_.range(-1.0f, 1.0f); }
  platform::Random& random() { return random_; }

 private:
  platform::Random random_;
};

/// Two one-pole stages: a gentler roll-off than one, still cheap.
class LowPass {
 public:
  float process(float input, float hertz) {
    const float a = lowPassCoefficient(hertz);
    first_ += a * (input - first_);
    second_ += a * (first_ - second_);
    return second_;
  }

 private:
  float first_ = 0.0f;
  float second_ = 0.0f;
};

class Oscillator {
 public:
  /// A sine at `hertz` this sample; the phase carries over so sweeps stay smooth.
  float sine(float hertz) {
    const float value = std::sin(phase_);
    phase_ = std::fmod(phase_ + 2.0f * kPi * hertz / kRate, 2.0f * kPi);
    return value;
  }

 private:
  float phase_ = 0.0f;
};

/// Short linear ramps at both ends, so a one-shot starts and ends without a click.
void fadeEnds(Samples& samples, float attackSeconds, float releaseSeconds) {
  const int attack = std::min(framesOf(attackSeconds), static_cast<int>(samples.size()));
  const int release = std::min(framesOf(releaseSeconds), static_cast<int>(samples.size()));
  for (int i = 0; i < attack; ++i) samples[static_cast<std::size_t>(i)] *= static_cast<float>(i) / attack;
  for (int i = 0; i < release; ++i) samples[samples.size() - 1 - static_cast<std::size_t>(i)] *= static_cast<float>(i) / release;
}

float peakOf(const Samples& samples) {
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

/// Scales to `peak` exactly.
void normalize(Samples& samples, float peak) {
  const float current = peakOf(samples);
  if (current <= 0.0f) return;
  for (float& sample : samples) sample *= peak / current;
}

/// Scales down only when louder than the limit, so a fixed mix keeps its level.
void keepBelowLimit(Samples& samples) {
  const float current = peakOf(samples);
  if (current > SoundSynth::kPeakLimit) {
    for (float& sample : samples) sample *= SoundSynth::kPeakLimit / current;
  }
}

// Rocket engine -------------------------------------------------------------------------------------
// The start and the loop share these levels, so the start ends where the loop runs.

constexpr float kLoopSeconds = 2.0f;
constexpr float kRoarHertz = 650.0f;
constexpr float kRoarGain = 1.6f;
constexpr float kHumGain = 0.22f;
constexpr float kHarmonicGain = 0.12f;
constexpr float kFlutterHertz = 3.0f;  // whole cycles in the loop's period
constexpr float kFlutterDepth = 0.18f;
constexpr float kStartFadeSeconds = 0.25f;

/// The periodic part of the engine at time `t`: hum at 55 and 110 Hz.
float hum(float t) { return kHumGain * std::sin(2.0f * kPi * 55.0f * t) + kHarmonicGain * std::sin(2.0f * kPi * 110.0f * t); }
float flutter(float t) { return 1.0f + kFlutterDepth * std::sin(2.0f * kPi * kFlutterHertz * t); }

Samples rocketLoop(std::uint64_t seed) {
  const int period = framesOf(kLoopSeconds);
  const int crossfade = framesOf(0.25f);
  Noise noise(seed);
  LowPass roar;
  // Filter warm-up, so the period starts on settled noise.
  for (int i = 0; i < framesOf(0.05f); ++i) roar.process(noise.white(), kRoarHertz);
  Samples filtered(static_cast<std::size_t>(period + crossfade));
  for (float& sample : filtered) sample = roar.process(noise.white(), kRoarHertz) * kRoarGain;

  Samples loop(static_cast<std::size_t>(period));
  for (int i = 0; i < period; ++i) {
    float value = filtered[static_cast<std::size_t>(i)];
    if (i < crossfade) {
      // The noise past the period fades out over the period's head: the last sample is followed
      // by the continuation of the same noise. Equal power, as the two parts are unrelated.
      const float x = static_cast<float>(i) / crossfade;
      value = value * std::sin(0.5f * kPi * x) + filtered[static_cast<std::size_t>(period + i)] * std::cos(0.5f * kPi * x);
    }
    const float t = static_cast<float>(i) / kRate;
    loop[static_cast<std::size_t>(i)] = (value + hum(t)) * flutter(t);
  }
  keepBelowLimit(loop);
  return loop;
}

Samples rocketStart(std::uint64_t seed) {
  const int frames = framesOf(1.6f);
  Noise noise(seed);
  LowPass roar;
  LowPass burst;
  Oscillator rumble;
  Samples out(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Ignition: a bright burst that dies within a fifth of a second.
    const float ignition = 1.5f * std::exp(-t / 0.05f) * burst.process(noise.white(), 5000.0f);
    // The roar opens up as it rises, and reaches the loop's filter and level by the end.
    const float opening = smoothStep(0.0f, 1.35f, t);
    const float roarValue = roar.process(noise.white(), 180.0f + (kRoarHertz - 180.0f) * opening) * kRoarGain * opening;
    // Low rumble sliding up to the loop's hum.
    const float rumbleValue = 0.3f * (1.0f - opening) * smoothStep(0.0f, 0.15f, t) * rumble.sine(35.0f + 20.0f * opening);
    const float humValue = hum(t) * opening;
    out[static_cast<std::size_t>(i)] = ignition + (roarValue + rumbleValue + humValue) * flutter(t);
  }
  // The roar has reached the loop's level by the fade, and then dies away: the loop, started on
  // the same touch, carries on alone, and a finger already lifted hears no cut.
  fadeEnds(out, 0.003f, kStartFadeSeconds);
  keepBelowLimit(out);
  return out;
}

// One-shots ---------------------------------------------------------------------------------------

Samples explode(std::uint64_t seed) {
  const int frames = framesOf(1.8f);
  Noise noise(seed);
  LowPass body;
  LowPass debrisTone;
  Oscillator thump;
  Samples out(static_cast<std::size_t>(frames));
  // Debris: short clicks scattered over the tail, quieter the later they come.
  std::vector<std::pair<int, float>> clicks;
  for (int c = 0; c < 14; ++c) {
    const float at = noise.random().range(0.18f, 1.45f);
    clicks.emplace_back(framesOf(at), noise.random().range(0.15f, 0.35f) * std::exp(-at / 0.9f));
  }
  const int clickFrames = framesOf(0.004f);
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float white = noise.white();
    const float crack = 1.2f * std::exp(-t / 0.012f) * white;
    const float cutoff = 150.0f + 2850.0f * std::exp(-t / 0.35f);
    const float rumble = 2.2f * std::exp(-t / 0.55f) * body.process(white, cutoff);
    const float sub = 0.7f * std::exp(-t / 0.28f) * smoothStep(0.0f, 0.01f, t) * thump.sine(35.0f + 45.0f * std::exp(-t / 0.15f));
    float debris = 0.0f;
    for (const auto& [start, level] : clicks) {
      if (i >= start && i < start + clickFrames) debris += level * (white - debrisTone.process(white, 1500.0f));
    }
    out[static_cast<std::size_t>(i)] = crack + rumble + sub + debris;
  }
  fadeEnds(out, 0.0005f, 0.12f);
  normalize(out, 0.85f);
  return out;
}

/// A tone with a few odd harmonics, bright enough to cut through the engine.
float alarmTone(Oscillator& fundamental, Oscillator& third, float hertz) {
  return 0.75f * fundamental.sine(hertz) + 0.25f * third.sine(3.0f * hertz);
}

Samples warning(std::uint64_t) {
  const int frames = framesOf(0.35f);
  Oscillator fundamental;
  Oscillator third;
  Samples out(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float value = 0.0f;
    // High, then low; the clip ends in silence so the next repeat starts clean.
    if (t < 0.16f) {
      value = alarmTone(fundamental, third, 880.0f) * smoothStep(0.0f, 0.005f, t) * (1.0f - smoothStep(0.15f, 0.16f, t));
    } else if (t >= 0.17f && t < 0.33f) {
      value = alarmTone(fundamental, third, 660.0f) * smoothStep(0.17f, 0.175f, t) * (1.0f - smoothStep(0.32f, 0.33f, t));
    }
    out[static_cast<std::size_t>(i)] = value;
  }
  normalize(out, 0.7f);
  return out;
}

/// A decaying sine whose pitch moves from `fromHertz` to `toHertz`, with a click of noise at its
/// start: the small sounds of the board and the buttons.
Samples blip(std::uint64_t seed, float seconds, float fromHertz, float toHertz, float decaySeconds, float clickLevel,
             float peak) {
  const int frames = framesOf(seconds);
  Noise noise(seed);
  LowPass clickTone;
  Oscillator tone;
  Oscillator octave;
  Samples out(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float hertz = fromHertz + (toHertz - fromHertz) * smoothStep(0.0f, seconds * 0.6f, t);
    const float body = std::exp(-t / decaySeconds) * (0.8f * tone.sine(hertz) + 0.2f * octave.sine(2.0f * hertz));
    const float click = clickLevel * std::exp(-t / 0.003f) * clickTone.process(noise.white(), 4000.0f);
    out[static_cast<std::size_t>(i)] = body + click;
  }
  fadeEnds(out, 0.001f, 0.01f);
  normalize(out, peak);
  return out;
}

struct Note {
  float hertz;
  float startSeconds;
  float decaySeconds;
};

/// Bell-like notes: a sine and a quieter upper partial, each decaying on its own.
Samples chime(float seconds, const std::vector<Note>& notes, float vibratoDepth, float peak) {
  const int frames = framesOf(seconds);
  Samples out(static_cast<std::size_t>(frames), 0.0f);
  for (const Note& note : notes) {
    Oscillator tone;
    Oscillator partial;
    for (int i = framesOf(note.startSeconds); i < frames; ++i) {
      const float t = static_cast<float>(i) / kRate - note.startSeconds;
      const float hertz = note.hertz * (1.0f + vibratoDepth * std::sin(2.0f * kPi * 5.5f * t));
      const float envelope = smoothStep(0.0f, 0.004f, t) * std::exp(-t / note.decaySeconds);
      out[static_cast<std::size_t>(i)] += envelope * (0.8f * tone.sine(hertz) + 0.2f * partial.sine(2.0f * hertz));
    }
  }
  fadeEnds(out, 0.0f, 0.05f);
  normalize(out, peak);
  return out;
}

struct Recipe {
  const char* name;
  std::function<Samples(std::uint64_t)> make;
};

const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> all{
      {"RocketStart", rocketStart},
      {"RocketLoop", rocketLoop},
      {"Explode", explode},
      {"Warning", warning},
      {"UIClick", [](std::uint64_t seed) { return blip(seed, 0.06f, 1800.0f, 1700.0f, 0.012f, 0.5f, 0.6f); }},
      {"PipePick", [](std::uint64_t seed) { return blip(seed, 0.12f, 420.0f, 820.0f, 0.05f, 0.2f, 0.6f); }},
      {"PipePlug", [](std::uint64_t seed) { return blip(seed, 0.18f, 240.0f, 170.0f, 0.05f, 0.9f, 0.75f); }},
      {"PipeUnplug", [](std::uint64_t seed) { return blip(seed, 0.16f, 700.0f, 300.0f, 0.05f, 0.6f, 0.65f); }},
      {"Purchase", [](std::uint64_t) { return chime(0.5f, {{987.8f, 0.0f, 0.06f}, {1318.5f, 0.08f, 0.14f}}, 0.0f, 0.7f); }},
      {"LevelComplete",
       [](std::uint64_t) {
         return chime(1.3f, {{523.3f, 0.0f, 0.2f}, {659.3f, 0.12f, 0.2f}, {784.0f, 0.24f, 0.2f}, {1046.5f, 0.36f, 0.35f}},
                      0.0f, 0.75f);
       }},
      {"LevelFailed",
       [](std::uint64_t) {
         return chime(1.3f, {{392.0f, 0.0f, 0.18f}, {370.0f, 0.25f, 0.18f}, {349.2f, 0.5f, 0.18f}, {329.6f, 0.75f, 0.3f}},
                      0.006f, 0.7f);
       }},
  };
  return all;
}

const Recipe* findRecipe(std::string_view name) {
  for (const Recipe& recipe : recipes()) {
    if (name == recipe.name) return &recipe;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string>& SoundSynth::recipeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Recipe& recipe : recipes()) all.emplace_back(recipe.name);
    return all;
  }();
  return names;
}

bool SoundSynth::hasRecipe(std::string_view recipe) { return findRecipe(recipe) != nullptr; }

std::vector<float> SoundSynth::samples(std::string_view recipe, std::uint64_t seed) {
  const Recipe* found = findRecipe(recipe);
  return found ? found->make(seed) : std::vector<float>{};
}

std::shared_ptr<const platform::AudioClip> SoundSynth::synthesize(std::string_view recipe, std::uint64_t seed,
                                                                 std::string clipName) {
  if (!hasRecipe(recipe)) {
    platform::Log::error("[SoundSynth::synthesize] Unknown sound recipe '{0}'", recipe);
    return nullptr;
  }
  if (clipName.empty()) clipName = std::string(recipe);
  auto clip = platform::AudioClip::deferred(std::move(clipName), 1, kSampleRate,
                                            [recipe = std::string(recipe), seed] { return samples(recipe, seed); });
  if (platform::AudioSystem* audio = platform::AudioSystem::current()) audio->prepareSoon(clip);
  return clip;
}

}  // namespace Orvel
