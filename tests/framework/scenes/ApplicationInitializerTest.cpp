/*
 * Launches an engine that knows two scenes and checks what the initializer does when it is
 * created, when it starts, on a return of focus, on quitting and at scene loads. A recording
 * subclass writes the name of each hook into a list owned by the fixture, so a test can compare
 * both order and repetition. Loading "Main" only wakes the initializer; its start needs a frame as
 * well, and launch() does the two in that order. Tests about later events clear the list after
 * launch(), because the start has already filled it.
 */
#include "framework/scenes/ApplicationInitializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Dispatcher.h"
#include "framework/core/EventHandler.h"
#include "framework/scenes/ApplicationManager.h"
#include "framework/scenes/SceneEvents.h"
#include "platform/device/DeviceSettings.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/time/Clock.h"

namespace application_initializer_test {
namespace {

using platform::DeviceSettings;
using platform::LogCapture;
using Calls = std::vector<std::string>;

/// Records its hooks; its device adaptation lowers the frame rate as a weak device's would.
class RecordingInitializer : public Orvel::ApplicationInitializer {
 public:
  // Static because the component is built inside the scene's builder, where no test can hand it a
  // list. It must point to a live list before "Main" is loaded and started, since the hooks use it
  // without a null check.
  static inline Calls* calls = nullptr;

 protected:
  void setLanguage() override { calls->push_back("setLanguage"); }
  void setConfigData() override { calls->push_back("setConfigData"); }
  void updateGameData() override { calls->push_back("updateGameData"); }
  void setDatabaseOperations() override { calls->push_back("setDatabaseOperations"); }
  // The 30 has to differ from the initializer's own 60: only then does the final rate show that
  // this hook ran after the rate was set.
  void adaptToDevice() override {
    calls->push_back("adaptToDevice");
    DeviceSettings::setTargetFrameRate(30);
  }
};

/// An application whose "Main" holds the bus and the initializer, and a second scene "Shop".
class ApplicationInitializerTest : public ::testing::Test {
 protected:
  ApplicationInitializerTest() {
    RecordingInitializer::calls = &calls;
    // The builder only describes the scene. Its objects come into being when the scene is loaded,
    // so a test can still choose between loading alone and a full launch.
    scenes.catalog().add("Main", [](platform::Scene& scene) {
      platform::SceneObject::create("Dispatcher", scene).addComponent<Orvel::Dispatcher>();
      platform::SceneObject::create("Initializer", scene).addComponent<RecordingInitializer>();
    });
    scenes.catalog().add("Shop", [](platform::Scene& scene) { platform::SceneObject::create("Counter", scene); });
  }
  // This body runs before the members are destroyed, so the static pointer is dropped while the
  // list it points to still exists.
  ~ApplicationInitializerTest() override { RecordingInitializer::calls = nullptr; }

  // The instance can be read only after the load, which creates it. The single frame then brings
  // the start and, with it, the hooks.
  void launch() {
    scenes.loadScene("Main");
    initializer = Orvel::ApplicationInitializer::instance();
    engine.runFrames(1);
  }

  // Declared before the scenes, because members are initialized in order of declaration and the
  // next one is a reference obtained from this engine.
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  platform::SceneLoading& scenes = engine.addModule(std::make_unique<platform::SceneLoading>());
  Calls calls;
  Orvel::ApplicationInitializer* initializer = nullptr;
  LogCapture log;
};

TEST_F(ApplicationInitializerTest, LaunchSetsTheFramePacingThenRunsTheHooksInOrder) {
  launch();
  EXPECT_EQ(log.countOf("[ApplicationInitializer::applicationDidStart]"), 1u);
  EXPECT_EQ(calls, Calls({"setLanguage", "setConfigData", "updateGameData", "setDatabaseOperations", "adaptToDevice"}));
  EXPECT_EQ(DeviceSettings::vsyncCount(), 0);
  EXPECT_EQ(DeviceSettings::targetFrameRate(), 30) << "the device adaptation has the last word";
  EXPECT_TRUE(initializer->sceneObject().isPersistent());

  // Ten more frames must leave the count at 1: the start belongs to the first frame and is not
  // repeated.
  engine.runFrames(10);
  EXPECT_EQ(log.countOf("[ApplicationInitializer::applicationDidStart]"), 1u);
}

TEST_F(ApplicationInitializerTest, TheCreationStepSetsSixtyFramesPerSecond) {
  scenes.loadScene("Main");  // woken, not started
  EXPECT_EQ(DeviceSettings::targetFrameRate(), Orvel::ApplicationInitializer::kTargetFrameRate);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ApplicationInitializerTest, RegainingFocusUpdatesTheGameDataOnce) {
  launch();
  // The launch has already recorded an "updateGameData", which would otherwise be mistaken for the
  // one that focus brings.
  calls.clear();
  engine.setFocused(false);
  engine.setPaused(true);
  engine.setPaused(false);
  EXPECT_TRUE(calls.empty());
  engine.setFocused(true);
  EXPECT_EQ(calls, Calls({"updateGameData"}));
}

TEST_F(ApplicationInitializerTest, QuittingRunsTheDatabaseHookAndKeepsTheInstance) {
  launch();
  calls.clear();
  engine.quit();
  EXPECT_EQ(calls, Calls({"setDatabaseOperations"}));
  EXPECT_EQ(Orvel::ApplicationInitializer::instance(), initializer);
}

TEST_F(ApplicationInitializerTest, EverySceneLoadIsLoggedAndBroadcastFromTheInitializer) {
  launch();
  std::vector<std::string> heard;
  // Added after the launch, so the load of "Main" appears in the log but not here: three loads are
  // logged and two are heard.
  Orvel::Dispatcher::instance()->add(
      Orvel::SceneEvents::SceneLoaded,
      Orvel::EventHandler<platform::Scene*>([&](platform::Object* sender, Orvel::Event<platform::Scene*>& e) {
        EXPECT_EQ(sender, initializer);
        heard.push_back(e.data->name());
      }));

  scenes.loadScene("Shop", platform::LoadSceneMode::Additive);
  scenes.loadScene("Shop");
  EXPECT_EQ(log.countOf("Loaded scene: Main mode: Single"), 1u);
  EXPECT_EQ(log.countOf("Loaded scene: Shop mode: Additive"), 1u);
  EXPECT_EQ(log.countOf("Loaded scene: Shop mode: Single"), 1u);
  EXPECT_EQ(heard, std::vector<std::string>({"Shop", "Shop"}));
}

TEST(ApplicationManagerTest, StartSetsSixtyFramesPerSecond) {
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  engine.createScene("Main");
  platform::SceneObject::create("Application").addComponent<Orvel::ApplicationManager>();
  // Still the platform's default after the component was added. This manager sets its rate at the
  // start, so it takes a frame, unlike the initializer, which sets it on creation.
  EXPECT_EQ(DeviceSettings::targetFrameRate(), DeviceSettings::kPlatformDefaultFrameRate);
  engine.runFrames(1);
  EXPECT_EQ(DeviceSettings::targetFrameRate(), 60);
}

}  // namespace
}  // namespace application_initializer_test
