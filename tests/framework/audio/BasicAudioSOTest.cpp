/*
 * Checks how a sound asset picks the clip, pitch and loop flag it writes to a source. Most tests
 * build an asset from a setup, play it on a source made by the fixture and read the values back
 * from that source. Clip order and pitch steps are state kept in the asset, so the order of plays
 * within a test matters.
 */
#include "framework/audio/BasicAudioSO.h"

#include <gtest/gtest.h>

#include "framework/audio/AudioWorld.h"
#include "platform/log/Log.h"

namespace {

using audio_world::AudioWorld;
using audio_world::constantClip;

class BasicAudioSOTest : public AudioWorld {
 protected:
  platform::AudioSource& ownSource() {
    auto& source = platform::SceneObject::create("Own").addComponent<platform::AudioSource>();
    // Keeps the source quiet until the asset starts it, so a playing source means that the asset
    // did it.
    source.setPlayOnAwake(false);
    return source;
  }
};

TEST_F(BasicAudioSOTest, SequentialClipsRunInTurnAndResetStartsOver) {
  addManager();
  Orvel::BasicAudioSO::Setup setup;
  setup.clips = {constantClip(0.1f, 1, "a"), constantClip(0.1f, 1, "b"), constantClip(0.1f, 1, "c")};
  Orvel::BasicAudioSO sound("Steps", setup);
  platform::AudioSource& source = ownSource();
  std::vector<std::string> played;
  for (int i = 0; i < 4; ++i) {
    sound.play(&source);
    played.push_back(source.clip()->name());
  }
  // Three clips and four plays: the fourth wraps round to the first.
  EXPECT_EQ(played, (std::vector<std::string>{"a", "b", "c", "a"}));
  // Without the reset the fifth play would be "b", so getting "a" shows that the index went back.
  sound.resetIndexes();
  sound.play(&source);
  EXPECT_EQ(source.clip()->name(), "a");
}

TEST_F(BasicAudioSOTest, SteppedPitchRunsFromTheMinimumAndNeverReachesTheMaximum) {
  addManager();
  struct Case {
    int stepCount;
    std::vector<float> pitches;
  };
  const Case cases[] = {
      {4, {1.0f, 1.25f, 1.5f, 1.75f, 1.0f}},
      {1, {1.0f, 1.0f, 1.0f}},
      {0, {1.0f, 1.0f}},  // raised to one step, with a warning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stepCount);
    // Has to exist before the asset is built, because the step count is checked on construction.
    // Only the case with 0 may warn.
    platform::LogCapture log;
    Orvel::BasicAudioSO::Setup setup;
    setup.clips = {constantClip(0.1f, 1)};
    setup.pitch = {1.0f, 2.0f};
    setup.usePitch = true;
    setup.pitchStepCount = c.stepCount;
    Orvel::BasicAudioSO sound("Pitched", setup);
    EXPECT_EQ(log.contains("pitch step count"), c.stepCount < 1);
    platform::AudioSource& source = ownSource();
    for (float expected : c.pitches) {
      sound.play(&source);
      EXPECT_FLOAT_EQ(source.pitch(), expected);
    }
  }
}

TEST_F(BasicAudioSOTest, WithoutPitchVariationPlayIsAtTheMinimum) {
  addManager();
  Orvel::BasicAudioSO::Setup setup;
  setup.clips = {constantClip(0.1f, 1)};
  setup.pitch = {0.8f, 3.0f};
  Orvel::BasicAudioSO sound("Flat", setup);
  platform::AudioSource& source = ownSource();
  // A leftover pitch that the play must overwrite. With variation off, the 3.0 maximum plays no
  // part and the result is 0.8.
  source.setPitch(2.0f);
  sound.play(&source);
  EXPECT_FLOAT_EQ(source.pitch(), 0.8f);
}

TEST_F(BasicAudioSOTest, PitchWithoutASourceIsTheRangeMinimum) {
  Orvel::BasicAudioSO::Setup setup;
  setup.pitch = {0.7f, 1.4f};
  Orvel::BasicAudioSO sound("Alone", setup);
  EXPECT_FLOAT_EQ(sound.pitch(), 0.7f);
  sound.setPitch(1.5f);
  EXPECT_FLOAT_EQ(sound.pitch(), 1.5f);
  // The set pitch replaces the range: 1.5 is read back without a source, and the upper end moves
  // from 1.4 to 1.5.
  EXPECT_FLOAT_EQ(sound.pitchRange().maxValue, 1.5f);
}

TEST_F(BasicAudioSOTest, BatchPlayOnAReusedSourceDropsTheLastSoundsLoopAndPitch) {
  Orvel::BasicAudioSO::Setup setup;
  setup.clips = {constantClip(0.1f, 1)};
  setup.batch = {constantClip(0.1f, 1, "batch")};
  setup.pitch = {1.0f, 1.0f};
  Orvel::BasicAudioSO sound("Batch", setup);
  platform::AudioSource& source = ownSource();
  source.setLoop(true);  // left by an earlier looping sound
  source.setPitch(2.5f);
  sound.testBatch(source);
  // The asset does not loop, so the flag left on the source must be cleared or the batch clip
  // would repeat.
  EXPECT_FALSE(source.loop());
  EXPECT_FLOAT_EQ(source.pitch(), 1.0f);
  EXPECT_EQ(source.clip()->name(), "batch");
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(BasicAudioSOTest, OrdinaryAndBatchPlayShareThePitchSteps) {
  Orvel::BasicAudioSO::Setup setup;
  setup.clips = {constantClip(0.1f, 1)};
  setup.batch = {constantClip(0.1f, 1)};
  setup.pitch = {1.0f, 2.0f};
  setup.usePitch = true;
  setup.pitchStepCount = 2;
  Orvel::BasicAudioSO sound("Shared", setup);
  platform::AudioSource& source = ownSource();
  sound.testPlay(source);
  EXPECT_FLOAT_EQ(source.pitch(), 1.0f);
  sound.testBatch(source);
  // Two steps over 1 to 2 give 1 and 1.5. The batch play takes the second step, and the next
  // ordinary play wraps to 1, so both advance one counter.
  EXPECT_FLOAT_EQ(source.pitch(), 1.5f);
  sound.testPlay(source);
  EXPECT_FLOAT_EQ(source.pitch(), 1.0f);
}

TEST_F(BasicAudioSOTest, MissingSourceOrClipsAreLoggedAndNothingPlays) {
  addManager();
  platform::LogCapture log;
  Orvel::BasicAudioSO empty("Empty");
  // The null source is reported before the missing clips matter, so each message needs its own
  // call.
  empty.play(nullptr);
  EXPECT_TRUE(log.contains("[BasicAudioSO::play] Source is null!"));
  platform::AudioSource& source = ownSource();
  empty.play(&source);
  EXPECT_TRUE(log.contains("[BasicAudioSO::play(AudioSource)] No audio clip available."));
  EXPECT_FALSE(source.isPlaying());
  empty.testBatch(source);
  // With no batch clips the call falls back to an ordinary play.
  EXPECT_TRUE(log.contains("No batch audio clip available. Fallback to play method."));
}

}  // namespace
