/*
 * Drives the static effect calls, which look up a sound by its effect value and play it through
 * the audio manager. The setup adds the manager before the player, and the player gets a list of
 * effect and asset pairs. Results are read from the manager's count of lent sources and from the
 * rendered mix.
 */
#include "framework/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include "framework/audio/AudioWorld.h"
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

  // These members are built before the setup runs, so the list it hands to the player already
  // holds real assets.
  std::shared_ptr<Orvel::BasicAudioSO> loop = asset("RocketLoop", constantClip(0.1f, 0.5f), true);
  std::shared_ptr<Orvel::BasicAudioSO> boom = asset("Explode", constantClip(0.2f, 0.3f));
  std::shared_ptr<Orvel::BasicAudioSO> other = asset("Other", constantClip(0.3f, 0.3f));
  Orvel::AudioManager* manager = nullptr;
};

TEST_F(AudioPlayerTest, TwoPlaysOverlapAndOneStopEndsTheSecond) {
  AudioPlayer::PlaySFX(AudioFX::RocketLoop);
  AudioPlayer::PlaySFX(AudioFX::RocketLoop);
  EXPECT_EQ(manager->inUseSourceCount(), 2);
  AudioPlayer::StopSFX(AudioFX::RocketLoop);
  // The stopped source counts as in use until a sweep, so the count drops from 2 to 1 only after a
  // step.
  step();
  EXPECT_EQ(manager->inUseSourceCount(), 1);
  EXPECT_GT(loudness(), 0.0f);
}

TEST_F(AudioPlayerTest, OnlyOnceNeverStartsASecondLoopOverAPlayingOne) {
  // The last argument asks for a play only if the effect is not already sounding.
  AudioPlayer::PlaySFX(AudioFX::RocketLoop, false, true);
  step();
  AudioPlayer::PlaySFX(AudioFX::RocketLoop, false, true);
  EXPECT_EQ(manager->inUseSourceCount(), 1);
  AudioPlayer::StopSFX(AudioFX::RocketLoop);
  step();
  // One stop is enough for silence, which shows that the second request added no hidden loop.
  EXPECT_EQ(loudness(), 0.0f);
  EXPECT_FALSE(AudioPlayer::IsPlaying(AudioFX::RocketLoop));
}

TEST_F(AudioPlayerTest, PressAndReleaseWithinOneFrameLeaveNoLoopBehind) {
  AudioPlayer::PlaySFX(AudioFX::RocketLoop, false, true);
  // No step lies between the play and the stop, so the stop must also work on a sound that has not
  // yet been through a frame.
  AudioPlayer::StopSFX(AudioFX::RocketLoop);
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(loudness(), 0.0f);
  EXPECT_EQ(manager->inUseSourceCount(), 0);
}

TEST_F(AudioPlayerTest, OnlyOncePlaysAgainAfterTheEffectEnded) {
  AudioPlayer::PlaySFX(AudioFX::Explode, false, true);
  // Forty steps outlast the 0.3 s effect, so the later request finds nothing playing.
  for (int i = 0; i < 40; ++i) step();
  EXPECT_FALSE(AudioPlayer::IsPlaying(AudioFX::Explode));
  AudioPlayer::PlaySFX(AudioFX::Explode, false, true);
  EXPECT_TRUE(AudioPlayer::IsPlaying(AudioFX::Explode));
}

TEST_F(AudioPlayerTest, FirstEntryOfAValueWins) {
  EXPECT_EQ(AudioPlayer::BringAuidoSO(AudioFX::Explode), boom.get());
  AudioPlayer::PlaySFX(AudioFX::Explode);
  step();
  // The first entry's level is 0.2; the ignored duplicate would give 0.3 times the gain.
  EXPECT_NEAR(loudness(), 0.2f * audio_world::masterGain(), 1e-4f);
}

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

TEST(AudioPlayerWithoutInstanceTest, StaticFormsDoNothing) {
  // Uses a bare engine, because the fixture's setup would create a player. The static calls must
  // cope with finding none.
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  engine.createScene("Main");
  AudioPlayer::PlaySFX(AudioFX::Explode);
  EXPECT_FALSE(AudioPlayer::IsPlaying(AudioFX::Explode));
  EXPECT_EQ(AudioPlayer::BringAuidoSO(AudioFX::Explode), nullptr);
}

}  // namespace
