// The game loop in the whole game scene, driven through the engine's frame loop: a load's order of
// announcements, the phases and their camera moves, the reward, next and retry, and the
// configuration errors that must surface at start.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/persistence/BaseDatabase.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/LevelManager.h"
#include "game/puzzle/PipePanel.h"
#include "game/race/DefaultRocket.h"
#include "game/race/DynamicAtmosphere.h"
#include "game/race/RocketAI.h"
#include "game/flow/GameSceneFixture.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game_manager_test {

using platform::Vector2;

// The log writes a phase change as the event name, a colon and the phase's number, so tests can
// tell one phase from another by name.
const std::string kState = Events::GAME_STATE_CHANGED + ":";
std::string stateOf(GamePhase phase) { return kState + std::to_string(static_cast<int>(phase)); }

// Starts the whole game before each test and adds the scripted finger and the shortcuts that lead
// to a phase. Tests that must change the content before the game starts use the other fixture
// further down.
class GameManagerTest : public GameSceneFixture {
 protected:
  void SetUp() override { startGame(); }

  // Hears events from the moment it is created, so what was announced during startGame() is not
  // counted.
  EventLog& listen() { return platform::SceneObject::create("EventLog").addComponent<EventLog>(); }
  Vector2 middle() const {
    return Vector2(static_cast<float>(platform::Screen::width()) / 2, static_cast<float>(platform::Screen::height()) / 2);
  }
  // The press and the release each get a frame, since both within one frame might not be seen as a
  // tap.
  void tap() {
    input.press(middle());
    step();
    input.release();
    step();
  }
  /// Tap, then the race button's call, then the camera move to the race camera.
  void reachRace() {
    // Each run of 1.1 seconds outlasts a camera move, after which the phase is recorded. A failed
    // ASSERT leaves this helper but not the test that called it, so later failures there may only
    // be a consequence.
    tap();
    run(1.1);
    ASSERT_EQ(phase(), GamePhase::PuzzlePhase);
    gameplay().switchState(GamePhase::RacePhase);
    run(1.1);
    ASSERT_EQ(phase(), GamePhase::RacePhase);
  }

  // Built on the base class's engine, which exists by then because base classes are constructed
  // first.
  platform::ScriptedInput input{engine};
};

TEST_F(GameManagerTest, ALoadBuildsTheLevelAndRocketThenEntersTheInitialPhaseBeforeLevelLoaded) {
  EventLog& log = listen();
  step();
  GameManager::instance()->retryLevel();
  // The whole list is compared, so an extra announcement fails as well as a wrong order. No frame
  // is run after the retry: the load must be finished when the call returns.
  EXPECT_EQ(log.names, (std::vector<std::string>{Events::PLAYER_CREATED, stateOf(GamePhase::InitialPhase),
                                                  Events::LEVEL_LOADED}));
  // The new level is the one the gameplay manager holds, although the old one lasts to the frame's end.
  Level* level = gameplay().level();
  ASSERT_NE(level, nullptr);
  // Two levels may exist until the frame ends, and a lookup by type must already find the new one.
  EXPECT_EQ(platform::findObjectOfType<Level>(), level);
  EXPECT_FLOAT_EQ(level->finishLine()->transform().position().y, level->targetDistance() - 20.0f);
  EXPECT_EQ(platform::RenderSettings::skybox()->getColor("_TopColor"), level->levelSO()->skyboxTopColor);
  EXPECT_EQ(platform::RenderSettings::fogColor(), level->levelSO()->fogColor);
  // The sky gets its full range from the target, and its current height starts at the spawn point,
  // before the rocket has moved.
  EXPECT_FLOAT_EQ(platform::RenderSettings::skybox()->getFloat("_Distance"), level->targetDistance());
  EXPECT_FLOAT_EQ(platform::RenderSettings::skybox()->getFloat("_CurrentDistance"),
                  level->spawnLocation().position().y);
  step();
  EXPECT_EQ(platform::findObjectsOfType<Level>().size(), 1u) << "the old level is gone at the frame's end";
  EXPECT_EQ(platform::findObjectsOfType<DefaultRocket>().size(), 1u);
}

