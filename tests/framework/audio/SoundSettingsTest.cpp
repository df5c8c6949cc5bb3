/*
 * Checks that the sound switch is both stored in the preferences and passed on to the audio
 * manager. The fixture adds a preferences module backed by a temporary file, which it deletes
 * before and after each test.
 */
#include "framework/audio/SoundSettings.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "framework/audio/AudioWorld.h"
#include "platform/storage/Preferences.h"

namespace {

using audio_world::asset;
using audio_world::AudioWorld;
using audio_world::constantClip;

class SoundSettingsTest : public AudioWorld {
 protected:
  ~SoundSettingsTest() override { std::remove(path.c_str()); }

  std::string path = testing::TempDir() + "sound_settings_preferences.json";
  // Declared after the path because its initializer reads it. A leftover file is removed before
  // the module is created, so no earlier choice leaks in.
  platform::Preferences& preferences = [this]() -> platform::Preferences& {
    std::remove(path.c_str());
    return engine.addModule(std::make_unique<platform::Preferences>(path));
  }();
};

TEST_F(SoundSettingsTest, SwitchIsStoredAndReachesTheAudioManager) {
  Orvel::AudioManager& manager = addManager();
  auto& settings = platform::SceneObject::create("GameScreen").transform();
  EXPECT_TRUE(Orvel::SoundSettings::isSoundOn());

  auto hum = asset("Hum", constantClip(0.1f, 5.0f));
  manager.play(*hum);
  Orvel::SoundSettings::setSoundOn(settings, false);
  // The -1 default tells a missing key from a stored 0.
  EXPECT_EQ(preferences.getInt(Orvel::SoundSettings::kSoundKey, -1), 0);
  EXPECT_FALSE(manager.isSoundOn());
  step();
  EXPECT_EQ(loudness(), 0.0f);

  Orvel::SoundSettings::setSoundOn(settings, true);
  EXPECT_TRUE(manager.isSoundOn());
}

TEST_F(SoundSettingsTest, StoredChoiceIsAppliedAtStart) {
  preferences.setInt(Orvel::SoundSettings::kSoundKey, 0);
  Orvel::AudioManager& manager = addManager();
  auto& settings = platform::SceneObject::create("GameScreen").transform();
  // The manager is added first, so it is there to receive the stored choice.
  Orvel::SoundSettings::apply(settings);
  EXPECT_FALSE(manager.isSoundOn());
}

}  // namespace
