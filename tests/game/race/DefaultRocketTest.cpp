// The player rocket's first hold, as a newcomer plays it: through the engine's frame loop with a
// scripted finger, on the game screen as the player sees it.

#include <gtest/gtest.h>

#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameSceneFixture.h"
#include "game/race/DefaultRocket.h"
#include "game/ui/IgnitionGaugeUI.h"
#include "game/ui/UIGameMenuCanvas.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace default_rocket_test {
namespace {

class DefaultRocketTest : public GameSceneFixture {
 protected:
  /// The first level's race, the board built, the finger not yet down.
  void SetUp() override {
    // The order matters: the start screen is tapped away, the network gives the rocket its parts,
    // and only then is the race button clicked. A failed ASSERT_TRUE ends SetUp before the later
    // lines use a race that never began.
    startGame();
    log = &platform::SceneObject::create("EventLog").addComponent<EventLog>();
    ASSERT_TRUE(bot.tapToStart());
    bot.buildNetwork();
    ASSERT_TRUE(bot.click("DataPanel/RaceButton", 2.0));
    run(1.2);  // the camera move
    // The tests read members of this concrete type, such as the start delay, so a rocket of
    // another type must stop the setup here, before its position is read.
    rocket = dynamic_cast<DefaultRocket*>(gameplay().rocket());
    ASSERT_NE(rocket, nullptr);
    // Taken before any touch, so it is the resting height that every later height is compared
    // with.
    pad = rocket->transform().position().y;
  }

  // Looks the screen up anew on each call, so no pointer into it is kept over a RETRY. Null when
  // the screen, its menu or the path is missing.
  static platform::Transform* element(const char* path) {
    UIGameMenuCanvas* screen = platform::findObjectOfType<UIGameMenuCanvas>();
    return screen && screen->menu() ? screen->menu()->find(path) : nullptr;
  }
  /// The hold-to-fly instruction is on screen: switched on and not faded.
  static bool holdToFlyShows() {
    platform::Transform* overlay = element("TapToHoldTutorial");
    const auto* group = overlay ? overlay->sceneObject().getComponent<platform::CanvasGroup>() : nullptr;
    // An alpha of 0.5 divides shown from faded, so the check passes partway through a fade;
    // callers run a second first when they expect it gone.
    return group && overlay->sceneObject().activeInHierarchy() && group->alpha() > 0.5f;
  }
  // A missing element, one without a label and one that is inactive all read as "", so a match
  // with a non-empty text also proves that the label is showing.
  static std::string text(const char* path) {
    platform::Transform* found = element(path);
    const auto* label = found ? found->sceneObject().getComponent<platform::Text>() : nullptr;
    return label && found->sceneObject().activeInHierarchy() ? label->text() : "";
  }

  platform::Vector2 middle() const {
    return {static_cast<float>(platform::Screen::width()) * 0.5f, static_cast<float>(platform::Screen::height()) * 0.5f};
  }
  float height() const { return rocket->transform().position().y; }