TEST_F(GameManagerTest, ATapOnTheSceneStartsThePuzzleWhichIsRecordedAfterTheCameraMove) {
  EventLog& log = listen();
  step();
  // One tap begins the move at once, but the phase changes when the move is over. In between, the
  // manager is busy and the pipe panel stays inactive.
  tap();
  EXPECT_TRUE(gameplay().isBusy());
  EXPECT_EQ(phase(), GamePhase::InitialPhase) << "still the old phase during the move";
  EXPECT_EQ(log.count(Events::HIDE_UPGRADE_PANEL), 1u);
  EXPECT_FALSE(gameplay().pipePanel()->isActive());
  // A second tap during the move is ignored.
  tap();
  run(1.0);
  EXPECT_EQ(phase(), GamePhase::PuzzlePhase);
  EXPECT_TRUE(gameplay().pipePanel()->isActive());
  EXPECT_FALSE(platform::RenderSettings::fog());
  // One puzzle phase and one hidden panel after two taps show that the second tap did not queue
  // another move.
  EXPECT_EQ(log.count(stateOf(GamePhase::PuzzlePhase)), 1u);
  EXPECT_EQ(log.count(Events::HIDE_UPGRADE_PANEL), 1u);
}

TEST_F(GameManagerTest, ATapOnTheUIStartsNothing) {
  auto& cover = platform::SceneObject::create<platform::RectTransform>("Cover");
  cover.addComponent<platform::CanvasScaler>();
  cover.addComponent<platform::Canvas>();
  auto& button = platform::SceneObject::create<platform::RectTransform>("Button", cover.transform());
  auto& rect = *button.getComponent<platform::RectTransform>();
  // Both anchors in the middle keep the button at the centre of the canvas, under the point that
  // tap() presses. The later press at 20, 20 falls outside it.
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.setSizeDelta({400.0f, 400.0f});
  button.addComponent<platform::Image>();
  step();
  tap();  // on the button, in the middle of the screen
  // Waits longer than the camera move takes, so a puzzle started by mistake would have been
  // recorded by now.
  run(1.2);
  EXPECT_EQ(phase(), GamePhase::InitialPhase);
  EXPECT_FALSE(gameplay().isBusy());
  // The counter-check: the same kind of tap off the button does start the puzzle, so the button
  // must be what stopped the first one.
  input.press({20.0f, 20.0f});  // beside it
  step();
  input.release();
  run(1.2);
  EXPECT_EQ(phase(), GamePhase::PuzzlePhase);
}

