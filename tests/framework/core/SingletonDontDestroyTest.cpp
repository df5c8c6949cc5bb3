/*
 * Checks that a persistent singleton component outlives the scene it was made in, removes a later
 * copy of itself, and is looked up as null when there is no usable instance. SceneManager is the
 * probe: its awake() counts the setups that pass the singleton check, while the captured log shows
 * what creation and lookup report. Most cases share the fixture's engine and main scene. The last
 * one runs two engines in turn, to see that nothing of the first reaches the second.
 */
#include "framework/core/SingletonDontDestroy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/time/Clock.h"
#include "support/EngineFixture.h"

namespace singleton_dont_destroy_test {

using platform::LogCapture;
using platform::LogLevel;
using platform::Ref;
using platform::SceneObject;

class SceneManager : public Orvel::SingletonDontDestroy<SceneManager> {
 public:
  // Static, so it counts over all instances and outlives each of them; SetUp() has to zero it
  // before every test.
  static inline int setups = 0;

 protected:
  void awake() override {
    // False marks this component as the surplus one, so its setup is skipped and the count stays
    // at 1 after a duplicate is added.
    if (!awakeSingleton()) return;
    ++setups;
  }
};

const std::string kInitialized = "[SceneManager::Awake] SingletonDontDestroy object initialized.";
const std::string kDuplicateComponent =
    "[SceneManager::Awake] 'SceneManager' already created! GameObject has other components, so just destroying "
    "newly created component.";
const std::string kSeveral =
    "[Singleton] Something went really wrong  - there should never be more then 1 singletion! Reopening the scene "
    "might fix it. Thread: Main Thread";

class SingletonDontDestroyTest : public EngineFixture {
 protected:
  void SetUp() override { SceneManager::setups = 0; }

  LogCapture log;
};

TEST_F(SingletonDontDestroyTest, InstanceSurvivesItsSceneAndALaterCopyIsRemoved) {
  SceneObject& object = SceneObject::create("SceneManager");
  SceneManager& manager = object.addComponent<SceneManager>();
  EXPECT_EQ(log.countOf(kInitialized), 1u);
  EXPECT_TRUE(object.isPersistent());

  platform::Scene& level = engine.createScene("Level");
  engine.setActiveScene(level);
  // The object was created in this scene and would go with it if it were not persistent. Another
  // scene is made active first, and a frame runs before the lookup.
  engine.unloadScene(mainScene);
  step();
  EXPECT_EQ(SceneManager::instance(), &manager);

  SceneObject& copyObject = SceneObject::create("SceneManager");
  // Taken before the component is added, so the assertion below can tell whether the object itself
  // was destroyed. The later calls on copyObject rely on it still being there.
  const Ref<SceneObject> copy(copyObject);
  copyObject.addComponent<SceneManager>();
  EXPECT_EQ(log.countOf(kDuplicateComponent), 1u);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copyObject.getComponent<SceneManager>(), nullptr);
  EXPECT_FALSE(copyObject.isPersistent());
  EXPECT_EQ(SceneManager::instance(), &manager);
  EXPECT_EQ(SceneManager::setups, 1);
}

TEST_F(SingletonDontDestroyTest, MissingOrQuitInstanceYieldsNullSilently) {
  EXPECT_EQ(SceneManager::instance(), nullptr);

  SceneObject::create("SceneManager").addComponent<SceneManager>();
  engine.quit();
  // Drops the messages of creation and quitting, so the final check covers just the two lookups.
  log.clear();
  EXPECT_EQ(SceneManager::instance(), nullptr);
  EXPECT_EQ(SceneManager::instance(), nullptr);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(SingletonDontDestroyTest, SeveralFoundLogTheErrorWithItsOwnText) {
  for (const char* name : {"SceneManager", "SceneManager (1)"}) {
    SceneObject& object = SceneObject::create(name);
    // An inactive object does not run awake(), so neither component can claim the instance or
    // remove the other, and the lookup meets two of them. The single log entry confirms that no
    // awake message was written.
    object.setActive(false);
    object.addComponent<SceneManager>();
  }
  EXPECT_EQ(SceneManager::instance(), nullptr);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.last().text, kSeveral);
  EXPECT_EQ(log.last().level, LogLevel::Error);
}

TEST_F(SingletonDontDestroyTest, InstanceFoundBeforeItsCreationStepStillSurvivesSceneLoads) {
  SceneManager* foundDuringBuild = nullptr;
  const platform::Template bootstrap("Bootstrap", [&](SceneObject& root) {
    root.addComponent<SceneManager>();
    // Looks the instance up while the template is still being built, before its awake(). That
    // later awake() must still accept it as the instance, make it persistent and count one setup.
    foundDuringBuild = SceneManager::instance();
  });
  SceneObject& root = platform::instantiate(bootstrap);
  ASSERT_EQ(foundDuringBuild, root.getComponent<SceneManager>());
  EXPECT_TRUE(root.isPersistent());
  EXPECT_EQ(SceneManager::setups, 1);

  engine.setActiveScene(engine.createScene("Level"));
  engine.unloadScene(mainScene);
  EXPECT_EQ(SceneManager::instance(), foundDuringBuild);
}

TEST(SingletonDontDestroyRunTest, ANewRunStartsWithoutTheLastRunsState) {
  {
    // The inner block destroys this engine before the next one is built. The quit makes lookups
    // yield null, a state the second run must not inherit.
    platform::Engine engine({}, std::make_unique<platform::ManualClock>());
    engine.createScene("Main");
    SceneObject::create("SceneManager").addComponent<SceneManager>();
    engine.quit();
    EXPECT_EQ(SceneManager::instance(), nullptr);
  }
  platform::Engine engine({}, std::make_unique<platform::ManualClock>());
  engine.createScene("Main");
  SceneManager& manager = SceneObject::create("SceneManager").addComponent<SceneManager>();
  EXPECT_EQ(SceneManager::instance(), &manager);
}

}  // namespace singleton_dont_destroy_test
