/*
 * Checks what the race HUD shows as events and the rocket's state change. The tests send power,
 * heat, phase and level events, step the frames and read back the texts, the visibility and the
 * warning's transparency. The speed is read from the rocket each frame, while the other readouts
 * wait for an event. Fake game objects from the fixture record the warning sounds and the
 * requested phase switches.
 */
#include "game/ui/DataPanelUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "framework/cameras/MotionSettings.h"
#include "game/ui/PowerPanelUI.h"
#include "platform/device/Device.h"
#include "platform/ui/CanvasGroup.h"

namespace game_screen_test {
namespace {

class DataPanelUITest : public GameScreenFixture {
 protected:
  DataPanelUITest() {
    // The rocket comes before the phase, because a new rocket puts the HUD back to its initial
    // phase, where the power panel is hidden.
    rocket = &createRocket();
    enterPhase(GamePhase::PuzzlePhase);
  }

  void power(float value) { send<Events::Payload::ROCKET_STACK_POWER_UPDATED>(Events::ROCKET_STACK_POWER_UPDATED, value); }
  void heat(bool hot) { send<Events::Payload::HEAT_UPDATED>(Events::HEAT_UPDATED, hot); }
  DataPanelUI& panel() const { return *object("DataPanel").getComponent<DataPanelUI>(); }
  /// The readout's text property: the power as the panel wrote it, before the count shows it.
  std::string powerText() const { return object("PowerPanel").getComponent<PowerPanelUI>()->text(); }
  float warningAlpha() const { return object("Warning").getComponent<platform::CanvasGroup>()->alpha(); }
  void runSeconds(float seconds) {
    // Sixty frames make a second; rounding keeps a product just under a whole number from losing a
    // frame.
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60.0f)); ++frame) step();
  }

  FakeRocket* rocket = nullptr;
};

TEST_F(DataPanelUITest, PowerIsTruncatedAndTheRaceButtonNeedsTwo) {
  struct Case {
    float power;
    bool raceButton;
    const char* text;
  };
  // The fraction is dropped towards zero before the thousands are added: 3.7 becomes 3 and shows
  // 3000, -1.5 becomes -1 and shows -1000. The button goes by the truncated value, so 1.9 is not
  // enough.
  for (const Case& c : {Case{1.9f, false, "POWER: 1000"}, Case{2.0f, true, "POWER: 2000"}, Case{3.7f, true, "POWER: 3000"},
                        Case{0.0f, false, "POWER: 0"}, Case{-1.5f, false, "POWER: -1000"}, Case{12.0f, true, "POWER: 12000"}}) {
    power(c.power);
    EXPECT_EQ(shown("RaceButton"), c.raceButton) << c.power;
    EXPECT_EQ(powerText(), c.text) << c.power;
    // The readout counts towards its new value, so the label is compared only after it has
    // settled.
    EXPECT_EQ(settledTextOf("PowerPanel"), c.text) << c.power;
  }
}

// A power beyond the int range used to be converted unchecked and multiplied in int.
TEST_F(DataPanelUITest, AHugePowerIsClampedBeforeItIsConvertedAndShownWithoutOverflow) {
  struct Case {
    float power;
    bool raceButton;
    const char* text;
  };
  // Anything beyond the int range stops at its end: 2147483647 * 1000 shows as 2.147484E+12 with
  // seven digits. Infinity is clamped the same way, and NaN counts as 0.
  for (const Case& c : {Case{1e30f, true, "POWER: 2.147484E+12"}, Case{3e9f, true, "POWER: 2.147484E+12"},
                        Case{-1e30f, false, "POWER: -2.147484E+12"},
                        Case{std::numeric_limits<float>::infinity(), true, "POWER: 2.147484E+12"},
                        Case{std::numeric_limits<float>::quiet_NaN(), false, "POWER: 0"}}) {
    power(c.power);
    EXPECT_EQ(shown("RaceButton"), c.raceButton) << c.power;
    EXPECT_EQ(powerText(), c.text) << c.power;
    EXPECT_EQ(settledTextOf("PowerPanel"), c.text) << c.power;
  }
}