TEST_F(GameManagerTest, AnExplosionFailsTheLevelASecondLaterAndARetryRebuildsIt) {
  EventLog& log = listen();
  reachRace();
  // Money and level number are noted before the failure; both must be unchanged after it and after
  // the retry.
  const float money = InventoryManager::instance()->money();
  const int levelNumber = LevelManager::instance()->level();
  auto* rocket = dynamic_cast<DefaultRocket*>(gameplay().rocket());
  ASSERT_NE(rocket, nullptr);
  // Hold without pause: the start shake, then the overheat time of thrust.
  input.press(middle());
  // Adds up to 5.6 seconds of holding: 1.5 for the start shake, 4.0 until overheating and 0.1 to
  // spare. If the rocket's tuning changes, these numbers have to follow.
  run(1.5 + 4.0 + 0.1);
  EXPECT_TRUE(rocket->hasExploded());
  EXPECT_FALSE(rocket->isActive());
  // The ragdoll's pieces are blown apart: up, against gravity, just after the blast.
  run(0.15);
  // The rocket itself is inactive now, so the pieces are collected from the ragdoll's own object.
  std::vector<platform::Rigidbody*> pieces =
      rocket->ragdoll()->sceneObject().getComponentsInChildren<platform::Rigidbody>();
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(rocket->ragdoll()->pieceCount(), pieces.size());
  EXPECT_GT(pieces.back()->velocity().y, 1.0f);
  // About a quarter of a second has passed since the blast, less than the one-second delay. The
  // next run takes the time past it.
  EXPECT_EQ(log.count(Events::LEVEL_FAILED), 0u) << "not at once";
  run(1.0);
  EXPECT_EQ(log.count(Events::LEVEL_FAILED), 1u);
  input.release();
  EXPECT_EQ(phase(), GamePhase::RacePhase) << "a failure leaves the phase";
  EXPECT_EQ(InventoryManager::instance()->money(), money);
  EXPECT_EQ(log.count(Events::MONEY_CHANGED), 0u);

  // The retry button's call: the same level and a fresh rocket.
  const platform::Ref<DefaultRocket> wreck(rocket);
  GameManager::instance()->retryLevel();
  // The weak reference turns false when its object is destroyed. The raw rocket pointer dangles
  // from here on and must not be used again.
  EXPECT_FALSE(wreck) << "the old rocket is destroyed at once";
  EXPECT_EQ(LevelManager::instance()->level(), levelNumber);
  EXPECT_EQ(InventoryManager::instance()->money(), money);
  EXPECT_EQ(phase(), GamePhase::InitialPhase);
  ASSERT_NE(gameplay().rocket(), nullptr);
  EXPECT_FALSE(gameplay().rocket()->hasExploded());
  // Two seconds are longer than the failure delay, so a timer left over from the old rocket would
  // have raised a second failure.
  run(2.0);
  EXPECT_EQ(log.count(Events::LEVEL_FAILED), 1u) << "nothing of the old rocket fires into the new level";
}

TEST_F(GameManagerTest, ObjectPayloadsAreTheComponentsThatAnnounce) {
  EventLog& log = listen();
  reachRace();
  auto* rocket = dynamic_cast<DefaultRocket*>(gameplay().rocket());
  ASSERT_NE(rocket, nullptr);
  input.press(middle());
  run(1.5 + 4.0 + 1.2);  // the start, the overheat time, then the failure a second later
  input.release();
  ASSERT_EQ(log.count(Events::LEVEL_FAILED), 1u);
  // The log keeps an announcing object for each event name. The cast gives null for any other
  // type, and as rocket is known not to be null, a wrong sender fails the comparison.
  EXPECT_EQ(dynamic_cast<DefaultRocket*>(log.objects[Events::RACE_STARTED].get()), rocket);
  EXPECT_EQ(dynamic_cast<DefaultRocket*>(log.objects[Events::LEVEL_FAILED].get()), rocket);
  EXPECT_EQ(dynamic_cast<GameplayManager*>(log.objects[Events::HIDE_UPGRADE_PANEL].get()), &gameplay());

  GameManager::instance()->retryLevel();
  EXPECT_EQ(dynamic_cast<GameManager*>(log.objects[Events::LEVEL_LOADED].get()), GameManager::instance());
  reachRace();
  // Placing the rocket at the target height ends the race without flying there; the run that
  // follows covers the camera move to the end phase.
  gameplay().rocket()->transform().setPosition(platform::Vector3(0.0f, gameplay().level()->targetDistance(), 0.0f));
  run(1.2);
  ASSERT_EQ(log.count(Events::LEVEL_COMPLETED), 1u);
  EXPECT_EQ(dynamic_cast<GameplayManager*>(log.objects[Events::LEVEL_COMPLETED].get()), &gameplay());
}

