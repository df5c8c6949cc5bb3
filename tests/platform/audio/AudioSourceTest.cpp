/*
 * Runs AudioSource components through engine frames and checks their playback state, position and
 * settings. A source is stopped, playing or paused; play(), pause(), unPause() and stop() move it
 * between these, and the AudioSystem advances the position of playing sources once per frame. Most
 * tests take a source that does not start by itself, act on it, step the engine by a fixed frame
 * time and read time() back. The last tests run without an AudioSystem, or add one late, to show
 * that a source keeps its state but needs the system to advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/audio/AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

using audio_test::AudioFixture;
using audio_test::rampClip;

// Frames of 1/8 s add up exactly in binary, so ends and wraps land where the test says.
constexpr double kFrame = 0.125;

class AudioSourceTest : public AudioFixture {
 protected:
  /// A mono clip of `seconds` at 800 frames per second.
  static std::shared_ptr<const AudioClip> clipOf(double seconds) {
    // The cast drops any fraction of a frame. The lengths used here come out whole, such as 0.5 s
    // giving 400 frames.
    return rampClip(static_cast<int>(seconds * 800.0), 800);
  }
};

// Playing and its state ---------------------------------------------------------------------------

TEST_F(AudioSourceTest, IsPlayingRightAfterPlay) {
  AudioSource& sound = source(clipOf(1.0));
  sound.play();
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_EQ(sound.time(), 0.0);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  AudioSource& sound = source(nullptr);
  sound.play();
  EXPECT_FALSE(sound.isPlaying());
}

TEST_F(AudioSourceTest, RefusesToPlayWhileDisabledOrInactive) {
  struct Case {
    const char* what;
    void (*switchOff)(AudioSource&);
  };
  const Case cases[] = {
      {"disabled component", [](AudioSource& sound) { sound.setEnabled(false); }},
      {"inactive object", [](AudioSource& sound) { sound.sceneObject().setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The object is named after the case because the logged message quotes the object's name.
    AudioSource& sound = source(clipOf(1.0), c.what);
    c.switchOff(sound);
    // Starts after the source was switched off, so what it captures comes from play().
    LogCapture log;
    sound.play();
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_TRUE(log.contains("'" + std::string(c.what) + "' cannot play while it is disabled"));
  }
}

TEST_F(AudioSourceTest, TimeAdvancesByRealFrameTimeTimesPitch) {
  for (float pitch : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(pitch);
    AudioSource& sound = source(clipOf(4.0));
    sound.setPitch(pitch);
    sound.play();
    // Six frames are 0.75 s, which at pitch 2 covers 1.5 s of the 4 s clip, so no case reaches the
    // end.
    engine.runFrames(6, kFrame);
    EXPECT_NEAR(sound.time(), 6 * kFrame * pitch, 1e-9);
    Object::destroyImmediate(sound.sceneObject());
  }
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowOrStopSound) {
  AudioSource& sound = source(clipOf(4.0));
  sound.play();
  // A scale of 0 halts scaled game time. The position must still move, because sources advance by
  // unscaled time.
  Time::setTimeScale(0.0f);
  engine.runFrames(4, kFrame);
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_NEAR(sound.time(), 4 * kFrame, 1e-9);
}

// A component that starts its sound in its update.
class PlaysInUpdate : public Component {
 public:
  Ref<AudioSource> sound;

 protected:
  void update() override {
    // Without the isPlaying() check every frame would call play() again, which rewinds a playing
    // sound and would hold its time at 0.
    if (sound && !sound->isPlaying()) sound->play();
  }
};

TEST_F(AudioSourceTest, SoundStartedDuringAFrameAdvancesFromTheNextFrame) {
  AudioSource& sound = source(clipOf(4.0));
  sound.sceneObject().addComponent<PlaysInUpdate>().sound = sound;
  // The sound starts inside this frame, so the frame's 0.125 s is not counted for it; the next
  // step is the first that counts.
  step(kFrame);
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_EQ(sound.time(), 0.0);
  step(kFrame);
  EXPECT_NEAR(sound.time(), kFrame, 1e-9);
}

TEST_F(AudioSourceTest, SoundThatDoesNotLoopEndsAtTheEndOfItsClip) {
  AudioSource& sound = source(clipOf(0.5));
  sound.play();
  // Three frames reach 0.375 s of the 0.5 s clip. The fourth lands exactly on 0.5, which already
  // counts as the end and rewinds the source.
  engine.runFrames(3, kFrame);
  EXPECT_TRUE(sound.isPlaying());
  step(kFrame);
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_EQ(sound.time(), 0.0);
}

TEST_F(AudioSourceTest, LoopingSoundWrapsAroundItsClip) {
  AudioSource& sound = source(clipOf(0.5));
  sound.setLoop(true);
  sound.setPitch(2.0f);
  sound.play();
  engine.runFrames(3, kFrame);  // 0.75 s of clip at pitch 2
  EXPECT_TRUE(sound.isPlaying());
  // The overshoot is kept: 0.75 s in a 0.5 s clip leaves 0.25 s instead of starting again at 0.
  EXPECT_NEAR(sound.time(), 0.25, 1e-9);
}

// Stop, pause, resume -------------------------------------------------------------------------------

TEST_F(AudioSourceTest, StopEndsAndRewinds) {
  AudioSource& sound = source(clipOf(4.0));
  sound.play();
  engine.runFrames(2, kFrame);
  sound.stop();
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_EQ(sound.time(), 0.0);
  // Further frames show that the system no longer advances a stopped source.
  engine.runFrames(2, kFrame);
  EXPECT_EQ(sound.time(), 0.0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
  AudioSource& sound = source(clipOf(4.0));
  sound.play();
  engine.runFrames(2, kFrame);
  sound.pause();
  // isPlaying() is false for both paused and stopped sources; isPaused() tells them apart.
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_TRUE(sound.isPaused());
  engine.runFrames(3, kFrame);
  EXPECT_NEAR(sound.time(), 2 * kFrame, 1e-9);

  sound.unPause();
  EXPECT_TRUE(sound.isPlaying());
  step(kFrame);
  EXPECT_NEAR(sound.time(), 3 * kFrame, 1e-9);
}

TEST_F(AudioSourceTest, PlayResumesAPausedSoundAndRestartsAPlayingOne) {
  AudioSource& sound = source(clipOf(4.0));
  sound.play();
  engine.runFrames(2, kFrame);
  sound.pause();
  // On a paused source play() acts like unPause() and keeps the place. The second call below meets
  // a playing source and rewinds it.
  sound.play();
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_NEAR(sound.time(), 2 * kFrame, 1e-9);

  sound.play();
  EXPECT_EQ(sound.time(), 0.0);
}

TEST_F(AudioSourceTest, UnPauseDoesNotStartAStoppedSound) {
  AudioSource& sound = source(clipOf(4.0));
  sound.unPause();
  EXPECT_FALSE(sound.isPlaying());
}

// Seeking and clips -------------------------------------------------------------------------------

TEST_F(AudioSourceTest, SetTimeMovesPlaybackWithinTheClip) {
  struct Case {
    double seconds;
    bool loop;
    double expected;
  };
  // The clip lasts 0.5 s. Without a loop the time is clamped to 0 to 0.5, while with one it wraps,
  // so 0.625 becomes 0.125.
  const Case cases[] = {
      {0.25, false, 0.25},
      {-1.0, false, 0.0},
      {9.0, false, 0.5},
      {0.625, true, 0.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    AudioSource& sound = source(clipOf(0.5));
    sound.setLoop(c.loop);
    sound.setTime(c.seconds);
    EXPECT_NEAR(sound.time(), c.expected, 1e-9);
    Object::destroyImmediate(sound.sceneObject());
  }
}

TEST_F(AudioSourceTest, PlayAfterSetTimeStartsThere) {
  AudioSource& sound = source(clipOf(4.0));
  // Seeking works on a stopped source, and play() starts from the place it finds. It is stop()
  // that rewinds, so no rewind happens here.
  sound.setTime(1.0);
  sound.play();
  step(kFrame);
  EXPECT_NEAR(sound.time(), 1.0 + kFrame, 1e-9);
}

TEST_F(AudioSourceTest, SetTimeWithoutAClipIsRefused) {
  AudioSource& sound = source(nullptr);
  LogCapture log;
  sound.setTime(1.0);
  EXPECT_EQ(sound.time(), 0.0);
  EXPECT_TRUE(log.contains("has no clip"));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSound) {
  AudioSource& sound = source(clipOf(4.0));
  sound.play();
  step(kFrame);
  // The old position belongs to the old clip, so the source stops and goes back to 0; the caller
  // has to play the new clip itself.
  sound.setClip(clipOf(2.0));
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_EQ(sound.time(), 0.0);
}

// Settings ------------------------------------------------------------------------------------------

TEST_F(AudioSourceTest, PitchIsClampedToAPositiveRange) {
  struct Case {
    float pitch;
    float expected;
  };
  // Zero, negative and very small pitches all end at the minimum, so playback cannot stand still
  // or run backwards.
  const Case cases[] = {
      {1.5f, 1.5f},
      {0.0f, AudioSource::kMinimumPitch},
      {-2.0f, AudioSource::kMinimumPitch},
      {0.001f, AudioSource::kMinimumPitch},
      {50.0f, AudioSource::kMaximumPitch},
  };
  AudioSource& sound = source(clipOf(1.0));
  for (const Case& c : cases) {
    sound.setPitch(c.pitch);
    EXPECT_EQ(sound.pitch(), c.expected) << "pitch " << c.pitch;
  }
}

TEST_F(AudioSourceTest, VolumeAndBlendAreClampedToZeroToOne) {
  AudioSource& sound = source(clipOf(1.0));
  sound.setVolume(1.5f);
  EXPECT_EQ(sound.volume(), 1.0f);
  sound.setVolume(-0.5f);
  EXPECT_EQ(sound.volume(), 0.0f);
  sound.setSpatialBlend(2.0f);
  EXPECT_EQ(sound.spatialBlend(), 1.0f);
  sound.setSpatialBlend(-1.0f);
  EXPECT_EQ(sound.spatialBlend(), 0.0f);
}

TEST_F(AudioSourceTest, ValuesThatAreNotNumbersAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AudioSource& sound = source(clipOf(1.0));
  // Values other than the defaults, so that a refused NaN can be told from a reset.
  sound.setPitch(2.0f);
  sound.setVolume(0.5f);
  LogCapture log;
  sound.setPitch(nan);
  sound.setVolume(nan);
  sound.setSpatialBlend(nan);
  sound.setTime(nan);
  EXPECT_EQ(sound.pitch(), 2.0f);
  EXPECT_EQ(sound.volume(), 0.5f);
  EXPECT_EQ(sound.spatialBlend(), 0.0f);
  EXPECT_EQ(sound.time(), 0.0);
  // Each of the four setters logs one error. NaN needs this check of its own because it compares
  // false with both ends of a range, so ordinary clamping can let it through.
  EXPECT_EQ(log.count(LogLevel::Error), 4u);
}

// Lifecycle -----------------------------------------------------------------------------------------

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  auto& object = SceneObject::create("Horn");
  // The clip is passed to addComponent(), so it is there when the new component is enabled and
  // starts by itself. The source() helper sets its clip later and turns playOnAwake off.
  AudioSource& sound = object.addComponent<AudioSource>(clipOf(4.0));
  EXPECT_TRUE(sound.isPlaying());

  // Moves the time off 0, so that the 0 expected after reactivation proves a restart from the
  // beginning.
  step(kFrame);
  object.setActive(false);
  EXPECT_FALSE(sound.isPlaying());
  object.setActive(true);
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_EQ(sound.time(), 0.0);
}

TEST_F(AudioSourceTest, PlayOnAwakeWaitsForAnInactiveObject) {
  auto& object = SceneObject::create("Horn");
  object.setActive(false);
  // The component is enabled but its object is not active, so starting waits until
  // setActive(true).
  AudioSource& sound = object.addComponent<AudioSource>(clipOf(4.0));
  EXPECT_FALSE(sound.isPlaying());
  object.setActive(true);
  EXPECT_TRUE(sound.isPlaying());
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeEnablingPlaysNothing) {
  AudioSource& sound = source(clipOf(4.0));
  sound.setEnabled(false);
  sound.setEnabled(true);
  EXPECT_FALSE(sound.isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsTheSound) {
  struct Case {
    const char* what;
    void (*switchOff)(AudioSource&);
  };
  // The second case switches off the parent and not the source's own object, so it shows that
  // deactivation reaches down the hierarchy.
  const Case cases[] = {
      {"disabled component", [](AudioSource& sound) { sound.setEnabled(false); }},
      {"inactive parent", [](AudioSource& sound) { sound.transform().parent()->sceneObject().setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& parent = SceneObject::create("Parent");
    auto& sound = SceneObject::create("Child", parent.transform()).addComponent<AudioSource>(clipOf(4.0));
    step(kFrame);
    c.switchOff(sound);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(sound.time(), 0.0);
    // One more frame checks that the stopped source has left the system's updates and does not
    // creep forward.
    step(kFrame);
    EXPECT_EQ(sound.time(), 0.0);
    Object::destroyImmediate(parent);
  }
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMix) {
  AudioSource& sound = source(clipOf(4.0));
  sound.play();
  ASSERT_EQ(audio.captureVoices().size(), 1u);
  // Unlike destroyImmediate(), the effect is looked for after the next frame, when the voice must
  // be gone.
  Object::destroy(sound.sceneObject());
  step(kFrame);
  EXPECT_TRUE(audio.captureVoices().empty());
  // A further frame must run without touching the destroyed source.
  step(kFrame);
}

// Has an engine but no AudioSystem, so a test can observe a source on its own or add the system at
// a chosen moment.
class AudioSourceWithoutSystemTest : public EngineFixture {};

TEST_F(AudioSourceWithoutSystemTest, PlayWarnsThatNothingWillAdvance) {
  auto& sound = SceneObject::create("Lonely").addComponent<AudioSource>();
  sound.setClip(audio_test::rampClip(8, 8));
  LogCapture log;
  sound.play();
  // The source still counts as playing. What is lacking is the system that would move its time,
  // hence the warning.
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_TRUE(log.contains("No AudioSystem is running, so 'Lonely' will never advance"));
}

TEST_F(AudioSourceWithoutSystemTest, SystemAddedLaterPicksUpEnabledSources) {
  // The source below starts by itself before any system exists, and this captures the warning that
  // causes.
  LogCapture noSystemWarning;
  auto& playing = SceneObject::create("Early").addComponent<AudioSource>(audio_test::rampClip(800, 800));
  ASSERT_TRUE(playing.isPlaying());
  // A system added now has to find sources that were enabled before it existed; the next step then
  // advances this one by a full frame.
  engine.addModule(std::make_unique<AudioSystem>());
  step(kFrame);
  EXPECT_NEAR(playing.time(), kFrame, 1e-9);
}

}  // namespace
}  // namespace platform