TEST_F(DataPanelUITest, EachPhaseShowsItsWidgets) {
  struct Case {
    GamePhase phase;
    bool speed, power, race, money;
  };
  power(5.0f);  // the race button is up before every phase change
  for (const Case& c : {Case{GamePhase::InitialPhase, false, false, false, true},
                        Case{GamePhase::PuzzlePhase, false, true, false, false},
                        Case{GamePhase::RacePhase, true, false, false, false},
                        Case{GamePhase::EndPhase, false, false, false, false}}) {
    power(5.0f);
    enterPhase(c.phase);
    const std::string phase = std::to_string(static_cast<int>(c.phase));
    EXPECT_EQ(shown("SpeedMeter"), c.speed) << phase;
    EXPECT_EQ(shown("PowerPanel"), c.power) << phase;
    // False in every case, the puzzle phase included: a phase change hides the button, and it
    // takes a later power update to bring it back.
    EXPECT_EQ(shown("RaceButton"), c.race) << phase;
    EXPECT_EQ(shown("Money"), c.money) << phase;
  }
}

TEST_F(DataPanelUITest, TheSpeedReadoutFollowsTheRocketsVerticalSpeedEveryFrame) {
  enterPhase(GamePhase::RacePhase);
  struct Case {
    platform::Vector3 velocity;
    const char* text;
  };
  // Only the vertical part counts, so the 9 and the 4 leave no trace. Fractions are dropped
  // towards zero, and 1e12 stops at the largest int.
  for (const Case& c : {Case{{0, 42.9f, 0}, "42 mph"}, Case{{9, -3.5f, 4}, "-3 mph"}, Case{{0, 0.4f, 0}, "0 mph"},
                        Case{{0, 1e12f, 0}, "2147483647 mph"}}) {
    rocket->speed = c.velocity;
    step();
    EXPECT_EQ(textOf("SpeedMeter"), c.text);
  }
}

TEST_F(DataPanelUITest, ANewRocketPutsTheHudBackToTheInitialPhase) {
  // Power, speed and heat are all set to something other than their resting values, so each reset
  // below can be seen.
  power(4.0f);
  rocket->speed = {0, 30, 0};
  step();
  heat(true);
  // No frame runs between this and the checks: the reset happens as the new rocket is announced.
  createRocket();
  EXPECT_TRUE(shown("Money"));
  EXPECT_FALSE(shown("PowerPanel"));
  EXPECT_FALSE(shown("RaceButton"));
  EXPECT_EQ(textOf("PowerPanel"), "POWER: 0");
  EXPECT_EQ(textOf("SpeedMeter"), "0 mph");
  EXPECT_EQ(warningAlpha(), 0.0f);
}

TEST_F(DataPanelUITest, ARocketDestroyedBeforeTheNextOneReadsAsStandingStill) {
  rocket->speed = {0, 30, 0};
  step();
  platform::Object::destroy(rocket->sceneObject());
  step();
  // The readout held 30 from the live rocket, and with none to read it has to fall back to zero
  // instead of keeping the last value.
  step();
  EXPECT_EQ(textOf("SpeedMeter"), "0 mph");
}

TEST_F(DataPanelUITest, TheWarningFlashesOnceASecondWithItsSoundUntilTheHeatFalls) {
  heat(true);
  EXPECT_TRUE(panel().isWarningActive());
  EXPECT_EQ(loop->warnings, 1) << "the sound plays at once";
  runSeconds(0.25f);
  // The warning rises for half a second and fades for the next, so a quarter of a second in it is
  // half visible.
  EXPECT_NEAR(warningAlpha(), 0.5f, 0.05f);
  const platform::TweenHandle first = panel().warningTween();
  heat(true);
  heat(true);
  EXPECT_TRUE(panel().warningTween() == first) << "repeated heat does not restart the flash";
  EXPECT_EQ(loop->warnings, 1);
  runSeconds(0.5f);  // 0.75 s: fading out
  EXPECT_EQ(loop->warnings, 1);
  runSeconds(0.5f);  // 1.25 s: back to transparent once, at 1 s
  // The sound plays at the start and whenever a flash ends, at 1 s and 2 s. At 1.25 s that makes
  // two, and at 2.25 s three.
  EXPECT_EQ(loop->warnings, 2);
  runSeconds(1.0f);
  EXPECT_EQ(loop->warnings, 3);

  heat(false);
  EXPECT_FALSE(panel().isWarningActive());
  EXPECT_EQ(warningAlpha(), 0.0f) << "the warning goes at once";
  // Long enough for two more flashes, so a beat still running would be heard.
  runSeconds(2.0f);
  EXPECT_EQ(loop->warnings, 3);
  heat(false);
  EXPECT_FALSE(panel().isWarningActive());
}