TEST_F(GameManagerTest, AContactBeforeTheRaceOrAfterTheFinishDoesNotFailTheLevel) {
  EventLog& log = listen();
  DefaultRocket* rocket = dynamic_cast<DefaultRocket*>(gameplay().rocket());
  ASSERT_NE(rocket, nullptr);
  // The initial phase: the rocket drops onto the ground trigger.
  rocket->transform().setPosition(platform::Vector3(0.0f, -2.5f, 0.0f));
  // Longer than the one-second failure delay, so a contact wrongly counted would have shown up as
  // a failed level.
  run(1.5);
  EXPECT_FALSE(rocket->hasExploded());
  EXPECT_EQ(log.count(Events::LEVEL_FAILED), 0u);

  // Back to the pad before the race; a rocket still lying on the ground trigger could explode as
  // soon as the race begins.
  rocket->transform().setPosition(platform::Vector3::zero());
  step();
  reachRace();
  // Past the target height: the end phase; then a contact with the ground.
  const float money = InventoryManager::instance()->money();
  Level* level = gameplay().level();
  rocket->transform().setPosition(platform::Vector3(0.0f, level->targetDistance(), 0.0f));
  // This frame has to run between the two positions: it lets the game notice the finish before the
  // rocket touches the ground.
  step();
  rocket->transform().setPosition(platform::Vector3(0.0f, -2.5f, 0.0f));
  // Covers both the rest of the camera move and the delay of a failure, so either outcome would be
  // visible.
  run(2.0);
  EXPECT_FALSE(rocket->hasExploded());
  EXPECT_EQ(phase(), GamePhase::EndPhase);
  EXPECT_EQ(log.count(Events::LEVEL_COMPLETED), 1u);
  EXPECT_EQ(log.count(Events::LEVEL_FAILED), 0u);
  EXPECT_FLOAT_EQ(InventoryManager::instance()->money(), money + level->levelSO()->priceRank1);
}

TEST_F(GameManagerTest, AContactInTheRaceExplodesTheRocket) {
  EventLog& log = listen();
  reachRace();
  Rocket* rocket = gameplay().rocket();
  rocket->transform().setPosition(platform::Vector3(0.0f, -2.5f, 0.0f));  // onto the ground trigger
  // The contact acts within a few frames, while the failed level again follows a second later.
  run(0.1);
  EXPECT_TRUE(rocket->hasExploded());
  run(1.0);
  EXPECT_EQ(log.count(Events::LEVEL_FAILED), 1u);
}

TEST_F(GameManagerTest, TheRewardIsPaidOnceAndSavedBeforeLevelCompleted) {
  EventLog& log = listen();
  reachRace();
  Level* level = gameplay().level();
  const float money = InventoryManager::instance()->money();
  // Exactly at the target height ends the race.
  gameplay().rocket()->transform().setPosition(platform::Vector3(0.0f, level->targetDistance(), 0.0f));
  step();
  // The finish is noticed in one frame, but the end phase is recorded when its camera move is
  // over.
  EXPECT_TRUE(gameplay().isBusy());
  run(1.1);
  EXPECT_EQ(phase(), GamePhase::EndPhase);
  // The last three names are enough, as the way to the race has logged others before them. Those
  // earlier entries also guarantee that the range does not begin before the list. The order
  // matters: money first, then the phase, then the completion that listeners react to.
  const std::vector<std::string> tail(log.names.end() - 3, log.names.end());
  EXPECT_EQ(tail, (std::vector<std::string>{Events::MONEY_CHANGED, stateOf(GamePhase::EndPhase), Events::LEVEL_COMPLETED}));
  const float paid = money + level->levelSO()->priceRank1;
  EXPECT_FLOAT_EQ(InventoryManager::instance()->money(), paid);
  // Asked again, the end phase pays nothing more.
  gameplay().switchState(GamePhase::EndPhase);
  run(1.1);
  EXPECT_FLOAT_EQ(InventoryManager::instance()->money(), paid);
  // The amount alone could hide a payment of zero, so the number of announcements is checked too.
  EXPECT_EQ(log.count(Events::MONEY_CHANGED), 1u);

  const platform::Result<std::string> saved =
      Orvel::BaseDatabase::readSaveFile(Orvel::BaseDatabase::instance()->saveFilePath(0));
  ASSERT_TRUE(saved);
  // The save file is read into a fresh record, so the amount must come from the disk and not from
  // the live data.
  DataSO record;
  ASSERT_TRUE(record.overwriteFromJson(*saved));
  EXPECT_FLOAT_EQ(record.money, paid);
}

