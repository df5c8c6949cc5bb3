/*
 * Exercises the life of a singleton component: registration at its creation step, rejection of
 * duplicates, lookup when it is absent, and what quitting, scene unloading or a new engine run
 * does to it. A small manager counts how often its own setup runs, and a log capture tells apart
 * the reasons for a null or a removal. The setup count and the singleton's state outlive a single
 * object, so the tests reset the count, clear the log and destroy objects between steps.
 */
#include "framework/core/BaseSingleton.h"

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

namespace base_singleton_test {

using platform::LogCapture;
using platform::LogLevel;
using platform::Ref;
using platform::SceneObject;

/// A scene manager as the game writes them: its own creation step runs only for the survivor.
class AudioManager : public Orvel::BaseSingleton<AudioManager> {
 public:
  static inline int setups = 0;

 protected:
  void awake() override {
    // A rejected duplicate has to leave here, otherwise its own setup would run beside the
    // survivor's.
    if (!awakeSingleton()) return;
    ++setups;
  }
};

class Marker : public platform::Component {};

const std::string kInitialized = "[AudioManager::Awake] BaseSingleton object initialized.";
const std::string kDuplicateComponent =
    "[AudioManager::Awake] 'AudioManager' already created! GameObject has other components, so just destroying "
    "newly created component.";
const std::string kMissing = "base_singleton_test::AudioManager singleton object is not instantiated yet.";
const std::string kAlreadyDestroyed =
    "[Singleton] Instance 'base_singleton_test::AudioManager' already destroyed. Returning null.";
const std::string kSeveral =
    "[Singleton] Something went really wrong - there should never be more then 1 singletion! Reopening the scene "
    "might fix it. Thread: Main Thread";

class BaseSingletonTest : public EngineFixture {
 protected:
  // The counter is static and would carry over from the test before.
  void SetUp() override { AudioManager::setups = 0; }

