// A won level's reward flying as coins into the money box, in the whole game driven through the
// frame loop as a player wins a level: the coins along their arcs, the box counting, and nothing
// left on screen once the view goes.

#include "game/ui/LevelResultUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/cameras/MotionSettings.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameSceneFixture.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/LevelSO.h"
#include "game/race/Rocket.h"
#include "game/ui/UIGameMenuCanvas.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace level_result_test {
namespace {

// Corners 0 and 2 are diagonal opposites, so averaging them gives the centre: (100, 200) and (180,
// 280) give (140, 240). The cast is unchecked, so only UI objects may be passed.
platform::Vector2 middleOf(const platform::Transform& transform) {
  const auto corners = static_cast<const platform::RectTransform&>(transform).worldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

/// How far `point` lies from the straight line through `a` and `b`.
float offLine(platform::Vector2 point, platform::Vector2 a, platform::Vector2 b) {
  const platform::Vector2 along = b - a;
  // The cross product is the length of `along` times the perpendicular distance, so dividing by
  // that length leaves the distance. From (0, 0) to (4, 0) with the point (1, 3) it is 12 / 4 = 3.
  // `a` and `b` must differ, or the division is by zero.
  const float cross = along.x * (point.y - a.y) - along.y * (point.x - a.x);
  return std::abs(cross) / along.magnitude();
}

// Plays a whole level with the bot and a scripted finger on the same engine, then reads the result
// view through paths below the screen's menu. A test takes its "before" readings first, calls
// winTheLevel(), and steps the frames of the count itself.
class LevelResultUITest : public GameSceneFixture {
 protected:
  void SetUp() override {
    // Set on every level before startGame(), so whichever level starts already has the short
    // distance.
    for (LevelSO* level : gameData->levels()) level->targetDistance = 60.0f;  // a short race
    startGame();
  }

  // Throws instead of recording a failure, because it has to return a reference and there is none
  // to give when the screen, its menu or the path is absent.
  platform::Transform& find(const char* path) {
    UIGameMenuCanvas* screen = platform::findObjectOfType<UIGameMenuCanvas>();
    platform::Transform* found = screen && screen->menu() ? screen->menu()->find(path) : nullptr;
    if (found == nullptr) throw std::runtime_error(std::string("no ") + path + " on the game screen");
    return *found;
  }
  bool shows(const char* path) { return find(path).sceneObject().activeInHierarchy(); }
  std::string text(const char* path) { return find(path).sceneObject().getComponent<platform::Text>()->text(); }
  float boxFigure() { return std::stof(text("LevelSuccess/MoneyBox/MoneyText")); }

  // Looks only at the view's direct children and takes inactive coins too, so a test can collect
  // them once and follow the same pointers through the flight.
  std::vector<platform::Transform*> coins() {
    std::vector<platform::Transform*> found;
    platform::Transform& view = find("LevelSuccess");
    for (int i = 0; i < view.childCount(); ++i) {
      if (view.child(i).sceneObject().name() == "FlyingCoin") found.push_back(&view.child(i));
    }
    return found;
  }
  int coinsInFlight() {
    int count = 0;
    for (platform::Transform* coin : coins()) count += coin->sceneObject().activeInHierarchy() ? 1 : 0;
    return count;
  }

  /// The level won as a player wins it: the network built, RACE, the finger held and let go by
  /// the heat until the line; returns once the COMPLETED! view shows.
  void winTheLevel() {
    // A failed ASSERT here leaves only this helper; the calling test carries on after it.
    ASSERT_TRUE(bot.tapToStart());
    bot.buildNetwork();
    ASSERT_TRUE(bot.click("DataPanel/RaceButton", 2.0));
    run(1.0);
    const platform::Vector2 middle(static_cast<float>(platform::Screen::width()) * 0.5f,
                                   static_cast<float>(platform::Screen::height()) * 0.5f);
    finger.press(middle);
    // Bounded at 3600 frames, a minute at 60 a second; a race that never ends falls through to the
    // final assertion.
    for (int i = 0; i < 60 * 60 && phase() != GamePhase::EndPhase; ++i) {
      step();
      // Between 0.3 and 0.85 the finger stays as it was: at 0.5 it is still down while heat
      // climbs, and still up while it cools.
      if (gameplay().rocket()->heat() > 0.85f) finger.release();
      if (gameplay().rocket()->heat() < 0.3f) finger.press(middle);
    }
    finger.release();
    for (int i = 0; i < 240 && !shows("LevelSuccess"); ++i) step();
    ASSERT_TRUE(shows("LevelSuccess"));
  }

  AutoPlayer bot{engine, PipeCatalog::load()};
  platform::ScriptedInput finger{engine};
};

TEST_F(LevelResultUITest, TheRewardFliesAsCoinsAlongArcsIntoTheBoxWhileItCountsUp) {
  const float moneyBefore = InventoryManager::instance()->money();
  winTheLevel();
  const float money = InventoryManager::instance()->money();
  ASSERT_GT(money, moneyBefore);
  const std::vector<platform::Transform*> all = coins();
  ASSERT_GE(all.size(), 2u);
  const platform::Transform& box = find("LevelSuccess/MoneyBox");
  const float boxScale = box.localScale().x;
  // Measured once, before the loop, so a pop that scales the box cannot move the target the paths
  // are compared with.
  const platform::Vector2 landing = middleOf(find("LevelSuccess/MoneyBox/Coin"));
  const platform::Vector2 reward = middleOf(find("LevelSuccess/Reward"));
  const auto corners = static_cast<const platform::RectTransform&>(find("LevelSuccess/MoneyBox/Coin")).worldCorners();
  // The coin's width is the unit for the start and end tolerances, so they follow the layout's
  // scale.
  const float coinWidth = corners[2].x - corners[0].x;

  std::vector<std::vector<platform::Vector2>> paths(all.size());
  std::vector<float> figures{boxFigure()};
  int mostInFlight = 0;
  bool popped = false;
  const float start = platform::Time::unscaledTime();
  int frames = 0;
  // Bounded in frames: the whole count at 60 frames a second, and some.
  for (; frames < 120 && (frames == 0 || coinsInFlight() > 0 || figures.back() < money); ++frames) {
    // Sampled before the step, and only while a coin is active, so each path starts where its coin
    // is first seen and ends where it was last seen.
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i]->sceneObject().activeInHierarchy()) paths[i].push_back(middleOf(*all[i]));
    }
    mostInFlight = std::max(mostInFlight, coinsInFlight());
    popped = popped || box.localScale().x > boxScale * 1.02f;
    step();
    figures.push_back(boxFigure());
  }
  const float seconds = platform::Time::unscaledTime() - start;
  EXPECT_NEAR(seconds, LevelResultUI::COUNT_SECONDS, 0.1f) << "the count's length";
  EXPECT_GT(mostInFlight, 1) << "the coins fly one after the other, several at a time";
  EXPECT_TRUE(popped) << "a coin landing pops the box";

  for (std::size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE("coin " + std::to_string(i));
    const std::vector<platform::Vector2>& path = paths[i];
    // Must stop the test when it fails, since front() and back() below need a path with points in
    // it.
    ASSERT_GE(path.size(), 20u) << "a flight of about " << LevelResultUI::FLIGHT_SECONDS << " s";
    EXPECT_LT((path.front() - reward).magnitude(), coinWidth) << "it leaves from the reward";
    EXPECT_LT((path.back() - landing).magnitude(), coinWidth * 0.25f) << "it ends on the box's coin";
    float furthest = 0.0f;
    // The bulge is measured from the coin's own first point: a flight of 400 units has to stray
    // more than 60 from the straight line.
    for (platform::Vector2 point : path) furthest = std::max(furthest, offLine(point, path.front(), landing));
    EXPECT_GT(furthest, 0.15f * (landing - path.front()).magnitude()) << "an arc, not a straight line";
  }

  EXPECT_TRUE(std::is_sorted(figures.begin(), figures.end())) << "the box only counts up";
  EXPECT_LT(figures.front(), money);
  EXPECT_EQ(text("LevelSuccess/MoneyBox/MoneyText"), std::to_string(static_cast<int>(money)));
  EXPECT_EQ(text("LevelSuccess/Reward"), "");
  EXPECT_EQ(coinsInFlight(), 0);
  // Gives the last coin's pop time to end before the scale is compared.
  for (int i = 0; i < 30; ++i) step();
  EXPECT_FLOAT_EQ(box.localScale().x, boxScale) << "the box settles at its size";
}