TEST_F(GameManagerTest, ARocketThatExplodesAboveTheTargetHasNotFinished) {
  EventLog& log = listen();
  reachRace();
  Rocket* rocket = gameplay().rocket();
  input.press(middle());
  run(0.1);
  // The explosion comes first and no frame runs before the rocket is moved 5 units past the
  // target. The game therefore first sees it up there as a wreck, which must fail the level and
  // not complete it.
  rocket->destroy();
  rocket->transform().setPosition(platform::Vector3(0.0f, gameplay().level()->targetDistance() + 5.0f, 0.0f));
  run(2.0);
  input.release();
  EXPECT_EQ(phase(), GamePhase::RacePhase);
  EXPECT_EQ(log.count(Events::LEVEL_COMPLETED), 0u);
  EXPECT_EQ(log.count(Events::LEVEL_FAILED), 1u);
}

TEST_F(GameManagerTest, NextLevelSavesTheNumberAndWrapsAroundTheAuthoredList) {
  LevelManager& levels = *LevelManager::instance();
  const std::size_t count = levels.levelCount();
  ASSERT_GE(count, 10u);
  // Starting from level 1, count - 1 calls reach the last authored level. With 10 levels, nine
  // calls give number 10 and index 9; the next call gives number 11 and index 0.
  for (std::size_t i = 1; i < count; ++i) GameManager::instance()->nextLevel();
  EXPECT_EQ(levels.level(), static_cast<int>(count));
  EXPECT_EQ(levels.levelIndex(), static_cast<int>(count) - 1);
  GameManager::instance()->nextLevel();
  EXPECT_EQ(levels.level(), static_cast<int>(count) + 1);
  EXPECT_EQ(levels.levelIndex(), 0);
  // Compares pointers: after the wrap the level in play must use the first authored entry itself.
  EXPECT_EQ(gameplay().level()->levelSO(), gameData->levels().front());
  const platform::Result<std::string> saved =
      Orvel::BaseDatabase::readSaveFile(Orvel::BaseDatabase::instance()->saveFilePath(0));
  ASSERT_TRUE(saved);
  DataSO record;
  ASSERT_TRUE(record.overwriteFromJson(*saved));
  // The saved number goes on growing past the list; the index is what wraps.
  EXPECT_EQ(record.level, static_cast<int>(count) + 1);
}

TEST_F(GameManagerTest, AIRocketsWaitForTheRaceAndStopAtTheTarget) {
  // Level 4 is the first with opponents.
  for (int i = 0; i < 3; ++i) GameManager::instance()->nextLevel();
  step();
  // Collected after the last load, since each load replaces the level and its opponents.
  std::vector<RocketAI*> opponents = gameplay().level()->aiVehicles();
  ASSERT_FALSE(opponents.empty());
  reachRace();
  for (RocketAI* ai : opponents) EXPECT_FLOAT_EQ(ai->transform().position().y, 0.0f) << "still on its pad";
  input.press(middle());
  // Five seconds stay below the 5.5 (1.5 + 4.0) after which the player's own rocket would overheat
  // under a constant hold and end the race early.
  run(5.0);
  input.release();
  for (RocketAI* ai : opponents) {
    EXPECT_TRUE(ai->isActive());
    EXPECT_GT(ai->transform().position().y, 0.0f);
  }
  // Past the target, each stops for good: no rest timer, no flame.
  RocketAI& ai = *opponents.front();
  // Keeps its own x, so the opponent stays in its lane and only the height changes.
  ai.transform().setPosition(platform::Vector3(ai.transform().position().x, gameplay().level()->targetDistance(), 0.0f));
  run(0.5);
  EXPECT_FALSE(ai.isActive());
  EXPECT_EQ(ai.pendingTimers(), 0);
  // The wait gives a forgotten timer time to fire; the rocket must still be inactive and have
  // nothing pending afterwards.
  run(3.0);
  EXPECT_EQ(ai.pendingTimers(), 0);
  EXPECT_FALSE(ai.isActive());
}