  LogCapture log;
};

TEST_F(BaseSingletonTest, CreationStepRegistersTheInstance) {
  SceneObject& object = SceneObject::create("Audio");
  AudioManager& audio = object.addComponent<AudioManager>();
  EXPECT_EQ(log.countOf(kInitialized), 1u);
  log.clear();

  EXPECT_EQ(AudioManager::instance(), &audio);
  // A lookup after registration is silent, so the log was cleared of the creation message first.
  EXPECT_TRUE(log.entries().empty());
  EXPECT_FALSE(object.isPersistent());
  EXPECT_EQ(AudioManager::setups, 1);
}

TEST_F(BaseSingletonTest, SecondInstanceOnAnotherObjectLosesOnlyItsComponent) {
  struct Case {
    const char* name;
    bool withOtherComponent;  // without one the transform still counts
  };
  for (const Case& c : {Case{"beside another component", true}, Case{"beside only the transform", false}}) {
    SCOPED_TRACE(c.name);
    AudioManager::setups = 0;
    SceneObject& firstObject = SceneObject::create("Audio");
    AudioManager& first = firstObject.addComponent<AudioManager>();
    SceneObject& secondObject = SceneObject::create("Audio (1)");
    if (c.withOtherComponent) secondObject.addComponent<Marker>();
    // Tells whether the object itself survives, since the rejection is meant to take the component
    // and leave the object.
    const Ref<SceneObject> second(secondObject);
    // Drops the first instance's creation message, so the count below belongs to the duplicate.
    log.clear();

    secondObject.addComponent<AudioManager>();

    EXPECT_EQ(log.countOf(kDuplicateComponent), 1u);
    ASSERT_TRUE(second);
    EXPECT_EQ(secondObject.getComponent<AudioManager>(), nullptr);
    EXPECT_EQ(secondObject.getComponent<Marker>() != nullptr, c.withOtherComponent);
    EXPECT_EQ(AudioManager::instance(), &first);
    EXPECT_EQ(AudioManager::setups, 1) << "the duplicate's own creation step must stop";
    // Both objects go before the next case, or its first manager would meet the survivor of this
    // one and be rejected as a duplicate.
    platform::Object::destroyImmediate(firstObject);
    platform::Object::destroyImmediate(secondObject);
  }
}

TEST_F(BaseSingletonTest, MissingInstanceLogsOnEveryAccess) {
  EXPECT_EQ(AudioManager::instance(), nullptr);
  EXPECT_EQ(AudioManager::instance(), nullptr);
  // Two lookups give two messages: absence is reported per access and not remembered. It is no
  // error, as the next check shows.
  EXPECT_EQ(log.countOf(kMissing), 2u);
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(BaseSingletonTest, AfterQuitEveryAccessWarnsAndYieldsNull) {
  SceneObject::create("Audio").addComponent<AudioManager>();
  engine.quit();
  // Leaves just what the lookups after quitting write.
  log.clear();

  EXPECT_EQ(AudioManager::instance(), nullptr);
  EXPECT_EQ(AudioManager::instance(), nullptr);
  EXPECT_EQ(log.countOf(kAlreadyDestroyed), 2u);
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

TEST_F(BaseSingletonTest, InstanceOfAnUnloadedSceneCountsAsAbsent) {
  platform::Scene& level = engine.createScene("Level");
  // New objects go into the active scene, so the manager below is unloaded together with the
  // level.
  engine.setActiveScene(level);
  AudioManager& old = SceneObject::create("Audio").addComponent<AudioManager>();
  ASSERT_EQ(AudioManager::instance(), &old);

  engine.unloadScene(level);
  log.clear();
  EXPECT_EQ(AudioManager::instance(), nullptr);
  EXPECT_EQ(log.countOf(kMissing), 1u);

  AudioManager& replacement = SceneObject::create("Audio").addComponent<AudioManager>();
  EXPECT_EQ(AudioManager::instance(), &replacement);
  // One setup for the unloaded manager and one for its replacement: the old one must not make the
  // new one count as a duplicate.
  EXPECT_EQ(AudioManager::setups, 2);
}

TEST_F(BaseSingletonTest, LookupBeforeTheCreationStepKeepsTheFoundInstance) {
  // In a template the creation steps wait for the whole build; a sibling may ask for the
  // instance first. The first one found is used, two found is an error, and the second one is
  // removed at its own creation step.
  AudioManager* foundDuringBuild = nullptr;
  const platform::Template managers("Managers", [&](SceneObject& root) {
    SceneObject::create("Audio", root.transform()).addComponent<AudioManager>();
    SceneObject::create("Audio (1)", root.transform()).addComponent<AudioManager>();
    // Runs while both managers exist but neither has had its creation step, so this lookup has to
    // search the scene and finds two.
    foundDuringBuild = AudioManager::instance();
  });
  SceneObject& root = platform::instantiate(managers);

  ASSERT_NE(foundDuringBuild, nullptr);
  // The search settles on the first child, and the later creation steps must respect that choice.
  EXPECT_EQ(&foundDuringBuild->sceneObject(), &root.transform().child(0).sceneObject());
  EXPECT_EQ(log.countOf(kSeveral), 1u);
  EXPECT_EQ(log.count(LogLevel::Error), 1u);
  // Logged when the second manager reaches its creation step and finds the instance already taken.
  EXPECT_EQ(log.countOf(kDuplicateComponent), 1u);
  EXPECT_EQ(AudioManager::instance(), foundDuringBuild);
  EXPECT_EQ(root.transform().child(1).sceneObject().getComponent<AudioManager>(), nullptr);
  // The instance found early still runs its own setup, once, when its creation step comes.
  EXPECT_EQ(AudioManager::setups, 1);
}

TEST_F(BaseSingletonTest, InactiveInstancesAreNotFoundButCountAsSeveral) {
  for (const char* name : {"Audio", "Audio (1)"}) {
    SceneObject& object = SceneObject::create(name);
    // Switched off before the component is added, so the creation step does not run and nothing is
    // registered.
    object.setActive(false);
    object.addComponent<AudioManager>();
  }
  EXPECT_EQ(AudioManager::instance(), nullptr);
  EXPECT_EQ(log.countOf(kMissing), 1u);
  // One lookup logs both messages: the count of instances includes inactive ones, while the search
  // for a usable one does not.
  EXPECT_EQ(log.countOf(kSeveral), 1u);
}

// Uses no fixture because it builds two engines itself, one after the other.
TEST(BaseSingletonRunTest, ANewRunStartsWithoutTheLastRunsState) {
  LogCapture log;
  {
    // The inner scope destroys this engine before the next one is built. It ends in the quitting
    // state, which is what must not leak into the second run.
    platform::Engine engine({}, std::make_unique<platform::ManualClock>());
    engine.createScene("Main");
    SceneObject::create("Audio").addComponent<AudioManager>();
    engine.quit();
    EXPECT_EQ(AudioManager::instance(), nullptr);
  }
  platform::Engine engine({}, std::make_unique<platform::ManualClock>());
  engine.createScene("Main");
  log.clear();

  EXPECT_EQ(AudioManager::instance(), nullptr);
  // With the quitting state left over, this lookup would log the "already destroyed" warning
  // instead.
  EXPECT_EQ(log.countOf(kMissing), 1u) << "a new run is not quitting";
  AudioManager& audio = SceneObject::create("Audio").addComponent<AudioManager>();
  EXPECT_EQ(AudioManager::instance(), &audio);
  EXPECT_EQ(log.countOf(kAlreadyDestroyed), 0u);
}

}  // namespace base_singleton_test
