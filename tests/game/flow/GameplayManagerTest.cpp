// The phases of a level as a player drives them, through the engine's frame loop and a scripted
// pointer: a press that lands on a button belongs to the button, however quick the click.

#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/Level.h"
#include "game/race/Rocket.h"
#include "game/race/RocketAI.h"
#include "game/ui/LevelResultUI.h"
#include "game/ui/RaceStandingsUI.h"
#include "game/ui/UITapToStartTutorial.h"
#include "platform/ui/Text.h"
#include "game/ui/UIGameMenuCanvas.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/ui/RectTransform.h"

namespace gameplay_manager_test {
namespace {

using Press = AutoPlayer::Press;

const char* pressName(Press press) { return press == Press::SameFrame ? "press and release in one frame" : "release in the next frame"; }

// Each test gets a game of its own, with the first level loaded and waiting on its start screen.
// The bot and the scripted finger drive the same engine as the fixture's `step()`, so a test can
// hand over from one to the other in mid-level. Both are built after the base class has put its
// modules into that engine.
class GameplayManagerTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    startGame();
    // Created once the first level has loaded, so that load is not in the log. Its counts only
    // grow during a test, which is why the tests compare them with a number taken just before the
    // click.
    log = &platform::SceneObject::create("EventLog").addComponent<EventLog>();
  }

  /// Whether the game screen's element at `path` (under its panel) shows.
  static bool shows(const char* path) {
    // Looked up anew on every call, so no pointer is kept across a change of level. A missing
    // screen, menu or element counts as not showing, which lets the waiting loops poll before the
    // element is there.
    UIGameMenuCanvas* screen = platform::findObjectOfType<UIGameMenuCanvas>();
    platform::Transform* found = screen && screen->menu() ? screen->menu()->find(path) : nullptr;
    return found && found->sceneObject().activeInHierarchy();
  }

  platform::Vector2 middle() const {
    return {static_cast<float>(platform::Screen::width()) * 0.5f, static_cast<float>(platform::Screen::height()) * 0.5f};
  }

  /// The level lost: the race started with RACE, the finger held until the rocket overheats.
  void loseTheLevel() {
    ASSERT_TRUE(bot.tapToStart());
    bot.buildNetwork();
    ASSERT_TRUE(bot.click("DataPanel/RaceButton", 2.0));
    // 72 frames between the click on RACE and the finger going down, so that the press is a touch
    // of its own and not part of the click.
    run(1.2);
    finger.press(middle());
    // Ends as soon as RETRY shows, with 720 frames (12 seconds at 60 a second) as the limit. The
    // finger stays down throughout, since letting go would stop the rocket from overheating.
    for (int i = 0; i < 60 * 12 && !shows("RetryButton"); ++i) step();
    finger.release();
    step();
    ASSERT_TRUE(shows("RetryButton"));
  }

  AutoPlayer bot{engine, PipeCatalog::load()};
  platform::ScriptedInput finger{engine};
  EventLog* log = nullptr;
};