  AutoPlayer bot{engine, PipeCatalog::load()};
  platform::ScriptedInput finger{engine};
  EventLog* log = nullptr;
  DefaultRocket* rocket = nullptr;
  float pad = 0.0f;
};

TEST_F(DefaultRocketTest, LettingGoBeforeTheIgnitionEndsLeavesTheRocketStandingReadyToFire) {
  struct Case {
    const char* name;
    // With 0, the press and the release are queued before the same frame; 40 frames are two thirds
    // of a second.
    int heldFrames;  // the first hold, well short of the start sequence
  };
  for (const Case& c : {Case{"a tap", 0}, Case{"a short hold", 40}}) {
    SCOPED_TRACE(c.name);
    if (log->count(Events::RACE_STARTED) > 0) {  // a fresh level for the next case
      ASSERT_TRUE(bot.click("RetryButton", 1.0));
      ASSERT_TRUE(bot.tapToStart());
      bot.buildNetwork();
      ASSERT_TRUE(bot.click("DataPanel/RaceButton", 2.0));
      run(1.2);
      // RETRY brings a new race, so the pointer from the case before must be replaced. The pad
      // height is kept from SetUp.
      rocket = dynamic_cast<DefaultRocket*>(gameplay().rocket());
      ASSERT_NE(rocket, nullptr);
    }
    // The log runs on over both cases, and each ends in a failure, so the second compares with the
    // count so far and not with zero.
    const std::size_t failedBefore = log->count(Events::LEVEL_FAILED);
    finger.press(middle());
    for (int i = 0; i < c.heldFrames; ++i) step();
    finger.release();
    step();
    run(6.0);  // the ignition, and long enough for a fall from the pad to have blown it up
    EXPECT_FALSE(rocket->hasExploded());
    EXPECT_EQ(log->count(Events::LEVEL_FAILED), failedBefore);
    EXPECT_FLOAT_EQ(height(), pad) << "it stands on its pad";
    EXPECT_TRUE(holdToFlyShows()) << "the instruction stays until the rocket lifts off";

    finger.press(middle());  // fired again
    int frames = 0;
    // At 60 frames a second the bound is two seconds; a rocket that never lifts ends the loop and
    // fails the check below.
    while (!rocket->hasLiftedOff() && frames < 120) {
      step();
      ++frames;
    }
    EXPECT_TRUE(rocket->hasLiftedOff());
    EXPECT_GT(height(), pad + Rocket::LIFT_OFF_HEIGHT - 0.01f);
    run(1.0);  // the instruction's fade
    EXPECT_FALSE(holdToFlyShows()) << "lifted off, the instruction goes";
    // Hold on until it overheats: the next case starts with RETRY.
    for (int i = 0; i < 60 * 8 && !rocket->hasExploded(); ++i) step();
    finger.release();
    run(1.5);
    EXPECT_EQ(text("LevelFailure/Reason"), "OVERHEATED");
  }
}

TEST_F(DefaultRocketTest, TheIgnitionFillsItsGaugeAndGrowsTheFlamesThenHoldToFlyStaysUntilLiftOff) {
  auto* gauge = element("IgnitionGauge")->sceneObject().getComponent<IgnitionGaugeUI>();
  auto* fill = element("IgnitionGauge/Fill")->sceneObject().getComponent<platform::Image>();
  platform::Transform* flame = rocket->transform().find("EngineFlame");
  ASSERT_NE(flame, nullptr);
  // Read before the first touch, because the ignition scales the flame and must end at exactly
  // this size.
  const float fullSize = flame->localScale().x;
  step();
  EXPECT_FALSE(gauge->isShowing()) << "no ignition before the first touch";
  EXPECT_TRUE(holdToFlyShows());

  finger.press(middle());
  // Starting values below anything the first frame can show, so its comparisons pass and the later
  // ones test that nothing shrinks.
  float lastFill = -1.0f;
  float lastSize = 0.0f;
  int frames = 0;
  for (; frames < 200 && !rocket->isStarted(); ++frames) {
    step();
    // Leaves before the checks, which hold only while the ignition runs, and before the increment,
    // so the count is one short of the starting frame. The tolerance of 0.1 s, six frames, covers
    // that.
    if (rocket->isStarted()) break;
    EXPECT_TRUE(gauge->isShowing());
    EXPECT_GE(fill->fillAmount(), lastFill);
    EXPECT_GE(flame->localScale().x, lastSize);
    EXPECT_LE(flame->localScale().x, fullSize);
    EXPECT_TRUE(rocket->enginesBurning());
    EXPECT_TRUE(holdToFlyShows()) << "still on its pad at frame " << frames;
    lastFill = fill->fillAmount();
    lastSize = flame->localScale().x;
  }
  EXPECT_GT(lastFill, 0.9f) << "the gauge filled with the sequence";
  EXPECT_NEAR(frames / 60.0, rocket->_startDelay, 0.1);
  step();
  EXPECT_FALSE(gauge->isShowing());
  EXPECT_FLOAT_EQ(flame->localScale().x, fullSize);
  for (int i = 0; i < 120 && !rocket->hasLiftedOff(); ++i) step();
  ASSERT_TRUE(rocket->hasLiftedOff());
  run(1.0);
  EXPECT_FALSE(holdToFlyShows());
  finger.release();
}

TEST_F(DefaultRocketTest, AFallFromHeightStillCrashes) {
  finger.press(middle());
  while (height() < pad + 12.0f && !rocket->hasExploded()) step();
  finger.release();
  for (int i = 0; i < 60 * 10 && !rocket->hasExploded(); ++i) step();
  ASSERT_TRUE(rocket->hasExploded()) << "fell back from " << 12.0f << " units up";
  // Also rules out a rocket that overheated on the way up, which would end the climbing loop as
  // well.
  EXPECT_EQ(rocket->wreck(), Rocket::Wreck::Crashed);
  run(1.5);
  EXPECT_EQ(log->count(Events::LEVEL_FAILED), 1u);
  EXPECT_EQ(text("LevelFailure/Reason"), "CRASHED");
}

}  // namespace
}  // namespace default_rocket_test
