/*
 * Drives the scene manager through replacements and additive loads on a manual clock and judges it
 * by its log lines, the loading screen's widgets and the scenes the engine holds. The fixture
 * starts "Main" first and empties the log, so counts in a test cover that test's own calls. A test
 * then makes a request, checks what must already be true inside the call, and runs frames for the
 * rest. Replacements are awaited with runUntilIdle(), additive loads with a fixed number of frames
 * longer than the load time.
 */
#include "framework/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Dispatcher.h"
#include "framework/scenes/DefaultTransition.h"
#include "framework/scenes/SceneEvents.h"
#include "framework/scenes/SceneWorld.h"
#include "framework/scenes/TransitionAgent.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace scene_flow_test {
namespace {

using platform::LogCapture;

// Serves both as proof that a push was turned down and, by its absence, that one was accepted.
const char* const kRefused =
    "[SceneManager::loadSceneAsync] There is an active scene operation. Cannot execute operations concurrently.";

class SceneManagerTest : public SceneWorld {
 protected:
  // The entries must be copied before the log is cleared, because only the first test looks at
  // what starting "Main" wrote.
  void SetUp() override {
    startMain();
    startEntries = log.entries();
    log.clear();
  }

  /// A default transition with the given cover and uncover seconds and pause after covering.
  static std::shared_ptr<Orvel::DefaultTransition> fading(float in, float out, float waitAfterIn = 0.0f) {
    auto transition = Orvel::DefaultTransition::defaultTransition();
    transition->setTransitionInDuration(in);
    transition->setTransitionOutDuration(out);
    transition->setWaitForSecAfterTransitionIn(waitAfterIn);
    return transition;
  }

  // Built before SetUp() runs, so it is already listening when startMain() loads the first scene.
  LogCapture log;
  std::vector<platform::LogEntry> startEntries;  // what loading and starting "Main" logged
};

// Compares the whole text, so an entry that merely contains or begins with the wanted line does
// not count.
bool logged(const std::vector<platform::LogEntry>& entries, const std::string& text) {
  for (const platform::LogEntry& entry : entries) {
    if (entry.text == text) return true;
  }
  return false;
}

// One scene is loaded at this point, while the catalog of the fixture holds three. "Current" is
// blank in the last line because no scene was active before "Main".
TEST_F(SceneManagerTest, StartLogsTheSceneCountsAndTheEnginesNotificationsOfTheFirstScene) {
  EXPECT_TRUE(logged(startEntries,
                     "[SceneManager::initialSceneOperations] Scene count: 1, Scene count in BuildSettings: 3"));
  EXPECT_TRUE(logged(startEntries, "[SceneManager::OnSceneLoaded] Main, Mode: Single"));
  EXPECT_TRUE(logged(startEntries, "[SceneManager::onActiveSceneChanged] Current: , Next: Main"));
  EXPECT_EQ(manager->currentScene().sceneName, "Main");
  ASSERT_NE(manager->currentScene().transition, nullptr);
  EXPECT_TRUE(manager->currentScene().transition->showLoadingBar());
}

TEST_F(SceneManagerTest, AReplacementBroadcastsItsProgressAndUncoversTheNewScene) {
  // The recorder has to be in place before the push, since the first broadcast, with value 0, goes
  // out inside pushScene() itself.
  recordProgress();

  manager->pushScene("Level2", true);
  // The default transition covers at once and the polling starts in the same call.
  EXPECT_TRUE(screen.cover->enabled());
  EXPECT_FLOAT_EQ(screen.cover->color().a, 1.0f);
  EXPECT_TRUE(screen.bar->enabled());
  EXPECT_TRUE(manager->isReplacing());
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_FLOAT_EQ(progress[0].value, 0.0f);

  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(isLoaded("Level2"));
  EXPECT_FALSE(isLoaded("Main"));
  EXPECT_EQ(log.countOf("[SceneManager::OnSceneLoaded] Level2, Mode: Single"), 1u);
  EXPECT_EQ(log.countOf("[SceneManager::onActiveSceneChanged] Current: Main, Next: Level2"), 1u);
  EXPECT_EQ(log.countOf("[SceneManager::sceneLoading] Loading progess: 100%"), 1u);
  EXPECT_TRUE(log.contains("[SceneManager::onSceneLoadingComplete] Scenename: Level2 Load Cost: "));

  // Broadcasts about every 0.1 s plus a frame, from the manager's object, then a final 1.
  ASSERT_GE(progress.size(), 4u);
  // The last entry is left out because the closing 1 may follow the one before it after a shorter
  // time. At 60 frames a second 0.1 s is 6 frames; the upper limit of about 0.142 s admits 8
  // frames (0.133 s) but not 9 (0.15 s).
  for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
    const float gap = progress[i].realTime - progress[i - 1].realTime;
    EXPECT_GE(gap, 0.1f - 1e-4f);
    EXPECT_LE(gap, 0.1f + 2.5f / 60.0f);
  }
  EXPECT_FLOAT_EQ(progress.back().value, 1.0f);
  for (platform::Object* sender : senders) EXPECT_EQ(sender, &manager->sceneObject());
  // The measured time must cover the simulated load of 0.3 s, less 0.01 s of tolerance.
  EXPECT_GT(manager->sceneTotalLoadTime(), static_cast<float>(kLoadSeconds) - 0.01f);
  EXPECT_LT(manager->sceneTotalLoadTime(), 1.0f);