TEST_F(GameplayManagerTest, AClickOnRaceIsNotTheRacesFirstTouch) {
  // Both cases run in one game, and the second begins by clicking the RETRY that the first one
  // leaves on the screen. Their order therefore matters.
  for (Press press : {Press::SameFrame, Press::AcrossFrames}) {
    SCOPED_TRACE(pressName(press));
    if (press == Press::AcrossFrames) {
      ASSERT_TRUE(bot.click("RetryButton", 1.0)) << "a fresh level for the second case";
      run(0.5);
    }
    ASSERT_TRUE(bot.tapToStart());
    bot.buildNetwork();
    const std::size_t racesBefore = log->count(Events::RACE_STARTED);
    ASSERT_TRUE(bot.click("DataPanel/RaceButton", 2.0, press));
    Rocket* rocket = gameplay().rocket();
    ASSERT_NE(rocket, nullptr);
    const float padHeight = rocket->transform().position().y;
    run(5.0);  // well past the start sequence and the fall onto the pad it would begin
    EXPECT_EQ(phase(), GamePhase::RacePhase);
    EXPECT_EQ(log->count(Events::RACE_STARTED), racesBefore) << "the click started the engines";
    EXPECT_FALSE(rocket->hasExploded());
    // Exact equality on purpose: after 300 frames without a touch the rocket must not have moved
    // at all.
    EXPECT_EQ(rocket->transform().position().y, padHeight);

    // The race's first touch is the player's next one.
    finger.press(middle());
    run(3.0);
    // Exactly one more: holding the finger down for 180 frames starts the race once.
    EXPECT_EQ(log->count(Events::RACE_STARTED), racesBefore + 1);
    EXPECT_GT(rocket->transform().position().y, padHeight + 1.0f);
    // The finger is still down from the first touch, so the rocket goes on heating until the level
    // is lost. The last case needs no such ending.
    if (press == Press::SameFrame) {
      // Lose this level on purpose, for the second case's RETRY.
      for (int i = 0; i < 60 * 12 && !shows("RetryButton"); ++i) step();
    }
    finger.release();
    step();
  }
}

TEST_F(GameplayManagerTest, AClickOnNextOrRetryLeavesTheNewLevelOnItsStartScreen) {
  struct Case {
    const char* button;
    Press press;
  };
  const Case cases[] = {{"NextButton", Press::SameFrame},
                        {"NextButton", Press::AcrossFrames},
                        {"RetryButton", Press::SameFrame},
                        {"RetryButton", Press::AcrossFrames}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + ", " + pressName(c.press));
    // Compared as a string, because `==` on two `const char*` would compare addresses. NEXT needs
    // a level that was won and RETRY one that was lost, so each case first plays its level to the
    // matching end.
    if (std::string(c.button) == "NextButton") {
      ASSERT_TRUE(bot.playUntil(AutoPlayer::Stage::End));
    } else {
      loseTheLevel();
    }
    const int loads = GameManager::instance()->loads();
    const std::size_t hidden = log->count(Events::HIDE_UPGRADE_PANEL);
    ASSERT_TRUE(bot.click(c.button, 1.0, c.press));
    run(2.0);
    EXPECT_EQ(GameManager::instance()->loads(), loads + 1);
    EXPECT_EQ(phase(), GamePhase::InitialPhase) << "the click also tapped to start the new level";
    EXPECT_EQ(log->count(Events::HIDE_UPGRADE_PANEL), hidden);
    EXPECT_TRUE(shows("UpgradePanel/SpeedUpgrade"));
    EXPECT_TRUE(shows("TapToStartTutorial"));
    const auto* overlay = platform::findObjectOfType<UITapToStartTutorial>();
    ASSERT_NE(overlay, nullptr);
    // An active object can still be fully transparent, so the alpha is checked besides `shows`.
    EXPECT_FLOAT_EQ(overlay->canvasGroup()->alpha(), 1.0f) << "TAP TO START shows on every level's start screen";
  }
}

