/*
 * Builds a small tree of mixer groups and checks how groups are found, how their volumes combine
 * and how exposed parameters reach them. A parameter is a name bound to one group's attenuation in
 * decibels; the group turns that into a linear gain, and its effective volume also multiplies in
 * the gains of its ancestors. Mistakes in building the tree throw, while a bad name or value
 * passed to setFloat() at run time gives false and leaves the volume as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Master { Music, SFX { Rocket } }, with the master and SFX volumes exposed.
class AudioMixerTest : public testing::Test {
 protected:
  // Comparing paths instead of pointers checks the order of the groups as well and makes a failure
  // readable.
  std::vector<std::string> pathsOf(const std::vector<AudioMixerGroup*>& groups) const {
    std::vector<std::string> paths;
    for (const AudioMixerGroup* group : groups) paths.push_back(group->path());
    return paths;
  }

  // The groups below are references obtained from this mixer, so it must be declared first, and
  // sfx before rocket, which names it as parent.
  AudioMixer mixer{"GameMixer"};
  AudioMixerGroup& music = mixer.addGroup("Music");
  AudioMixerGroup& sfx = mixer.addGroup("SFX");
  AudioMixerGroup& rocket = mixer.addGroup("Rocket", sfx);

  // Music gets no parameter, which is what makes "MusicVolume" an unknown name in a later test.
  void SetUp() override {
    mixer.exposeVolume("MasterVolume", mixer.masterGroup());
    mixer.exposeVolume("SFXVolume", sfx);
  }
};

using Paths = std::vector<std::string>;

TEST_F(AudioMixerTest, FindsGroupsBySubPath) {
  struct Case {
    const char* subPath;
    Paths expected;
  };
  // A sub-path is matched by whole, case-sensitive names starting at the master group or just
  // below it, and brings the matching group with all its descendants, parents first. "Rocket"
  // finds nothing because it sits one level deeper, under SFX.
  const Case cases[] = {
      {"Master", {"Master", "Master/Music", "Master/SFX", "Master/SFX/Rocket"}},
      {"", {"Master", "Master/Music", "Master/SFX", "Master/SFX/Rocket"}},
      {"SFX", {"Master/SFX", "Master/SFX/Rocket"}},
      {"Master/SFX/Rocket", {"Master/SFX/Rocket"}},
      {"Music/", {"Master/Music"}},
      {"Rocket", {}},
      {"SFX/Music", {}},
      {"master", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pathsOf(mixer.findMatchingGroups(c.subPath)), c.expected) << "sub-path '" << c.subPath << "'";
  }
}

TEST_F(AudioMixerTest, RefusesGroupsThatCannotBeFoundByName) {
  AudioMixer other("Other");
  EXPECT_THROW(mixer.addGroup(""), std::invalid_argument);
  // A slash separates the names in a path, so this name would read as a group Voices under Music.
  EXPECT_THROW(mixer.addGroup("Music/Voices"), std::invalid_argument);
  EXPECT_THROW(mixer.addGroup("Music"), std::invalid_argument);
  EXPECT_THROW(mixer.addGroup("Strings", other.masterGroup()), std::invalid_argument);
  EXPECT_NO_THROW(mixer.addGroup("Music", sfx));  // another parent, another path
  // Master, Music, SFX and Rocket, plus the Music under SFX, make 5: the refused calls added
  // nothing.
  EXPECT_EQ(mixer.groupCount(), 5);
}

TEST_F(AudioMixerTest, RefusesParametersExposedTwiceOrOfAnotherMixer) {
  AudioMixer other("Other");
  // The name was taken in SetUp(), and that counts even though the group is a different one.
  EXPECT_THROW(mixer.exposeVolume("SFXVolume", music), std::invalid_argument);
  EXPECT_THROW(mixer.exposeVolume("", music), std::invalid_argument);
  EXPECT_THROW(mixer.exposeVolume("OtherVolume", other.masterGroup()), std::invalid_argument);
}

TEST_F(AudioMixerTest, ExposedVolumeIsTheGroupsAttenuationInDecibels) {
  struct Case {
    float decibels;
    float readBack;
    float gain;
  };
  // The gain is 10^(dB / 20), so -20 dB gives 0.1 and -6.0206 dB gives 0.5. Values are clamped to
  // -80 to 20 dB: -200 reads back as -80, and 45 as 20 with a gain of 10. The lowest value stands
  // for silence.
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f},     {-6.0206f, -6.0206f, 0.5f}, {-20.0f, -20.0f, 0.1f}, {10.0f, 10.0f, 3.16228f},
      {-80.0f, -80.0f, 0.0f}, {-200.0f, -80.0f, 0.0f},    {45.0f, 20.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decibels);
    ASSERT_TRUE(mixer.setFloat("SFXVolume", c.decibels));
    // A value that no case expects, so a getFloat() that returned true without writing would be
    // noticed.
    float value = 123.0f;
    ASSERT_TRUE(mixer.getFloat("SFXVolume", value));
    EXPECT_EQ(value, c.readBack);
    EXPECT_NEAR(sfx.volume(), c.gain, 1e-4f);
    EXPECT_EQ(mixer.masterGroup().volume(), 1.0f);
  }
}

TEST_F(AudioMixerTest, GroupVolumesMultiplyDownTheTree) {
  mixer.setFloat("MasterVolume", -6.0206f);
  mixer.setFloat("SFXVolume", -20.0f);
  rocket.setVolumeDecibels(-6.0206f);
  // Rocket, SFX and Master multiply to 0.5 * 0.1 * 0.5 = 0.025. Music lies beside SFX and takes
  // the master's 0.5 alone.
  EXPECT_NEAR(rocket.effectiveVolume(), 0.5f * 0.1f * 0.5f, 1e-6f);
  EXPECT_NEAR(music.effectiveVolume(), 0.5f, 1e-6f);
}

TEST_F(AudioMixerTest, UnknownParametersAnswerFalseAndChangeNothing) {
  EXPECT_FALSE(mixer.setFloat("MusicVolume", -10.0f));
  float value = 7.0f;
  EXPECT_FALSE(mixer.getFloat("MusicVolume", value));
  // The caller's variable keeps its value, so a default set before the call survives an unknown
  // name.
  EXPECT_EQ(value, 7.0f);
  EXPECT_EQ(music.volumeDecibels(), 0.0f);
}

TEST_F(AudioMixerTest, ParameterValueThatIsNotANumberIsRefused) {
  mixer.setFloat("SFXVolume", -12.0f);
  LogCapture log;
  // Out-of-range numbers are clamped, but NaN has no nearest valid value, so the call is refused
  // and the -12 dB stay.
  EXPECT_FALSE(mixer.setFloat("SFXVolume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(sfx.volumeDecibels(), -12.0f);
  EXPECT_TRUE(log.contains("'SFXVolume' of 'GameMixer' must be a number"));
}

}  // namespace
}  // namespace platform
