// The game screen's sound, vibration and reduced-motion switches, tapped with a scripted finger, over the game's
// audio rig: a purchase's click is heard and felt while they are on, and neither once they are
// off; the choice is stored and reaches the managers at once.

#include <gtest/gtest.h>

#include "framework/audio/AudioManager.h"
#include "framework/audio/SoundSettings.h"
#include "framework/cameras/MotionSettings.h"
#include "framework/haptics/HapticManager.h"
#include "framework/haptics/VibrationSettings.h"
#include "game/audio/AudioPlayer.h"
#include "game/content/AudioRig.h"
#include "GameScreenFixture.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "support/FeedbackProbe.h"

namespace game_screen_test {
namespace {

// Taps the three switches and follows each choice to where it takes effect: the toggle's state,
// the stored preference, the manager or setting that obeys it, and the sound and vibration a probe
// picks up. The constructor builds the audio rig, enters the initial phase and runs a frame, so
// that a test can tap at once. Purchases serve as the trigger for feedback, and the money left
// shows that a tap arrived even when nothing is heard or felt.
class SettingsTogglesUITest : public GameScreenFixture {
 protected:
  SettingsTogglesUITest() {
    AudioRig::build(mainScene);
    enterPhase(GamePhase::InitialPhase);
    step();
  }

  platform::Toggle& toggle(const std::string& name) const { return *object(name).getComponent<platform::Toggle>(); }
  // The fallback of -1 keeps a choice that was never stored apart from a stored 0, which means
  // off.
  static int stored(const char* key) { return platform::Preferences::current().getInt(key, -1); }

  // As a member it is built before the constructor's body runs, so it already exists when the rig
  // is created.
  FeedbackProbe probe{engine};
};

TEST_F(SettingsTogglesUITest, OnAtFirstAndAPurchaseIsHeardAndFelt) {
  EXPECT_TRUE(toggle("SoundToggle").isOn());
  EXPECT_TRUE(toggle("VibrationToggle").isOn());
  const int before = probe.vibrations();

  tap("SpeedUpgrade");
  EXPECT_EQ(inventory->money(), 900.0f);
  EXPECT_TRUE(AudioPlayer::IsPlaying(AudioFX::UIClick));
  EXPECT_TRUE(AudioPlayer::IsPlaying(AudioFX::Purchase));
  EXPECT_GT(probe.loudness(), 0.01f);
  EXPECT_GT(probe.vibrations(), before);
}

TEST_F(SettingsTogglesUITest, SwitchedOffTheGameIsSilentAndStillAndTheChoiceIsStored) {
  tap("SoundToggle");
  tap("VibrationToggle");
  EXPECT_FALSE(toggle("SoundToggle").isOn());
  EXPECT_FALSE(toggle("VibrationToggle").isOn());
  EXPECT_EQ(stored(Orvel::SoundSettings::kSoundKey), 0);
  EXPECT_EQ(stored(Orvel::VibrationSettings::kVibrationKey), 0);
  EXPECT_FALSE(Orvel::AudioManager::instance()->isSoundOn());
  EXPECT_FALSE(Orvel::HapticManager::instance()->isActive());

  // Counted again after the two switches were tapped, so that only the purchase lies between this
  // number and the next comparison.
  const int before = probe.vibrations();
  tap("SpeedUpgrade");
  EXPECT_EQ(inventory->money(), 900.0f) << "the purchase itself still happens";
  // Exactly zero is expected: a sound that was merely turned down would still fail here.
  EXPECT_EQ(probe.loudness(), 0.0f);
  EXPECT_EQ(probe.vibrations(), before);

  tap("SoundToggle");
  tap("VibrationToggle");
  EXPECT_EQ(stored(Orvel::SoundSettings::kSoundKey), 1);
  EXPECT_EQ(stored(Orvel::VibrationSettings::kVibrationKey), 1);
  EXPECT_TRUE(Orvel::AudioManager::instance()->isSoundOn());
  EXPECT_TRUE(Orvel::HapticManager::instance()->isActive());
  tap("CoolerUpgrade");
  EXPECT_GT(probe.loudness(), 0.01f);
  EXPECT_GT(probe.vibrations(), before);
}

TEST_F(SettingsTogglesUITest, EachSwitchShowsItsWavesWhileOnAndItsIconSlashedWhileOff) {
  // A part that does not exist counts as not drawn. The checks for true therefore also prove that
  // the part is there, while those for false do not.
  const auto drawn = [this](const std::string& toggleName, const char* part) {
    platform::Transform* found = object(toggleName).transform().find(part);
    return found && found->sceneObject().getComponent<platform::Image>()->enabled();
  };
  for (const char* name : {"SoundToggle", "VibrationToggle"}) {
    EXPECT_TRUE(drawn(name, "Icon")) << name;
    EXPECT_TRUE(drawn(name, "Waves")) << name;
    EXPECT_FALSE(drawn(name, "Slash")) << name;
    tap(name);
    step();
    EXPECT_TRUE(drawn(name, "Icon")) << name;
    EXPECT_FALSE(drawn(name, "Waves")) << name;
    EXPECT_TRUE(drawn(name, "Slash")) << name;
    // Set from the stored choice, without telling anyone: the mark follows all the same.
    toggle(name).setIsOnWithoutNotify(true);
    // Nobody was notified of the change, so the slash can only vanish if the mark looks at the
    // toggle's state by itself during a frame.
    step();
    EXPECT_FALSE(drawn(name, "Slash")) << name;
  }
}

TEST_F(SettingsTogglesUITest, TheStartScreensMotionSwitchReducesMotionAndIsStored) {
  // This switch works the other way round from the other two: on means less motion, so it starts
  // off, and a stored 1 stands for reduced.
  EXPECT_FALSE(toggle("MotionToggle").isOn()) << "full motion until asked";
  EXPECT_TRUE(object("MotionToggle").activeInHierarchy()) << "on the start screen, with the upgrades";
  tap("MotionToggle");
  EXPECT_TRUE(toggle("MotionToggle").isOn());
  EXPECT_TRUE(Orvel::MotionSettings::isReducedMotion());
  EXPECT_EQ(stored(Orvel::MotionSettings::kReducedMotionKey), 1);
  tap("MotionToggle");
  EXPECT_FALSE(Orvel::MotionSettings::isReducedMotion());
  EXPECT_EQ(stored(Orvel::MotionSettings::kReducedMotionKey), 0);

  send<Events::Payload::HIDE_UPGRADE_PANEL>(Events::HIDE_UPGRADE_PANEL, nullptr);
  // Checked before the phase changes, so it is the event that hides the switch. activeInHierarchy
  // is also false when only a parent is hidden.
  EXPECT_FALSE(object("MotionToggle").activeInHierarchy()) << "gone with the upgrades when the puzzle begins";
  // Passing through the puzzle and returning to the initial phase is what brings the switch back;
  // no event to show it is sent.
  enterPhase(GamePhase::PuzzlePhase);
  enterPhase(GamePhase::InitialPhase);
  EXPECT_TRUE(object("MotionToggle").activeInHierarchy()) << "back at the next level's start";
}

}  // namespace
}  // namespace game_screen_test
