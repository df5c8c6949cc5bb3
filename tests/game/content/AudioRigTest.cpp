// The game's sound and touch feedback in the whole game scene, driven through the frame loop with
// a scripted finger: the engine loop follows the finger in the race (a press and a release within
// one frame included), the mix is rendered to real samples, and the Android vibrator records what
// the player feels. Also the application pause, and the pipe board's plug-in sound.

#include <gtest/gtest.h>

#include "framework/audio/AudioManager.h"
#include "framework/audio/SoundSettings.h"
#include "framework/core/Dispatcher.h"
#include "framework/haptics/HapticManager.h"
#include "framework/haptics/VibrationSettings.h"
#include "game/audio/AudioPlayer.h"
#include "game/flow/GameSceneFixture.h"
#include "game/race/DefaultRocket.h"
#include "game/ui/IWarningSound.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/storage/Preferences.h"
#include "support/FeedbackProbe.h"

namespace audio_rig_test {

using platform::Vector2;

class AudioRigTest : public GameSceneFixture {
 protected:
  void SetUp() override { startGame(); }

  Vector2 middle() const {
    return Vector2(static_cast<float>(platform::Screen::width()) / 2, static_cast<float>(platform::Screen::height()) / 2);
  }
  /// A tap on the scene starts the puzzle; the race button's call starts the race.
  void reachRace() {
    input.press(middle());
    step();
    input.release();
    step();
    run(1.1);
    ASSERT_EQ(phase(), GamePhase::PuzzlePhase);
    gameplay().switchState(GamePhase::RacePhase);
    run(1.1);
    ASSERT_EQ(phase(), GamePhase::RacePhase);
  }
  /// The first touch of the race, held while the start shake and the start sound run out (a
  /// rocket left standing falls back and blows up), then lifted.
  void startRace() {
    input.press(middle());
    run(2.0);
    input.release();
    step();
  }
  static bool playing(AudioFX sound) { return AudioPlayer::IsPlaying(sound); }
  /// The plays of `sound` the audio manager is running.
  static int plays(AudioFX sound) {
    int count = 0;
    for (const Orvel::AudioElement& element : Orvel::AudioManager::instance()->playingAudioElements()) {
      count += element.audioSO.get() == AudioPlayer::BringAuidoSO(sound) ? 1 : 0;
    }
    return count;
  }

