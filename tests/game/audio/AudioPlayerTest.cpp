/*
 * Plays, stops and queries sound effects through the player's static calls and checks the outcome
 * on the audio manager's source count and on the measured loudness. The fixture first creates a
 * manager, then a player with a short list of effects. Starts and stops are requested between
 * frames, and the tests step the world before they measure what is heard. The last tests need no
 * playing audio: they cover the calls without a player and the loading of effect lists from text
 * assets.
 */
#include "game/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include "framework/audio/AudioWorld.h"
#include "framework/audio/SoundAssets.h"
#include "platform/storage/Environment.h"
#include "platform/storage/TextAssets.h"
#include "platform/log/Log.h"

namespace {

using audio_world::asset;
using audio_world::AudioWorld;
using audio_world::constantClip;

class AudioPlayerTest : public AudioWorld {
 protected:
  void SetUp() override {
    manager = &addManager();
    platform::SceneObject::create("Player").addComponent<AudioPlayer>(std::vector<Orvel::AudioData<AudioFX>>{
        {AudioFX::RocketLoop, loop},
        {AudioFX::Explode, boom},
        {AudioFX::Explode, other},  // never used: the first entry wins
    });
  }

  // Each clip has its own constant level, so the measured loudness tells which one is playing.
  // These members are built before SetUp() hands them to the player.
  std::shared_ptr<Orvel::BasicAudioSO> loop = asset("RocketLoop", constantClip(0.1f, 0.5f), true);
  std::shared_ptr<Orvel::BasicAudioSO> boom = asset("Explode", constantClip(0.2f, 0.3f));
  std::shared_ptr<Orvel::BasicAudioSO> other = asset("Other", constantClip(0.3f, 0.3f));
  Orvel::AudioManager* manager = nullptr;
};

// Without the only-once flag each play takes a source of its own. One stop ends one of the two,
// and the remaining loop is still heard after the step.
TEST_F(AudioPlayerTest, TwoPlaysOverlapAndOneStopEndsTheSecond) {
  AudioPlayer::PlaySFX(AudioFX::RocketLoop);
  AudioPlayer::PlaySFX(AudioFX::RocketLoop);
  EXPECT_EQ(manager->inUseSourceCount(), 2);
  AudioPlayer::StopSFX(AudioFX::RocketLoop);
  step();
  EXPECT_EQ(manager->inUseSourceCount(), 1);
  EXPECT_GT(loudness(), 0.0f);
}

// The third argument asks for a start only if the effect is not already playing. The second
// request therefore adds no source, and a single stop is enough for silence.
TEST_F(AudioPlayerTest, OnlyOnceNeverStartsASecondLoopOverAPlayingOne) {
  AudioPlayer::PlaySFX(AudioFX::RocketLoop, false, true);
  step();
  AudioPlayer::PlaySFX(AudioFX::RocketLoop, false, true);
  EXPECT_EQ(manager->inUseSourceCount(), 1);
  AudioPlayer::StopSFX(AudioFX::RocketLoop);
  step();
  EXPECT_EQ(loudness(), 0.0f);
  EXPECT_FALSE(AudioPlayer::IsPlaying(AudioFX::RocketLoop));
}

// The stop arrives before any frame has run, so it must also catch a sound that was requested but
// has not been heard yet. Several steps follow to show that it does not start late.
TEST_F(AudioPlayerTest, PressAndReleaseWithinOneFrameLeaveNoLoopBehind) {
  AudioPlayer::PlaySFX(AudioFX::RocketLoop, false, true);
  AudioPlayer::StopSFX(AudioFX::RocketLoop);
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(loudness(), 0.0f);
  EXPECT_EQ(manager->inUseSourceCount(), 0);
}

TEST_F(AudioPlayerTest, OnlyOncePlaysAgainAfterTheEffectEnded) {
  AudioPlayer::PlaySFX(AudioFX::Explode, false, true);
  // Enough steps for the unlooped clip to run out. From then on the only-once check no longer
  // holds a new start back.
  for (int i = 0; i < 40; ++i) step();
  EXPECT_FALSE(AudioPlayer::IsPlaying(AudioFX::Explode));
  AudioPlayer::PlaySFX(AudioFX::Explode, false, true);
  EXPECT_TRUE(AudioPlayer::IsPlaying(AudioFX::Explode));
}

// Explode is listed twice, with boom at level 0.2 and other at 0.3. Both the lookup and the
// loudness, 0.2 times the master gain, point to the first.
TEST_F(AudioPlayerTest, FirstEntryOfAValueWins) {
  EXPECT_EQ(AudioPlayer::BringAuidoSO(AudioFX::Explode), boom.get());
  AudioPlayer::PlaySFX(AudioFX::Explode);
  step();
  EXPECT_NEAR(loudness(), 0.2f * audio_world::masterGain(), 1e-4f);
}

// Playing an effect without an entry logs its name instead of throwing, and looking one up gives
// null, which callers have to expect.
TEST_F(AudioPlayerTest, UnmappedValueIsLoggedByName) {
  platform::LogCapture log;
  AudioPlayer::PlaySFX(AudioFX::NoSound);
  EXPECT_TRUE(log.contains("[AudioPlayer::playerSFX] Could not found SFX: 'NoSound'"));
  EXPECT_EQ(AudioPlayer::BringAuidoSO(AudioFX::Warning), nullptr);
}

TEST_F(AudioPlayerTest, SoundOffKeepsEffectsSilent) {
  manager->setSoundOn(false);
  AudioPlayer::PlaySFX(AudioFX::Explode);
  EXPECT_FALSE(AudioPlayer::IsPlaying(AudioFX::Explode));
}

TEST_F(AudioPlayerTest, StopAllStopsEveryListedEffect) {
  AudioPlayer::PlaySFX(AudioFX::RocketLoop);
  AudioPlayer::PlaySFX(AudioFX::Explode);
  AudioPlayer::StopAllSFX();
  step();
  EXPECT_EQ(loudness(), 0.0f);
}

// A plain test without the fixture, so the scene has no player. The static calls must then return
// quietly with false or null.
TEST(AudioPlayerWithoutInstanceTest, StaticFormsDoNothing) {
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  engine.createScene("Main");
  AudioPlayer::PlaySFX(AudioFX::Explode);
  EXPECT_FALSE(AudioPlayer::IsPlaying(AudioFX::Explode));
  EXPECT_EQ(AudioPlayer::BringAuidoSO(AudioFX::Explode), nullptr);
}

platform::TextAssets shippedAssets() {
  return platform::TextAssets(platform::TextAssets::rootFrom(platform::Environment::process()));
}

TEST(AudioPlayerListTest, ShippedListMapsEveryEffectToItsOwnSynthesisedAsset) {
  platform::LogCapture log;
  const auto list = AudioPlayer::authoredList(shippedAssets());
  EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
  // Eleven entries, together with one found for each value from 1 to 11 below, mean that no effect
  // is missing or listed twice.
  ASSERT_EQ(list.size(), 11u);
  for (int value = 1; value <= 11; ++value) {
    const AudioFX effect = static_cast<AudioFX>(value);
    SCOPED_TRACE(toLogText(effect));
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.soundFX == effect; });
    // Has to be an ASSERT: the lines after it dereference the iterator.
    ASSERT_NE(found, list.end());
    ASSERT_EQ(found->audio->clips().size(), 1u);
    EXPECT_EQ(found->audio->isLooped(), effect == AudioFX::RocketLoop);
    EXPECT_GT(found->audio->clips().front()->lengthSeconds(), 0.0);
  }
}

// The first entry names an unknown effect and the second a missing asset; both are dropped with a
// log line. The third uses the same effect as the second and still loads, so a failed entry does
// not reserve its effect.
TEST(AudioPlayerListTest, ABadEntryIsSkippedAndTheOthersLoad) {
  platform::LogCapture log;
  const auto list = Orvel::SoundAssets::playerList<AudioFX>(Orvel::SoundAssets::parsePlayerEntries(shippedAssets(), R"({"sounds": [
      {"soundFX": "Kazoo", "asset": "UIClick"},
      {"soundFX": "UIClick", "asset": "Missing"},
      {"soundFX": "UIClick", "asset": "UIClick"}]})"), audioFXFromName);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().soundFX, AudioFX::UIClick);
  EXPECT_TRUE(log.contains("skipped an entry: effect 'Kazoo'"));
  EXPECT_TRUE(log.contains("'Missing'"));
}

}  // namespace