TEST_F(GameplayManagerTest, TheRaceShowsThePlaceLiveAndTheEndItsPlaceAndTheRewardCountingIntoTheMoney) {
  // "(hidden)" stands for an element that is missing, inactive or without a label. An empty string
  // can then only come from a visible label with no text, which the check of the counted-out
  // reward relies on.
  const auto text = [](const char* path) {
    UIGameMenuCanvas* screen = platform::findObjectOfType<UIGameMenuCanvas>();
    platform::Transform* found = screen->menu()->find(path);
    const auto* label = found ? found->sceneObject().getComponent<platform::Text>() : nullptr;
    return label && found->sceneObject().activeInHierarchy() ? label->text() : std::string("(hidden)");
  };
  const float moneyBefore = InventoryManager::instance()->money();
  ASSERT_TRUE(bot.playUntil(AutoPlayer::Stage::Race));
  const std::string live = text("RaceStandings/Place/PlaceText");
  EXPECT_TRUE(live == "1/2" || live == "2/2") << live << ": the first level races one rival";
  // The first character is the place: for "2/2", '2' - '0' gives 2.
  EXPECT_EQ(gameplay().place(), live[0] - '0');
  auto* standings = platform::findObjectOfType<RaceStandingsUI>();
  ASSERT_NE(standings, nullptr);
  EXPECT_TRUE(standings->isShowing());
  EXPECT_EQ(standings->markers().size(), 2u);

  finger.press(middle());  // on to the line, letting go before the heat runs out
  for (int i = 0; i < 60 * 60 && phase() != GamePhase::EndPhase; ++i) {
    step();
    // Between 0.3 and 0.85 the finger stays as it was, so the rocket burns in long stretches
    // instead of switching every frame.
    if (gameplay().rocket()->heat() > 0.85f) finger.release();
    if (gameplay().rocket()->heat() < 0.3f) finger.press(middle());
  }
  finger.release();
  for (int i = 0; i < 120 && !shows("NextButton"); ++i) step();
  ASSERT_TRUE(shows("NextButton"));
  // The same reward is expected for first and second place.
  const float reward = gameData->levels().front()->priceRank1;
  const float money = InventoryManager::instance()->money();
  EXPECT_FLOAT_EQ(money, moneyBefore + reward) << "the place is shown, not paid";
  const int place = gameplay().place();
  EXPECT_EQ(text("LevelSuccess/Place"), place == 1 ? "1st" : "2nd of 2");
  // `rfind` with position 0 can match only at the start, so this asks whether the text begins with
  // "+".
  EXPECT_EQ(text("LevelSuccess/Reward").rfind("+", 0), 0u) << "the reward still to count";
  // The inventory already holds the whole reward while the money box is still counting up to it.
  EXPECT_LT(std::stof(text("LevelSuccess/MoneyBox/MoneyText")), money);
  run(LevelResultUI::COUNT_SECONDS + 0.2);
  EXPECT_EQ(text("LevelSuccess/Reward"), "");
  EXPECT_EQ(text("LevelSuccess/MoneyBox/MoneyText"), std::to_string(static_cast<int>(money)));
  EXPECT_FALSE(standings->isShowing()) << "the race is over";
}

// The place by height; at the line a rival that has reached it is ahead, even one that crossed
// in the same frame a little higher or lower than the player.
TEST_F(GameplayManagerTest, ThePlaceCountsTheRivalsAheadAndAtTheLineThoseThatReachedIt) {
  struct Case {
    float player, rival;
    int place;
  };
  const float line = gameplay().level()->targetDistance();
  // Level heights below the line leave the player first, but at the line the tie goes to the
  // rival. With the player at line + 5, a rival at line + 1 is lower yet has arrived, so the place
  // is 2; one at line - 100 has not, so it is 1.
  const Case cases[] = {
      {0.0f, 0.0f, 1},          {100.0f, 50.0f, 1},        {100.0f, 150.0f, 2},
      {line, line, 2},          {line + 5.0f, line + 1.0f, 2}, {line + 5.0f, line - 100.0f, 1},
  };
  RocketAI* rival = gameplay().level()->aiVehicles().at(0);
  for (const Case& c : cases) {
    gameplay().rocket()->transform().setPosition({0.0f, c.player, 0.0f});
    rival->transform().setPosition({rival->transform().position().x, c.rival, 0.0f});
    // No frame runs between setting the heights and asking, so physics cannot move the rockets
    // first.
    EXPECT_EQ(gameplay().place(), c.place) << "player at " << c.player << ", rival at " << c.rival;
    EXPECT_EQ(gameplay().rockets(), 2);
  }
}

}  // namespace
}  // namespace gameplay_manager_test