  // Uncovered, and ready for the next replacement.
  EXPECT_FALSE(screen.cover->enabled());
  EXPECT_FLOAT_EQ(screen.cover->color().a, 0.0f);
  EXPECT_FALSE(screen.bar->enabled());
  EXPECT_EQ(manager->currentScene().sceneName, "Level2");
}

// The third pass returns to a scene that was already replaced once. A listener count of 1 shows
// that the agent's registration was neither lost with the old scene nor doubled by the new one.
TEST_F(SceneManagerTest, TheLoadingScreenSurvivesTheScenesItCoversAndLoadsKeepBeingAccepted) {
  for (const char* next : {"Level2", "Shop", "Level2"}) {
    SCOPED_TRACE(next);
    log.clear();
    manager->pushScene(next, true);
    EXPECT_FALSE(log.contains(kRefused));
    ASSERT_TRUE(runUntilIdle());
    EXPECT_TRUE(isLoaded(next));
    EXPECT_EQ(Orvel::TransitionAgent::instance(), screen.agent);
    EXPECT_EQ(Orvel::Dispatcher::instance()->listenerKeyCount(Orvel::SceneEvents::SceneLoadingProgress), 1);
    EXPECT_TRUE(log.contains("[TransitionAgent::onSceneLoadingProgress] e.data: "));
  }
}

TEST_F(SceneManagerTest, AReplacementDuringAnotherIsRefusedAndTheFirstCompletes) {
  manager->pushScene("Level2", true);
  // Three frames are 0.05 s, far less than the 0.3 s a load takes, so the first replacement is
  // certain to be running when the second is asked for.
  step(3);
  manager->pushScene("Shop", true);
  EXPECT_EQ(log.countOf(kRefused), 1u);

  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(isLoaded("Level2"));
  EXPECT_FALSE(isLoaded("Shop"));
  EXPECT_EQ(manager->currentScene().sceneName, "Level2");
}

TEST_F(SceneManagerTest, ARefusedDefaultReplacementLeavesTheRunningTransitionsTweenAlone) {
  manager->pushScene("Level2", fading(0.2f, 0.2f), true);
  // Two frames are about 0.03 s of a 0.2 s cover, which leaves the tween in the middle of its run.
  // The second push uses the default transition, which stops running tweens once it is accepted,
  // so the refusal has to be decided before that happens.
  step(2);
  ASSERT_TRUE(platform::Tween::isTweening(*screen.cover));

  manager->pushScene("Shop", true);
  EXPECT_EQ(log.countOf(kRefused), 1u);
  EXPECT_TRUE(platform::Tween::isTweening(*screen.cover));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(isLoaded("Level2"));
  EXPECT_FALSE(screen.cover->enabled());
}

