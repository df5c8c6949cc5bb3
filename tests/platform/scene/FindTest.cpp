/*
 * Checks lookups by type, name and tag: which scenes they cover, in what order they answer, and
 * which objects they pass over. Each test builds a small hierarchy in the fixture's engine,
 * usually with Marker as the type to look for, and compares results by address, so order counts as
 * much as content. Searches follow the scene hierarchy rather than creation order, and an object
 * counts as gone as soon as its destruction is requested, although its memory and its Refs last
 * until the next tick.
 */
#include "platform/scene/Find.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/CoreFixture.h"
#include "platform/core/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace core_test {
namespace {

using platform::findObject;
using platform::findObjectOfType;
using platform::findObjectsOfType;
using platform::findObjectsWithTag;
using platform::findWithTag;
using platform::Object;
using platform::Ref;
using platform::SceneObject;

struct Marker : platform::Component {};

using FindTest = CoreTest;

SceneObject& marked(const char* name, const char* tag = "Untagged") {
  SceneObject& object = SceneObject::create(name);
  object.addComponent<Marker>();
  object.setTag(tag);
  return object;
}

TEST_F(FindTest, SearchesEveryLoadedSceneThenThePersistentOne) {
  platform::Scene& level = engine.createScene("Level");
  SceneObject& kept = marked("Kept");
  // Marking moves the object out of the main scene into the persistent one, so the lookup below
  // must reach beyond the active scene.
  kept.markPersistent();
  EXPECT_EQ(findObjectOfType<Marker>(), kept.getComponent<Marker>());

  // New root objects go to the active scene, and creating a scene while another is active does not
  // switch to it.
  engine.setActiveScene(level);
  SceneObject& inLevel = marked("InLevel");
  EXPECT_EQ(&inLevel.scene(), &level);
  EXPECT_EQ(findObjectOfType<Marker>(), inLevel.getComponent<Marker>());
  // InLevel comes first although Kept was created earlier: the persistent scene is searched last.
  EXPECT_EQ(findObjectsOfType<Marker>(),
            (std::vector<Marker*>{inLevel.getComponent<Marker>(), kept.getComponent<Marker>()}));
  EXPECT_EQ(findObject("Kept"), &kept);
}

TEST_F(FindTest, InactiveObjectsAreFoundOnlyOnRequest) {
  SceneObject& parent = SceneObject::create("Parent");
  SceneObject& hidden = SceneObject::create("Hidden", parent.transform());
  hidden.addComponent<Marker>();
  hidden.setTag("Enemy");
  // Hidden keeps its own active flag; it drops out of the searches because its parent is inactive.
  parent.setActive(false);

  EXPECT_EQ(findObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(findObjectOfType<Marker>(true), hidden.getComponent<Marker>());
  EXPECT_EQ(findWithTag("Enemy"), nullptr);
  EXPECT_EQ(findObject("Hidden"), nullptr);
}

TEST_F(FindTest, TagsFindTheFirstOrAll) {
  SceneObject& first = marked("First", "Enemy");
  marked("Friend", "Player");
  SceneObject& second = SceneObject::create("Second", first.transform());
  second.setTag("Enemy");
  SceneObject& third = marked("Third", "Enemy");

  EXPECT_EQ(findWithTag("Enemy"), &first);
  // Second was created before Third and sits below First, so depth-first order gives First,
  // Second, Third, and Friend is skipped for its tag.
  EXPECT_EQ(findObjectsWithTag("Enemy"), (std::vector<SceneObject*>{&first, &second, &third}));
  EXPECT_EQ(findWithTag("Nobody"), nullptr);
}

TEST_F(FindTest, ObjectsPendingDestructionAreSkippedAndGoneAfterTheFrame) {
  SceneObject& doomed = marked("Doomed", "Enemy");
  SceneObject& child = SceneObject::create("Child", doomed.transform());
  child.addComponent<Marker>();
  SceneObject& survivor = marked("Survivor", "Enemy");
  const Ref<SceneObject> handle = doomed;

  Object::destroy(doomed);
  EXPECT_TRUE(handle);
  EXPECT_EQ(findObjectOfType<Marker>(), survivor.getComponent<Marker>());
  EXPECT_EQ(findObjectsOfType<Marker>(), std::vector<Marker*>{survivor.getComponent<Marker>()});
  EXPECT_EQ(findWithTag("Enemy"), &survivor);
  EXPECT_EQ(findObject("Doomed"), nullptr);
  EXPECT_EQ(findObject("Child"), nullptr) << "its hierarchy goes with it";

  tick();
  EXPECT_FALSE(handle);
  // Even with inactive objects included, one marker is left: Child's was freed together with
  // Doomed.
  EXPECT_EQ(findObjectsOfType<Marker>(true).size(), 1u);
}

TEST_F(FindTest, PersistentObjectsSurviveUnloadingTheActiveScene) {
  Recorder& kept = recorded("Kept");
  SceneObject& keptChild = SceneObject::create("KeptChild", kept.transform());
  keptChild.markPersistent();  // a child keeps its whole root
  EXPECT_TRUE(kept.sceneObject().isPersistent());
  recorded("Dropped");
  const Ref<Recorder> keptHandle = kept;
  // Drops the awake and onEnable entries, so that the next take shows the unload alone.
  calls.take();

  engine.unloadScene(mainScene);
  EXPECT_EQ(calls.take(), (Calls{"Dropped.onDisable", "Dropped.onDestroy"}));
  EXPECT_TRUE(keptHandle);
  EXPECT_EQ(findObjectOfType<Recorder>(), keptHandle.get());
  EXPECT_EQ(findObject("KeptChild"), &keptChild);

  // With its active scene unloaded, the engine makes the next created scene the active one.
  platform::Scene& next = engine.createScene("Next");
  EXPECT_EQ(&engine.activeScene(), &next);
  tick();
  // Kept had not seen a frame before the unload, so its start is still due; awake and onEnable do
  // not run again.
  EXPECT_EQ(calls.take(), (Calls{"Kept.start", "Kept.fixedUpdate", "Kept.update", "Kept.lateUpdate"}));
}

}  // namespace
}  // namespace core_test
