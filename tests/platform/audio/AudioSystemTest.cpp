/*
 * Checks what an AudioSystem makes of the sources and listeners in a running scene, from the
 * samples it mixes down to the voices it captures. Tests set up sources through the fixture,
 * change one property, then either render a few frames and compare levels or read the source's own
 * clock and state. Engine steps move playback on, while rendering only reads it, so a test can mix
 * and step in turn and still know the exact time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {

using audio_test::AudioFixture;
using audio_test::constantClip;

// Looping a constant clip makes the output 0.8 times the gains under test, wherever playback
// happens to be.
class AudioSystemTest : public AudioFixture {
 protected:
  /// A source of a constant 0.8 that plays at once.
  AudioSource& playing(const char* name = "Source") {
    AudioSource& sound = source(constantClip(0.8f, 800, 800), name);
    sound.setLoop(true);
    sound.play();
    return sound;
  }

  // One frame is enough for a constant clip. Whatever else is audible in the scene is summed in,
  // so a case has to remove its source before the next one measures.
  void expectStereo(float left, float right) {
    const std::vector<float> out = mix(1, 800);
    EXPECT_NEAR(out[0], left, 1e-5f);
    EXPECT_NEAR(out[1], right, 1e-5f);
  }
};

TEST_F(AudioSystemTest, DeferredClipsArePreparedOneAFrameAfterTheFirstFrame) {
  const auto silent = [] { return std::vector<float>(4, 0.0f); };
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const char* name : {"first", "second", "third"}) {
    clips.push_back(AudioClip::deferred(name, 1, 800, silent));
    audio.prepareSoon(clips.back());
  }
  const auto prepared = [&] {
    int count = 0;
    for (const auto& clip : clips) count += clip->isPrepared() ? 1 : 0;
    return count;
  };
  step();
  EXPECT_EQ(prepared(), 0) << "the first frame does not wait for sounds";
  // One played meanwhile is made as it starts, and not again.
  AudioSource& sound = source(clips[2]);
  // The count of prepared clips goes 0, 1, 2, 3: this play makes the third clip at once, and the
  // two later steps make the first and the second.
  sound.play();
  EXPECT_EQ(mix(1, 800).size(), 2u);
  EXPECT_TRUE(clips[2]->isPrepared());
  step();
  EXPECT_TRUE(clips[0]->isPrepared()) << "in the order they came";
  EXPECT_EQ(prepared(), 2);
  step();
  EXPECT_EQ(prepared(), 3);
}

TEST_F(AudioSystemTest, MixMultipliesVolumeGroupAndMasterVolumes) {
  AudioMixer mixer("GameMixer");
  AudioMixerGroup& sfx = mixer.addGroup("SFX");
  mixer.exposeVolume("MasterVolume", mixer.masterGroup());
  mixer.exposeVolume("SFXVolume", sfx);
  // Exposed volumes are in decibels: -6.0206 dB is a factor of 0.5 and -20 dB a factor of 0.1, so
  // the expected level is 0.8 x 0.5 x 0.1 x 0.5 = 0.02.
  ASSERT_TRUE(mixer.setFloat("MasterVolume", -6.0206f));
  ASSERT_TRUE(mixer.setFloat("SFXVolume", -20.0f));

  AudioSource& sound = playing();
  sound.setVolume(0.5f);
  sound.setOutputGroup(&sfx);
  expectStereo(0.8f * 0.5f * 0.1f * 0.5f, 0.8f * 0.5f * 0.1f * 0.5f);

  // -80 dB has to count as silence: taken as a plain factor of 0.0001 it would leave 0.00002,
  // twice the tolerance.
  mixer.setFloat("SFXVolume", -80.0f);
  expectStereo(0.0f, 0.0f);
}

TEST_F(AudioSystemTest, RenderedSoundStartsWhereTheSourceIs) {
  std::vector<float> ramp(800);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
  AudioSource& sound = source(AudioClip::create("ramp", ramp, 1, 800));
  sound.setPitch(2.0f);
  sound.play();
  engine.runFrames(2, 0.125);  // 0.5 s of clip: frame 400
  const std::vector<float> out = mix(3, 800, 1);
  // At pitch 2 and equal rates each output frame moves two clip frames on: 400, 402, 404, and
  // frame i holds i / 1000.
  EXPECT_NEAR(out[0], 0.400f, 1e-6f);
  EXPECT_NEAR(out[1], 0.402f, 1e-6f);
  EXPECT_NEAR(out[2], 0.404f, 1e-6f);
}

TEST_F(AudioSystemTest, SilentSourcesAreNotHeard) {
  struct Case {
    const char* what;
    void (*silence)(AudioSource&);
    bool stillPlaying;
  };
  const Case cases[] = {
      {"inactive object", [](AudioSource& sound) { sound.sceneObject().setActive(false); }, false},
      {"disabled component", [](AudioSource& sound) { sound.setEnabled(false); }, false},
      {"paused", [](AudioSource& sound) { sound.pause(); }, false},
      {"stopped", [](AudioSource& sound) { sound.stop(); }, false},
      {"muted", [](AudioSource& sound) { sound.setMute(true); }, true},
      {"volume 0", [](AudioSource& sound) { sound.setVolume(0.0f); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource& sound = playing(c.what);
    // Done before any step, so a source whose clock stops stays at time 0, while a muted or
    // zero-volume one runs on to 0.125.
    c.silence(sound);
    expectStereo(0.0f, 0.0f);
    step(0.125);
    EXPECT_EQ(sound.isPlaying(), c.stillPlaying);
    EXPECT_NEAR(sound.time(), c.stillPlaying ? 0.125 : 0.0, 1e-9);
    Object::destroyImmediate(sound.sceneObject());
  }
}

TEST_F(AudioSystemTest, SpatialSoundFallsWithDistanceAndIsPannedToItsSide) {
  auto& ear = SceneObject::create("Camera").addComponent<AudioListener>();
  struct Case {
    const char* what;
    Vector3 position;
    float blend;
    float left;
    float right;
  };
  // Full blend divides by the distance, held between 1 and 500: 3 units give 0.8 / 3, 0.5 units
  // still 0.8, and 1000 units 0.8 / 500. Half blend goes halfway to each effect: the distance gain
  // is (1 + 1/3) / 2 = 2/3, and the far ear keeps 0.5 instead of 0.
  const Case cases[] = {
      {"2D ignores position", {3.0f, 0.0f, 0.0f}, 0.0f, 0.8f, 0.8f},
      {"far right", {3.0f, 0.0f, 0.0f}, 1.0f, 0.0f, 0.8f / 3.0f},
      {"close left", {-0.5f, 0.0f, 0.0f}, 1.0f, 0.8f, 0.0f},
      {"ahead", {0.0f, 0.0f, 4.0f}, 1.0f, 0.2f, 0.2f},
      {"beyond the maximum distance", {0.0f, 0.0f, 1000.0f}, 1.0f, 0.8f / 500.0f, 0.8f / 500.0f},
      {"half blend", {3.0f, 0.0f, 0.0f}, 0.5f, 0.8f * (2.0f / 3.0f) * 0.5f, 0.8f * (2.0f / 3.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource& sound = playing(c.what);
    sound.setSpatialBlend(c.blend);
    sound.transform().setPosition(c.position);
    expectStereo(c.left, c.right);
    Object::destroyImmediate(sound.sceneObject());
  }

  // Turned around, the listener hears the right-hand source on its left.
  ear.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  AudioSource& sound = playing();
  sound.setSpatialBlend(1.0f);
  sound.transform().setPosition({3.0f, 0.0f, 0.0f});
  expectStereo(0.8f / 3.0f, 0.0f);
}

TEST_F(AudioSystemTest, FirstEnabledListenerHearsAndWithoutOneSpatialSoundIsCentred) {
  auto& first = SceneObject::create("First").addComponent<AudioListener>();
  auto& second = SceneObject::create("Second").addComponent<AudioListener>();
  second.transform().setPosition({3.0f, 0.0f, 0.0f});
  EXPECT_EQ(audio.listener(), &first);

  first.setEnabled(false);
  EXPECT_EQ(audio.listener(), &second);
  AudioSource& sound = playing();
  sound.setSpatialBlend(1.0f);
  sound.transform().setPosition({3.0f, 0.0f, 0.0f});
  expectStereo(0.8f, 0.8f);  // at the listener

  second.setEnabled(false);
  EXPECT_EQ(audio.listener(), nullptr);
  // Far off to the left, yet neither quieter nor panned, because there is no ear to measure from.
  sound.transform().setPosition({-30.0f, 0.0f, 0.0f});
  expectStereo(0.8f, 0.8f);
}

TEST_F(AudioSystemTest, VoicesFollowTheirSourcesInOrderOfRegistration) {
  AudioSource& a = playing("A");
  AudioSource& b = playing("B");
  b.setTime(0.5);
  const std::vector<AudioVoice> voices = audio.captureVoices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0].sourceId, a.instanceId());
  EXPECT_EQ(voices[1].sourceId, b.instanceId());
  // Voice positions count clip frames, not seconds: 0.5 s x 800 Hz = 400.
  EXPECT_EQ(voices[1].position, 400.0);
  EXPECT_EQ(voices[1].pitch, 1.0f);
  EXPECT_TRUE(voices[1].loop);
}

TEST_F(AudioSystemTest, GenerationChangesWhenPlaybackJumpsButNotWhenItResumes) {
  AudioSource& sound = playing();
  struct Case {
    const char* what;
    void (*act)(AudioSource&);
    bool jumps;
  };
  // The cases act on one source in this order and build on each other; the resume needs the pause
  // before it.
  const Case cases[] = {
      {"seek", [](AudioSource& s) { s.setTime(0.25); }, true}, {"restart", [](AudioSource& s) { s.play(); }, true},
      {"pause", [](AudioSource& s) { s.pause(); }, false},     {"resume", [](AudioSource& s) { s.unPause(); }, false},
      {"stop", [](AudioSource& s) { s.stop(); }, true},
  };
  for (const Case& c : cases) {
    const std::uint32_t before = sound.generation();
    c.act(sound);
    EXPECT_EQ(sound.generation() != before, c.jumps) << c.what;
  }
}

}  // namespace
}  // namespace platform
