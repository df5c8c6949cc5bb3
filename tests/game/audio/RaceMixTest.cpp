// The game's sounds as a player hears them: the bot plays whole levels through the engine's frame
// loop while a meter renders every frame's mix the way a sound device does (the system's voices
// and its output limiter, 44100 frames a second, stereo). In ordinary play the authored volumes
// keep the loud master level within the limiter's reach: it never turns the mix down by 1 dB or
// more, so nothing is squashed, and the race is still clearly heard.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameSceneFixture.h"
#include "platform/audio/AudioRenderer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/EngineModule.h"

namespace race_mix_test {

/// After each frame's sound step, renders that frame's share of the mix and keeps the deepest
/// gain reduction of the limiter, with the clips that were playing then.
class MixMeter : public platform::EngineModule {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kFramesPerStep = kSampleRate / 60;

  explicit MixMeter(const platform::AudioSystem& audio) : audio_(audio) {}

  void afterLateUpdate() override {
    renderer_.setLimiter(audio_.outputLimiter());
    const std::vector<platform::AudioVoice> voices = audio_.captureVoices();
    renderer_.adopt(voices);
    buffer_.assign(static_cast<std::size_t>(kFramesPerStep) * 2, 0.0f);
    renderer_.render(buffer_.data(), kFramesPerStep, 2, kSampleRate);
    for (float sample : buffer_) loudest = std::max(loudest, std::fabs(sample));
    const float gain = renderer_.limiter() ? renderer_.limiter()->lowestGain() : 1.0f;
    if (gain < lowestGain) {
      lowestGain = gain;
      playingAtLowest.clear();
      for (const platform::AudioVoice& voice : voices) playingAtLowest += voice.clip->name() + " ";
    }
  }

  /// Starts a new measurement, with a renderer (and limiter) of its own.
  void reset() {
    renderer_ = platform::AudioRenderer();
    lowestGain = 1.0f;
    loudest = 0.0f;
    playingAtLowest.clear();
  }

  /// Decibels the limiter turned the mix down by at most.
  float deepestReductionDecibels() const { return -20.0f * std::log10(lowestGain); }

  float lowestGain = 1.0f;
  /// The loudest sample the mix reached, after the limiter.
  float loudest = 0.0f;
  std::string playingAtLowest;

 private:
  const platform::AudioSystem& audio_;
  platform::AudioRenderer renderer_;
  std::vector<float> buffer_;
};

class RaceMixTest : public GameSceneFixture {
 protected:
  RaceMixTest() { startGame(); }

  platform::AudioSystem& audio = engine.addModule(std::make_unique<platform::AudioSystem>());
  MixMeter& meter = engine.addModule(std::make_unique<MixMeter>(audio));
};

TEST_F(RaceMixTest, OrdinaryPlayStaysWithinOneDecibelOfLimiting) {
  struct Case {
    const char* name;
    AutoPlayer::Options options;
    bool won;
  };
  AutoPlayer::Options buying;
  buying.buyUpgrades = true;  // the purchase chime, then a race won: clicks, parts, engine, warning
  AutoPlayer::Options reckless;
  reckless.style = AutoPlayer::Style::Reckless;  // held until the rocket explodes
  const Case cases[] = {{"a level won", buying, true}, {"a level lost to the heat", reckless, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    meter.reset();
    AutoPlayer bot(engine, PipeCatalog::load(), c.options);
    const std::vector<AutoPlayer::Result> results = bot.play(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.front().won, c.won);
    EXPECT_LT(meter.deepestReductionDecibels(), 1.0f) << "playing then: " << meter.playingAtLowest;
    EXPECT_GT(meter.loudest, 0.5f) << "the race is heard";
  }
}

}  // namespace race_mix_test