  FeedbackProbe probe{engine};
  platform::ScriptedInput input{engine};
};

TEST_F(AudioRigTest, TheRaceStartsWithItsSoundAndAVibrationAndTheLoopSoundsWhileHeld) {
  reachRace();
  const int vibrationsBefore = probe.vibrations();
  EXPECT_EQ(probe.loudness(), 0.0f) << "nothing sounds before the race starts";

  input.press(middle());
  step();
  EXPECT_TRUE(playing(AudioFX::RocketStart));
  EXPECT_TRUE(playing(AudioFX::RocketLoop));
  EXPECT_GT(probe.vibrations(), vibrationsBefore);

  run(2.0);  // the shake is over and the start sound has ended; the finger is still down
  EXPECT_FALSE(playing(AudioFX::RocketStart));
  EXPECT_TRUE(playing(AudioFX::RocketLoop));
  EXPECT_EQ(plays(AudioFX::RocketLoop), 1);
  EXPECT_GT(probe.loudness(), 0.01f);

  input.release();
  step();
  EXPECT_FALSE(playing(AudioFX::RocketLoop));
  EXPECT_EQ(probe.loudness(), 0.0f);

  input.press(middle());
  step();
  EXPECT_GT(probe.loudness(), 0.01f) << "every hold sounds the engine again";
  input.release();
  step();
  EXPECT_EQ(probe.loudness(), 0.0f);
}

TEST_F(AudioRigTest, APressAndAReleaseWithinOneFrameLeaveNoLoopBehind) {
  reachRace();
  startRace();
  ASSERT_EQ(probe.loudness(), 0.0f);

  input.press(middle());
  input.release();
  step();
  EXPECT_FALSE(playing(AudioFX::RocketLoop));
  run(0.2);
  EXPECT_FALSE(playing(AudioFX::RocketLoop));
  EXPECT_EQ(plays(AudioFX::RocketLoop), 0) << "its source went back to the pool";
  EXPECT_EQ(probe.loudness(), 0.0f);
}

TEST_F(AudioRigTest, AReleaseAndANewPressWithinOneFrameKeepOneLoop) {
  reachRace();
  startRace();
  input.press(middle());
  step();
  ASSERT_EQ(plays(AudioFX::RocketLoop), 1);

  input.release();
  input.press(middle());
  step();
  EXPECT_TRUE(playing(AudioFX::RocketLoop)) << "the finger is down again";
  EXPECT_EQ(plays(AudioFX::RocketLoop), 1) << "never a second loop over the playing one";
  EXPECT_GT(probe.loudness(), 0.01f);
  input.release();
  step();
  EXPECT_EQ(probe.loudness(), 0.0f);
}

TEST_F(AudioRigTest, TheApplicationPauseHoldsTheSoundAndTheReturnBringsItBack) {
  reachRace();
  startRace();
  input.press(middle());
  step();
  ASSERT_GT(probe.loudness(), 0.01f);

  engine.setPaused(true);
  step();
  EXPECT_EQ(probe.loudness(), 0.0f);
  engine.setPaused(false);
  step();
  EXPECT_GT(probe.loudness(), 0.01f);
  EXPECT_TRUE(playing(AudioFX::RocketLoop));
}

TEST_F(AudioRigTest, TheExplosionSoundsAndShakesAndTheFailureFollows) {
  reachRace();
  auto* rocket = dynamic_cast<DefaultRocket*>(gameplay().rocket());
  ASSERT_NE(rocket, nullptr);
  input.press(middle());
  run(1.5 + 4.0 + 0.1);  // the start shake, then the overheat time of thrust
  ASSERT_TRUE(rocket->hasExploded());
  EXPECT_TRUE(playing(AudioFX::Explode));
  EXPECT_FALSE(playing(AudioFX::RocketLoop)) << "the wreck's engine is silent with the finger still down";
  EXPECT_FALSE(playing(AudioFX::RocketStart));
  const int vibrationsAtBlast = probe.vibrations();
  run(1.0);
  EXPECT_TRUE(playing(AudioFX::LevelFailed));
  EXPECT_GT(probe.vibrations(), vibrationsAtBlast);
  input.release();
}

TEST_F(AudioRigTest, TheRigSoundsTheRacePanelsWarningAndTheEndOfALevel) {
  IWarningSound* warning = platform::findObjectOfType<IWarningSound>();
  ASSERT_NE(warning, nullptr) << "the race panel finds the rig";
  warning->playWarning();
  warning->playWarning();
  step();
  EXPECT_EQ(plays(AudioFX::Warning), 2) << "repeats may overlap";

  int before = probe.vibrations();
  Orvel::Dispatcher::instance()->dispatch(nullptr, Orvel::Event<Events::Payload::LEVEL_COMPLETED>(Events::LEVEL_COMPLETED, nullptr), false);
  step();
  EXPECT_TRUE(playing(AudioFX::LevelComplete));
  EXPECT_GT(probe.vibrations(), before);

  before = probe.vibrations();
  Orvel::Dispatcher::instance()->dispatch(nullptr, Orvel::Event<Events::Payload::LEVEL_FAILED>(Events::LEVEL_FAILED, nullptr), false);
  step();
  EXPECT_TRUE(playing(AudioFX::LevelFailed));
  EXPECT_GT(probe.vibrations(), before);
}

// The player switched both off in an earlier run: the game starts silent and still.
class StoredSettingsTest : public AudioRigTest {
 protected:
  void SetUp() override {
    platform::Preferences::current().setInt(Orvel::SoundSettings::kSoundKey, 0);
    platform::Preferences::current().setInt(Orvel::VibrationSettings::kVibrationKey, 0);
    startGame();
  }
};

TEST_F(StoredSettingsTest, TheStoredChoicesApplyAtStart) {
  EXPECT_FALSE(Orvel::AudioManager::instance()->isSoundOn());
  EXPECT_FALSE(Orvel::HapticManager::instance()->isActive());
  reachRace();
  const int before = probe.vibrations();
  input.press(middle());
  run(2.0);
  EXPECT_FALSE(playing(AudioFX::RocketStart));
  EXPECT_FALSE(playing(AudioFX::RocketLoop));
  EXPECT_EQ(probe.loudness(), 0.0f);
  EXPECT_EQ(probe.vibrations(), before);
  input.release();
}

}  // namespace audio_rig_test
