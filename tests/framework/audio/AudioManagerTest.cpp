/*
 * Checks the audio manager by what is heard and by its bookkeeping: tests play assets, step the
 * engine and then measure the rendered mix or count sources and playing elements. Pooled sources
 * are lent to sounds and come back once a sweep finds them finished or stopped, so many checks
 * need a step first. The later tests cover sources the caller owns, a full pool, and sound held or
 * stopped from outside.
 */
#include "framework/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "framework/audio/SoundSettings.h"
#include "framework/core/OrvelConstants.h"
#include "framework/core/OrvelExtensions.h"
#include "platform/log/Log.h"
#include "framework/audio/AudioWorld.h"

namespace {

using audio_world::asset;
using audio_world::AudioWorld;
using audio_world::constantClip;
using audio_world::masterGain;

// GoogleTest builds a new fixture for each test, so mixer, audio system and pool start fresh.
// `addManager` must run before `pooledSourceCount`, which reads the pool host it sets.
class AudioManagerTest : public AudioWorld {};

TEST_F(AudioManagerTest, PlayingSoundIsHeardThroughMasterAndStoppedOneIsSilent) {
  Orvel::AudioManager& manager = addManager();
  auto sound = asset("Hum", constantClip(0.1f, 5.0f));
  manager.play(*sound);
  step();
  EXPECT_NEAR(loudness(), 0.1f * masterGain(), 1e-4f);

  // Master volume scales every pooled sound.
  mixer->setFloat(Orvel::AudioManager::ExposedVolumeParam, -6.0206f);
  step();
  // -6.0206 dB is a gain of about 0.5, so 0.1 becomes 0.05. `masterGain()` is not a factor here
  // because the new value replaced the level set at start.
  EXPECT_NEAR(loudness(), 0.05f, 1e-4f);

  manager.stop(*sound);
  step();
  EXPECT_EQ(loudness(), 0.0f);
  EXPECT_FALSE(manager.isPlaying(*sound));
}

TEST_F(AudioManagerTest, LimiterKeepsTheLoudMasterLevelFromClipping) {
  Orvel::AudioManager& manager = addManager();
  auto loud = asset("Loud", constantClip(0.8f, 5.0f));
  manager.play(*loud);
  step();
  std::vector<float> out(500, 0.0f);
  // 500 frames at `kRate` are half a second, well within the five-second clip, so the last sample
  // still carries sound.
  audio.render(out.data(), 500, 1, audio_world::kRate);
  ASSERT_GT(0.8f * masterGain(), 1.0f);  // would clip without the limiter
  for (float sample : out) EXPECT_LE(std::fabs(sample), platform::AudioLimiter::kDefaultCeiling + 1e-5f);
  // The end of the block sits at the ceiling, which shows that the limiter holds the level there
  // instead of merely turning the sound down.
  EXPECT_NEAR(out.back(), platform::AudioLimiter::kDefaultCeiling, 1e-3f);
}

TEST_F(AudioManagerTest, WithoutMasterGroupTheCreationStepLogsAndPoolStillWorks) {
  // Capture starts before the component is added, because the message is logged while it is being
  // added. This test has no pool host, so it must not call `pooledSourceCount`.
  platform::LogCapture log;
  auto& manager = platform::SceneObject::create("Audio").addComponent<Orvel::AudioManager>(nullptr, nullptr);
  EXPECT_TRUE(log.contains("[AudioManager::Awake] could not found 'Master' group in audio mixer!"));
  auto sound = asset("Hum", constantClip(0.2f, 1.0f));
  manager.play(*sound);
  step();
  EXPECT_TRUE(manager.isPlaying(*sound));
  EXPECT_NEAR(loudness(), 0.2f, 1e-4f);  // no group: unscaled
}

TEST_F(AudioManagerTest, FinishedPooledSourceIsReusedAfterTheSweep) {
  Orvel::AudioManager& manager = addManager();
  auto blip = asset("Blip", constantClip(0.1f, 0.05f));
  manager.play(*blip);
  EXPECT_EQ(pooledSourceCount(), 1);
  EXPECT_EQ(manager.inUseSourceCount(), 1);
  // Ten frames outlast the 0.05 second clip, and the sweep then returns its source.
  for (int i = 0; i < 10; ++i) step();
  EXPECT_EQ(manager.inUseSourceCount(), 0);
  EXPECT_EQ(manager.availableSourceCount(), 1);
  EXPECT_TRUE(manager.playingAudioElements().empty());
  manager.play(*blip);
  // Still one source: the second play borrowed the returned one instead of adding another.
  EXPECT_EQ(pooledSourceCount(), 1);
}

TEST_F(AudioManagerTest, OverlappingPlaysOfOneAssetStopOnlyTheLatest) {
  Orvel::AudioManager& manager = addManager();
  auto hum = asset("Hum", constantClip(0.1f, 0.5f));
  manager.play(*hum);
  // Moves the first play on by 0.2 of its 0.5 seconds, so it is still sounding when the second
  // starts and needs a source of its own.
  step(0.2);
  manager.play(*hum);
  EXPECT_EQ(pooledSourceCount(), 2);
  EXPECT_EQ(manager.playingAudioElements().size(), 2u);
  manager.stop(*hum);
  // The asset answers for its latest play only, so this is false although the first play is still
  // audible.
  EXPECT_FALSE(manager.isPlaying(*hum));
  // The stopped element waits for the sweep.
  EXPECT_EQ(manager.playingAudioElements().size(), 2u);
  step();
  EXPECT_EQ(manager.playingAudioElements().size(), 1u);
  EXPECT_NEAR(loudness(), 0.1f * masterGain(), 1e-4f);  // the first play goes on
  for (int i = 0; i < 30; ++i) step();
  EXPECT_TRUE(manager.playingAudioElements().empty());
  EXPECT_EQ(manager.availableSourceCount(), 2);
}

TEST_F(AudioManagerTest, SourceBackInThePoolNoLongerAnswersForItsEarlierAsset) {
  Orvel::AudioManager& manager = addManager();
  auto blip = asset("Blip", constantClip(0.1f, 0.05f));
  auto hum = asset("Hum", constantClip(0.2f, 5.0f));
  manager.play(*blip);
  for (int i = 0; i < 10; ++i) step();
  // The asset has let go of its source, so later calls on it cannot reach whatever sound borrows
  // that source next.
  EXPECT_EQ(blip->source(), nullptr);

  manager.play(*hum);  // lent the source the blip played on
  EXPECT_EQ(pooledSourceCount(), 1);
  EXPECT_FALSE(manager.isPlaying(*blip));
  // Must do nothing: if the blip still pointed at the shared source, this would silence the hum.
  manager.stop(*blip);
  step();
  EXPECT_TRUE(manager.isPlaying(*hum));
  EXPECT_GT(loudness(), 0.0f);
}

TEST_F(AudioManagerTest, SoundOffStopsEveryPlayIncludingEarlierOverlappingOnes) {
  Orvel::AudioManager& manager = addManager();
  // Looping clips never end by themselves, so the silence below can only come from switching sound
  // off. Two overlapping plays matter because stopping the asset would reach just the later one.
  auto loop = asset("Loop", constantClip(0.1f, 0.5f), true);
  manager.play(*loop);
  manager.play(*loop);
  step();
  ASSERT_GT(loudness(), 0.0f);

  manager.setSoundOn(false);
  step();
  EXPECT_EQ(loudness(), 0.0f);
  EXPECT_EQ(manager.inUseSourceCount(), 0);
  EXPECT_EQ(manager.availableSourceCount(), 2);

  manager.play(*loop);
  step();
  EXPECT_EQ(loudness(), 0.0f);
  // A play while sound is off is dropped without borrowing a source, so nothing is left waiting to
  // start.
  EXPECT_EQ(loop->source(), nullptr);

  manager.setSoundOn(true);
  step();
  EXPECT_EQ(loudness(), 0.0f);  // nothing resumes by itself
  manager.play(*loop);
  step();
  EXPECT_GT(loudness(), 0.0f);
}

TEST_F(AudioManagerTest, SoundStateEventSwitchesSoundOff) {
  Orvel::AudioManager& manager = addManager();
  auto hum = asset("Hum", constantClip(0.1f, 5.0f));
  manager.play(*hum);
  auto& sender = platform::SceneObject::create("Settings").transform();
  Orvel::OrvelExtensions::dispatchEvent(sender, Orvel::Event<bool>(Orvel::OrvelConstants::Events::SETTINGS_SOUND_STATE_CHANED, false), false);
  // Checked before any step: the event takes effect during the dispatch itself.
  EXPECT_FALSE(manager.isSoundOn());
  step();
  EXPECT_EQ(loudness(), 0.0f);
}

TEST_F(AudioManagerTest, CallerOwnedSourceIsRegisteredOnceAndNeverPooled) {
  Orvel::AudioManager& manager = addManager();
  auto hum = asset("Hum", constantClip(0.1f, 5.0f));
  auto& own = platform::SceneObject::create("Own").addComponent<platform::AudioSource>();
  // Keeps the source quiet until the asset plays it.
  own.setPlayOnAwake(false);
  hum->play(&own);
  // Playing again on the same source must not add a second element.
  hum->play(&own);
  EXPECT_EQ(manager.playingAudioElements().size(), 1u);
  EXPECT_TRUE(own.isPlaying());
  hum->stop();
  EXPECT_FALSE(own.isPlaying());
  // The caller's source is not handed to the pool after the stop, or another sound could later be
  // played on it.
  EXPECT_EQ(manager.availableSourceCount(), 0);
  EXPECT_EQ(pooledSourceCount(), 0);
}

TEST_F(AudioManagerTest, ACallersSourceThatTheCallerPausedIsSwept) {
  Orvel::AudioManager& manager = addManager();
  auto hum = asset("Hum", constantClip(0.1f, 5.0f));
  auto& own = platform::SceneObject::create("Own").addComponent<platform::AudioSource>();
  own.setPlayOnAwake(false);
  hum->play(&own);
  step();
  EXPECT_EQ(manager.playingAudioElements().size(), 1u);
  // A pause by the caller counts as no longer playing, so the element is dropped. A pause of the
  // whole application is different: there the elements are kept.
  own.pause();
  step();
  EXPECT_TRUE(manager.playingAudioElements().empty());
  EXPECT_EQ(pooledSourceCount(), 0);
}

TEST_F(AudioManagerTest, PoolIsCappedAndTakesTheOldestOneShotWhenAllAreLent) {
  Orvel::AudioManager& manager = addManager();
  std::vector<std::shared_ptr<Orvel::BasicAudioSO>> sounds;
  // One play more than the pool can hold, with no step between and clips of five seconds, so no
  // source frees up by itself. The last play takes the source of the first sound, and the second
  // sound shows that only one was taken.
  for (int i = 0; i < Orvel::AudioManager::kMaxPooledSources + 1; ++i) {
    sounds.push_back(asset("Sound" + std::to_string(i), constantClip(0.01f, 5.0f)));
    manager.play(*sounds.back());
  }
  EXPECT_EQ(pooledSourceCount(), Orvel::AudioManager::kMaxPooledSources);
  EXPECT_FALSE(manager.isPlaying(*sounds.front()));
  EXPECT_TRUE(manager.isPlaying(*sounds[1]));
  EXPECT_TRUE(manager.isPlaying(*sounds.back()));
  EXPECT_EQ(manager.playingAudioElements().size(), static_cast<std::size_t>(Orvel::AudioManager::kMaxPooledSources));
}

TEST_F(AudioManagerTest, PoolFullOfLoopsDropsANewSoundWithAWarning) {
  Orvel::AudioManager& manager = addManager();
  std::vector<std::shared_ptr<Orvel::BasicAudioSO>> loops;
  for (int i = 0; i < Orvel::AudioManager::kMaxPooledSources; ++i) {
    loops.push_back(asset("Loop" + std::to_string(i), constantClip(0.01f, 1.0f), true));
    manager.play(*loops.back());
  }
  // Capture begins once the pool is full, so the warning can only come from the extra sound.
  platform::LogCapture log;
  auto extra = asset("Extra", constantClip(0.01f, 1.0f));
  manager.play(*extra);
  EXPECT_TRUE(log.contains("sound dropped"));
  EXPECT_FALSE(manager.isPlaying(*extra));
  // Loops are not taken over for a new sound, unlike the one-shots in the test above.
  for (const auto& loop : loops) EXPECT_TRUE(manager.isPlaying(*loop));
}

TEST_F(AudioManagerTest, SoundsHoldWhileTheApplicationIsPausedOrUnfocused) {
  Orvel::AudioManager& manager = addManager();
  auto hum = asset("Hum", constantClip(0.1f, 0.5f));
  manager.play(*hum);
  step();
  engine.setPaused(true);
  for (int i = 0; i < 60; ++i) step();  // longer than the sound: it must not end or be swept
  EXPECT_EQ(loudness(), 0.0f);
  EXPECT_EQ(manager.playingAudioElements().size(), 1u);
  // Focus is lost before the pause is lifted, so no frame runs with both clear and each condition
  // is shown to hold the sound alone.
  engine.setFocused(false);
  engine.setPaused(false);
  step();
  EXPECT_EQ(loudness(), 0.0f);  // still out of focus
  engine.setFocused(true);
  step();
  // The half-second clip is still playing after more than 60 frames, so its position stood still
  // meanwhile.
  EXPECT_TRUE(manager.isPlaying(*hum));
  EXPECT_GT(loudness(), 0.0f);
}

TEST_F(AudioManagerTest, DisablingTheManagerStopsEverything) {
  Orvel::AudioManager& manager = addManager();
  auto hum = asset("Hum", constantClip(0.1f, 5.0f));
  manager.play(*hum);
  // The clip has nearly five seconds left, so the silence comes from disabling the manager.
  manager.setEnabled(false);
  step();
  EXPECT_EQ(loudness(), 0.0f);
}

}  // namespace