TEST_F(LevelResultUITest, NextInMidFlightLeavesNoCoinBehind) {
  // Read before the level is won, so no pop can be part of the resting size.
  const float boxScale = find("LevelSuccess/MoneyBox").localScale().x;
  winTheLevel();
  for (int i = 0; i < 30 && coinsInFlight() == 0; ++i) step();
  ASSERT_GT(coinsInFlight(), 0);
  ASSERT_TRUE(bot.click("NextButton", 1.0));
  run(2.0);
  EXPECT_FALSE(shows("LevelSuccess"));
  // The hidden view already makes every child inactive in the hierarchy; activeSelf() shows that
  // each coin was itself switched off.
  for (platform::Transform* coin : coins()) EXPECT_FALSE(coin->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(find("LevelSuccess/MoneyBox").localScale().x, boxScale);
}

TEST_F(LevelResultUITest, WithReducedMotionTheBoxShowsTheMoneyAtOnceAndNoCoinFlies) {
  // Has to come before the win, so the setting is in force when the result view appears.
  Orvel::MotionSettings::setReducedMotion(true);
  const float moneyBefore = InventoryManager::instance()->money();
  winTheLevel();
  const float money = InventoryManager::instance()->money();
  // No frame is stepped between the win and this check, so a box still counting up would fail it.
  EXPECT_EQ(text("LevelSuccess/MoneyBox/MoneyText"), std::to_string(static_cast<int>(money)));
  EXPECT_EQ(text("LevelSuccess/Reward"), "+" + std::to_string(static_cast<int>(money - moneyBefore)))
      << "what was earned stays in sight";
  // Checked on each of the 90 frames, so even a coin that showed briefly would be caught.
  for (int i = 0; i < 90; ++i) {
    step();
    ASSERT_EQ(coinsInFlight(), 0);
  }
  EXPECT_EQ(text("LevelSuccess/MoneyBox/MoneyText"), std::to_string(static_cast<int>(money)));
}

}  // namespace
}  // namespace level_result_test