TEST_F(DataPanelUITest, WithReducedMotionTheWarningPulsesInsteadOfFlashing) {
  platform::Device::of(engine).setPrefersReducedMotion(true);
  heat(true);
  float lowest = 1.0f;
  float highest = 0.0f;
  // 150 frames are 2.5 s, which holds the sounds at 0, 1 and 2 s.
  for (int frame = 0; frame < 150; ++frame) {
    step();
    lowest = std::min(lowest, warningAlpha());
    highest = std::max(highest, warningAlpha());
  }
  EXPECT_GE(lowest, Orvel::MotionSettings::kReducedBlink - 1e-4f) << "never goes off";
  EXPECT_NEAR(highest, 1.0f, 0.02f);
  EXPECT_EQ(loop->warnings, 3) << "the sound keeps its once-a-second beat";
  heat(false);
  // The lower limit applies only to the pulse; once the heat falls, the warning goes out
  // completely.
  EXPECT_EQ(warningAlpha(), 0.0f);
}

// The panel used to keep its flashing warning, and its flag, while disabled: it came back flashing
// and deaf to the next overheat.
TEST_F(DataPanelUITest, DisablingThePanelEndsTheWarningAndClearsItsFlag) {
  heat(true);
  runSeconds(0.25f);
  object("DataPanel").setActive(false);
  EXPECT_FALSE(panel().isWarningActive());
  EXPECT_FALSE(panel().warningTween().isActive());
  EXPECT_EQ(warningAlpha(), 0.0f);
  runSeconds(2.0f);
  EXPECT_EQ(loop->warnings, 1) << "no sound while disabled";

  object("DataPanel").setActive(true);
  heat(true);
  EXPECT_TRUE(panel().isWarningActive());
  // One sound from before the panel was disabled and one now, which shows that the cleared flag
  // let the new warning start.
  EXPECT_EQ(loop->warnings, 2) << "the next overheat warns again";
}

TEST_F(DataPanelUITest, TheMoneyReadoutShowsTheInventoryAndFollowsItsChanges) {
  // The fixture ends in the puzzle phase, where the money is hidden; a new rocket returns the HUD
  // to the phase that shows it.
  createRocket();
  EXPECT_EQ(textOf("Money"), "1000");
  inventory->increaseMoney(250.5f);
  EXPECT_EQ(textOf("Money"), "1250.5");
  // Writing to the record directly raises no change event, so only the level load can bring the
  // new amount to the label.
  record().money = 77.0f;  // changed behind the inventory's back: a level load shows it
  send<Events::Payload::LEVEL_LOADED>(Events::LEVEL_LOADED, nullptr);
  EXPECT_EQ(textOf("Money"), "77");
}

TEST_F(DataPanelUITest, TappingTheRaceButtonAsksForTheRaceAndHidesIt) {
  power(2.0f);
  ASSERT_TRUE(shown("RaceButton"));
  tap("RaceButton");
  // Compares the whole list, so a single tap must ask for exactly one switch.
  EXPECT_EQ(loop->switches, std::vector<GamePhase>{GamePhase::RacePhase});
  EXPECT_FALSE(shown("RaceButton"));
}

TEST_F(DataPanelUITest, ATapBesideTheRaceButtonStartsNothing) {
  power(2.0f);
  tapAt({540.0f, 120.0f});  // under the button, at the screen's bottom edge
  EXPECT_TRUE(loop->switches.empty());
  EXPECT_TRUE(shown("RaceButton"));
}

}  // namespace
}  // namespace game_screen_test