TEST_F(SceneManagerTest, AnAcceptedDefaultReplacementStopsRunningTweensWithoutCompletingThem) {
  bool completed = false;
  platform::Tween::delayedCall(5.0f, [&] { completed = true; }).setOwner(platform::Ref<platform::Object>(manager));
  manager->pushScene("Level2", true);
  ASSERT_TRUE(runUntilIdle());
  // 400 frames are about 6.7 s, past the 5 s of the delayed call. The flag would be set if the
  // call had survived the push or had been completed when it was stopped.
  step(400);
  EXPECT_FALSE(completed);
}

TEST_F(SceneManagerTest, ARefusedDefaultReplacementLeavesEveryTweenAndDelayedCallAlone) {
  struct Case {
    const char* name;
    std::function<void()> refuse;
  };
  // The order matters: the second case destroys the loading screen for good, so a case that needs
  // the agent must come before it.
  const Case cases[] = {
      {"a scene the engine does not know", [this] { manager->pushScene("Nowhere", true); }},
      {"no transition agent",
       [this] {
         platform::Object::destroyImmediate(screen.agent->sceneObject());
         manager->pushScene("Level2", true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool completed = false;
    platform::Tween::delayedCall(0.5f, [&] { completed = true; }).setOwner(platform::Ref<platform::Object>(manager));
    c.refuse();
    EXPECT_FALSE(manager->isReplacing());
    // 40 frames are about 0.67 s, enough for the 0.5 s call to fire if the refused push left it
    // alone.
    step(40);
    EXPECT_TRUE(completed);
  }
}

// Covering, the pause, the load and uncovering must all run on real time. If one of them waited
// for scaled time it would not end, and runUntilIdle() would give up after its 3 s.
TEST_F(SceneManagerTest, AReplacementCompletesAtTimeScaleZero) {
  platform::Time::setTimeScale(0.0f);
  manager->pushScene("Level2", fading(0.1f, 0.1f, 0.2f), true);
  step(10);
  EXPECT_GT(screen.bar->fillAmount(), 0.0f) << "the fake progress moves in real time";
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(isLoaded("Level2"));
  EXPECT_FALSE(screen.cover->enabled());
}

TEST_F(SceneManagerTest, ASceneTheEngineRefusesIsLoggedAndLeavesTheManagerIdleAndUncovered) {
  // No frame runs before the checks below, so the manager has to return to idle and take the cover
  // away within the call. The later push of "Level2" proves that the failed one does not block the
  // next.
  manager->pushScene("Nowhere", true);
  EXPECT_TRUE(log.contains("[SceneManager::loadSceneAsync] Scene: Nowhere could not be loaded."));
  EXPECT_GE(log.count(platform::LogLevel::Error), 2u);  // the engine's line and the manager's
  EXPECT_FALSE(manager->isReplacing());
  EXPECT_FALSE(screen.cover->enabled());
  EXPECT_EQ(manager->currentScene().sceneName, "Main");

  manager->pushScene("Level2", true);
  EXPECT_FALSE(log.contains(kRefused));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_TRUE(isLoaded("Level2"));
}

// Additive scenes ----------------------------------------------------------------------------------

TEST_F(SceneManagerTest, AnAdditiveSceneLoadsOnceBecomesActiveAndCanBeAddedAgainAfterItsUnload) {
  manager->addScene("Shop");
  // Asked for before a frame has run, so a scene counts as loaded from the moment its load is
  // started.
  manager->addScene("Shop");
  EXPECT_EQ(log.countOf("[SceneManager::loadAdditiveScene] Scene: Shop already loaded."), 1u);
  step(30);
  EXPECT_TRUE(isLoaded("Shop"));
  EXPECT_TRUE(isLoaded("Main"));
  EXPECT_EQ(activeSceneName(), "Shop");
  EXPECT_EQ(log.countOf("[SceneManager::OnSceneLoaded] Shop, Mode: Additive"), 1u);
  EXPECT_EQ(log.countOf("[SceneManager::onActiveSceneChanged] Current: Main, Next: Shop"), 1u);

  manager->unloadAdditiveScene("");
  step(2);
  EXPECT_FALSE(isLoaded("Shop"));
  EXPECT_TRUE(manager->loadedAdditiveScenes().empty());

  // The line about the duplicate from above would otherwise still be found by the next check.
  log.clear();
  manager->addScene("Shop");
  EXPECT_FALSE(log.contains("already loaded"));
  step(30);
  EXPECT_TRUE(isLoaded("Shop"));
}

TEST_F(SceneManagerTest, UnloadByNameRemovesOnlyThatScene) {
  manager->addScene("Shop");
  manager->addScene("Level2");
  step(30);
  manager->unloadAdditiveScene("Nowhere");  // not added: nothing happens
  manager->unloadAdditiveScene("Shop");
  step(2);
  EXPECT_FALSE(isLoaded("Shop"));
  EXPECT_TRUE(isLoaded("Level2"));
  EXPECT_EQ(manager->loadedAdditiveScenes(), std::vector<std::string>({"Level2"}));
}

// Unloading additive scenes comes before the decision to refuse, and the manager's list is empty
// right after the call even though the new "Shop" has not finished loading. The engine's side is
// checked only once the frames have run.
TEST_F(SceneManagerTest, AReplacementUnloadsTheAdditiveScenesEvenWhenItIsRefused) {
  manager->addScene("Shop");
  step(30);
  manager->pushScene("Level2", true);  // unloads the loaded Shop
  manager->addScene("Shop");           // a new one, loading beside the replacement
  manager->pushScene("Level2", true);  // refused; the new Shop goes all the same
  EXPECT_EQ(log.countOf(kRefused), 1u);
  EXPECT_TRUE(manager->loadedAdditiveScenes().empty());

  ASSERT_TRUE(runUntilIdle());
  step(2);
  EXPECT_TRUE(isLoaded("Level2"));
  EXPECT_FALSE(isLoaded("Shop"));
  log.clear();
  manager->addScene("Shop");
  EXPECT_FALSE(log.contains("already loaded"));
}

TEST_F(SceneManagerTest, AnAdditiveSceneUnloadedWhileLoadingNeitherBecomesActiveNorStays) {
  manager->addScene("Shop");
  manager->unloadAdditiveScene("Shop");
  // 30 frames are 0.5 s, so the 0.3 s load had time to finish and would show up here if the unload
  // had been forgotten.
  step(30);
  EXPECT_EQ(activeSceneName(), "Main");
  EXPECT_FALSE(isLoaded("Shop"));
  EXPECT_FALSE(log.contains("[SceneManager::onActiveSceneChanged]"));
}

TEST_F(SceneManagerTest, AnAdditiveSceneAddedAgainWhileItsUnloadedLoadRunsIsLoadedOnce) {
  manager->addScene("Shop");
  manager->unloadAdditiveScene("Shop");
  manager->addScene("Shop");
  step(30);
  // Counts scenes by name, because isLoaded() would also be true if both requests had produced a
  // "Shop".
  EXPECT_EQ(loadedCount("Shop"), 1);
  EXPECT_EQ(manager->loadedAdditiveScenes(), std::vector<std::string>({"Shop"}));
  EXPECT_EQ(activeSceneName(), "Shop");

  // The unload of the first request must not leave a mark that swallows this one or removes the
  // scene too early.
  manager->unloadAdditiveScene("Shop");
  step(30);
  EXPECT_EQ(loadedCount("Shop"), 0);
  EXPECT_EQ(activeSceneName(), "Main");
}

// The refusal is known within the call, so the name must be gone from the list without a frame.
TEST_F(SceneManagerTest, AnAdditiveSceneTheEngineRefusesIsNotListed) {
  manager->addScene("Nowhere");
  EXPECT_TRUE(log.contains("[SceneManager::loadAdditiveScene] Scene: Nowhere could not be loaded."));
  EXPECT_TRUE(manager->loadedAdditiveScenes().empty());
}

}  // namespace
}  // namespace scene_flow_test