TEST_F(GameManagerTest, TheSkyFollowsTheClimbUntilTheLevelIsCompleted) {
  reachRace();
  const auto sky = platform::RenderSettings::skybox();
  platform::Transform& rocket = gameplay().rocket()->transform();
  // Moves the rocket straight to a round height, and one frame later the sky must show exactly
  // that value.
  rocket.setPosition(platform::Vector3(0.0f, 100.0f, 0.0f));
  step();
  EXPECT_FLOAT_EQ(sky->getFloat("_CurrentDistance"), 100.0f);
  const float target = gameplay().level()->targetDistance();
  rocket.setPosition(platform::Vector3(0.0f, target, 0.0f));
  run(1.2);
  ASSERT_EQ(phase(), GamePhase::EndPhase);
  // Read from the sky instead of assuming the target height; what counts is that the later climb
  // of 50 units does not change it.
  const float last = sky->getFloat("_CurrentDistance");
  rocket.setPosition(platform::Vector3(0.0f, target + 50.0f, 0.0f));
  step();
  EXPECT_FLOAT_EQ(sky->getFloat("_CurrentDistance"), last) << "kept after the level is completed";
  // Disabling the component resets the height at once, with no frame in between. The skybox
  // belongs to the render settings, so the value would otherwise outlive the component.
  platform::findObjectOfType<DynamicAtmosphere>()->setEnabled(false);
  EXPECT_FLOAT_EQ(sky->getFloat("_CurrentDistance"), 0.0f);
}

TEST_F(GameManagerTest, TheLevelGeneratorGivesTheSkyBackItsColoursWhenItGoes) {
  const auto sky = platform::RenderSettings::skybox();
  // Makes sure the level really changed the colour; if both were equal, the check below would pass
  // without anything being restored.
  ASSERT_NE(gameplay().level()->levelSO()->skyboxTopColor, platform::Color(0.3f, 0.5f, 0.9f, 1.0f));
  // Destroyed immediately, not at the frame's end, so the colours must be back by the time this
  // call returns.
  platform::Object::destroyImmediate(*LevelGenerator::instance());
  // The colours the game scene's sky had before any level changed them.
  EXPECT_EQ(sky->getColor("_TopColor"), platform::Color(0.3f, 0.5f, 0.9f, 1.0f));
  EXPECT_EQ(sky->getColor("_BottomColor"), platform::Color(0.8f, 0.9f, 1.0f, 1.0f));
}

// Does not start the game by itself, so a test can damage the content or build single managers
// before anything reads them.
class GameManagerConfigurationTest : public GameSceneFixture {};

TEST_F(GameManagerConfigurationTest, ARocketTypeMissingFromTheCatalogueIsRaisedAtStart) {
  // The registry has already accepted its content by now, so the missing entry can be noticed only
  // by the game's own start.
  gameData->rocketMarket().rocketEntityDataList.clear();
  platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
  try {
    // The error is thrown out of the frame that starts the manager. A few frames are allowed for
    // that, and FAIL() is reached if none of them throws.
    for (int i = 0; i < 5; ++i) step();
    FAIL() << "no error raised";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_NE(std::string(error.what()).find("[GameManager::initialize]"), std::string::npos) << error.what();
  }
}

// A template that cannot be found in any level, not only the first, is raised before the first
// level loads: found when the level is reached, its number would already be saved.
struct TemplateField {
  // A pointer to a member selects which of the level's strings is spoiled, so one test body serves
  // both template names.
  std::string LevelSO::*field;
  const char* what;
};
class UnknownTemplateTest : public GameSceneFixture, public ::testing::WithParamInterface<TemplateField> {};

