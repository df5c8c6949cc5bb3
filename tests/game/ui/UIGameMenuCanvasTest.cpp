/*
 * Exercises the game menu through the events, phases and taps it reacts to, and reads the outcome
 * from which of its objects are active. Level events decide the result views and the level label,
 * while the game phase alone picks the tutorial overlay. Button taps travel on to the fake game
 * loop, whose counters show what was asked for. The last test removes that loop to see the menu
 * cope without it.
 */
#include "game/ui/UIGameMenuCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "platform/log/Log.h"

namespace game_screen_test {
namespace {

class UIGameMenuCanvasTest : public GameScreenFixture {
 protected:
  // Snapshot of the four result objects; views() fills it by position, so the order of the fields
  // matters.
  struct Views {
    bool failure, success, retry, next;
  };
  Views views() const { return {shown("LevelFailure"), shown("LevelSuccess"), shown("RetryButton"), shown("NextButton")}; }
  struct Overlays {
    bool tapToStart, plugParts, tapToHold;
  };
  Overlays overlays() const { return {shown("TapToStartTutorial"), shown("PlugPartsTutorial"), shown("TapToHoldTutorial")}; }

  // The number is set before the event goes out, because the menu reads it from the loop while
  // handling LEVEL_LOADED. No phase is entered here, so the overlays are left as they were.
  void loadLevel(int level) {
    loop->levelNumber = level;
    send<Events::Payload::LEVEL_LOADED>(Events::LEVEL_LOADED, nullptr);
  }
  // The result is the event's name, which lets the tests keep sequences of results as plain
  // strings.
  void levelEnds(const std::string& result) { send<platform::Object*>(result, nullptr); }
};

TEST_F(UIGameMenuCanvasTest, IsTheGameMenuAndShowsTheTapToStartOverlayFirst) {
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(screen->getComponent<UIGameMenuCanvas>()->type(), UIMenuType::Game);
  const Overlays shownFirst = overlays();
  EXPECT_TRUE(shownFirst.tapToStart);
  EXPECT_FALSE(shownFirst.plugParts);
  EXPECT_FALSE(shownFirst.tapToHold);
}

TEST_F(UIGameMenuCanvasTest, ALoadedLevelShowsItsNumberAndNoResult) {
  // Puts a result on screen first, so that loading the level has something to clear.
  levelEnds(Events::LEVEL_COMPLETED);
  loadLevel(7);
  EXPECT_EQ(textOf("LevelText"), "Level 7");
  const Views after = views();
  EXPECT_FALSE(after.failure || after.success || after.retry || after.next);
}

TEST_F(UIGameMenuCanvasTest, TheLastResultOfALevelWins) {
  struct Case {
    std::vector<std::string> results;
    bool success;
  };
  for (const Case& c : {Case{{Events::LEVEL_COMPLETED}, true}, Case{{Events::LEVEL_FAILED}, false},
                        Case{{Events::LEVEL_COMPLETED, Events::LEVEL_FAILED}, false},
                        Case{{Events::LEVEL_FAILED, Events::LEVEL_COMPLETED}, true}}) {
    // Loading a level clears the previous case's result, so each sequence starts with no result
    // view shown.
    loadLevel(2);
    for (const std::string& result : c.results) levelEnds(result);
    const Views now = views();
    EXPECT_EQ(now.success, c.success);
    EXPECT_EQ(now.next, c.success);
    EXPECT_EQ(now.failure, !c.success);
    EXPECT_EQ(now.retry, !c.success);
  }
}

TEST_F(UIGameMenuCanvasTest, EachPhaseShowsItsOverlayAndTheEndKeepsTheLastOne) {
  struct Case {
    GamePhase phase;
    Overlays expected;
  };
  // The cases run in order on one screen and build on each other. EndPhase appears twice: after
  // the race it keeps the hold overlay, after the initial phase the tap-to-start one.
  for (const Case& c : {Case{GamePhase::PuzzlePhase, {false, true, false}}, Case{GamePhase::RacePhase, {false, false, true}},
                        Case{GamePhase::EndPhase, {false, false, true}}, Case{GamePhase::InitialPhase, {true, false, false}},
                        Case{GamePhase::EndPhase, {true, false, false}}}) {
    enterPhase(c.phase);
    const Overlays now = overlays();
    EXPECT_EQ(now.tapToStart, c.expected.tapToStart) << static_cast<int>(c.phase);
    EXPECT_EQ(now.plugParts, c.expected.plugParts) << static_cast<int>(c.phase);
    EXPECT_EQ(now.tapToHold, c.expected.tapToHold) << static_cast<int>(c.phase);
  }
}

TEST_F(UIGameMenuCanvasTest, TheResultButtonsAskTheGameForTheNextOrTheSameLevel) {
  levelEnds(Events::LEVEL_COMPLETED);
  tap("NextButton");
  EXPECT_EQ(loop->nextLevels, 1);
  EXPECT_EQ(loop->retries, 0);

  // The load hides the success view before the failure is sent, and the unchanged nextLevels count
  // shows that retrying asks for nothing else.
  loadLevel(2);
  levelEnds(Events::LEVEL_FAILED);
  tap("RetryButton");
  EXPECT_EQ(loop->retries, 1);
  EXPECT_EQ(loop->nextLevels, 1);

  loadLevel(2);
  tapAt({540.0f, 780.0f});  // where the buttons were: hidden, they take no taps
  EXPECT_EQ(loop->retries, 1);
  EXPECT_EQ(loop->nextLevels, 1);
}

TEST_F(UIGameMenuCanvasTest, WithoutTheGameLoopTheButtonsLogAndDoNothing) {
  // This one component serves as both level navigator and level number source, so both lookups now
  // fail. The pointer is cleared because its object is gone.
  platform::Object::destroyImmediate(*loop);
  loop = nullptr;
  levelEnds(Events::LEVEL_COMPLETED);
  // Capturing starts before the tap and the load event, as each must leave its own message.
  platform::LogCapture log;
  tap("NextButton");
  send<Events::Payload::LEVEL_LOADED>(Events::LEVEL_LOADED, nullptr);
  EXPECT_TRUE(log.contains("[UIGameMenuCanvas::onNextAction] No GameManager to load the next level"));
  EXPECT_TRUE(log.contains("[UIGameMenuCanvas::refresh] No LevelManager to read the level from"));
  // Without a number source the label still reads level 1, and the load still hides the result
  // button.
  EXPECT_EQ(textOf("LevelText"), "Level 1");
  EXPECT_FALSE(shown("NextButton"));
}

}  // namespace
}  // namespace game_screen_test