TEST_P(UnknownTemplateTest, OfALaterLevelIsRaisedAtStart) {
  // Index 1 is the second level, one that is not loaded at the start. The member pointer is
  // applied before the assignment, so this writes into the registry's own level.
  gameData->levels().at(1)->*GetParam().field = "NoSuchTemplate";
  platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
  try {
    step();
    FAIL() << "no error raised";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_NE(std::string(error.what()).find("NoSuchTemplate"), std::string::npos) << error.what();
  }
  // The player's record must still stand at level 1, so the error came before any progress was
  // recorded.
  EXPECT_EQ(gameData->data().level, 1);
}

// The last argument names each case after its field, so a failing run shows which template was
// meant.
INSTANTIATE_TEST_SUITE_P(GameManagerConfigurationTest, UnknownTemplateTest,
                         ::testing::Values(TemplateField{&LevelSO::levelTemplate, "LevelTemplate"},
                                           TemplateField{&LevelSO::pipeBagTemplate, "PipeBagTemplate"}),
                         [](const ::testing::TestParamInfo<TemplateField>& param) { return std::string(param.param.what); });

TEST_F(GameManagerConfigurationTest, ASavedLevelBelowOneIsPlayedAsTheFirst) {
  platform::SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
  platform::SceneObject& holder = platform::SceneObject::create("Database");
  // The object is inactive while the database is added and given its list, so the list is in place
  // when it becomes active.
  holder.setActive(false);
  holder.addComponent<Database>().setSaveData(gameData->saveData());
  holder.setActive(true);
  for (const int saved : {0, -4}) {
    // Written into the live record that the manager is given below, as if the value had been
    // loaded from a save.
    gameData->data().level = saved;  // a damaged save
    platform::LogCapture log;
    LevelManager& levels = platform::SceneObject::create("Levels").addComponent<LevelManager>();
    levels.setLevels(gameData->levels());
    levels.setDataSO(gameData->data());
    levels.initialize();
    EXPECT_EQ(levels.levelIndex(), 0) << saved;
    EXPECT_EQ(levels.level(), 1) << saved;
    EXPECT_TRUE(log.contains("[LevelManager::initialize] Saved level")) << saved;
    // Counting goes on from the corrected 1, so the next level is the second entry for both
    // values; going on from -4 would give -3.
    EXPECT_EQ(&levels.nextLevel(), gameData->levels()[1]) << saved;
    // Removed at once, so the second round does not begin with the first round's manager still in
    // the scene.
    platform::Object::destroyImmediate(levels.sceneObject());
  }
}

TEST_F(GameManagerConfigurationTest, NoLevelsIsRaisedWithTheWarning) {
  platform::LogCapture log;
  LevelManager& levels = platform::SceneObject::create("Levels").addComponent<LevelManager>();
  levels.setDataSO(gameData->data());
  // There is no database in this scene either, yet the missing levels must be the fault that is
  // logged.
  EXPECT_THROW(levels.initialize(), Orvel::ConfigurationError);
  EXPECT_EQ(log.countOf("[LevelManager::initialize] Level count is zero!"), 1u);
}

TEST_F(GameManagerConfigurationTest, NoSaveDatabaseIsRaisedAtOnceNotAtTheFirstSave) {
  // Levels and player record are both set, which leaves the database as the one thing missing.
  LevelManager& levels = platform::SceneObject::create("Levels").addComponent<LevelManager>();
  levels.setLevels(gameData->levels());
  levels.setDataSO(gameData->data());
  try {
    levels.initialize();
    FAIL() << "no error raised";
  } catch (const Orvel::ConfigurationError& error) {
    // The whole text is compared here, so any change to the message needs a change in this test.
    EXPECT_STREQ(error.what(), "[LevelManager::initialize] Database cannot be found!");
  }
}

}  // namespace game_manager_test
