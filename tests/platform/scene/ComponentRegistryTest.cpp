/*
 * Compares the component registry's ordered walk with a full search by type after each step of a
 * long series of hierarchy changes. The fixture builds the objects, and a table of named changes
 * is applied one after another to the same world, so each comparison covers everything that
 * happened before it. The second test does the same kind of check for cameras, where the live one
 * is chosen by depth and then by hierarchy order, so moving, disabling or deactivating an object
 * can change the answer.
 */
#include "platform/scene/ComponentRegistry.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::Object;
using platform::SceneObject;

struct Marker : platform::Component {
  using RegisteredAs = Marker;
};
// Inherits the RegisteredAs alias, which still names Marker, so a walk over Marker must yield
// these too.
struct LaterMarker : Marker {};

// A small world over two scenes and the persistent one, with markers at several depths and two on
// one object; every change below must leave the registry's walk where a search by type would be.
class ComponentRegistryTest : public EngineFixture {
 protected:
  // The members below are initialised before this body runs, so every object exists by now. The
  // step lets one frame pass before a test starts changing things.
  ComponentRegistryTest() {
    a.addComponent<Marker>();
    b1.addComponent<Marker>();
    b2.addComponent<Marker>();
    b2.addComponent<LaterMarker>();
    kept.addComponent<Marker>();
    kept.markPersistent();
    e.addComponent<Marker>();
    step();
  }

  // Declaration order is creation order, and some members need earlier ones: B1 and B2 take b's
  // transform, and E is created in the extra scene.
  SceneObject& a = SceneObject::create("A");
  SceneObject& b = SceneObject::create("B");
  SceneObject& b1 = SceneObject::create("B1", b.transform());
  SceneObject& b2 = SceneObject::create("B2", b.transform());
  SceneObject& kept = SceneObject::create("Kept");
  platform::Scene& extra = engine.createScene("Extra");
  SceneObject& e = SceneObject::create("E", extra);
  SceneObject& hidden = SceneObject::create("Hidden");
};

struct Change {
  const char* what;
  std::function<void()> apply;
};

TEST_F(ComponentRegistryTest, WalksWhatASearchByTypeFindsInItsOrder) {
  // Inactive from the start, so the table can add a marker to it while inactive and activate it
  // afterwards.
  hidden.setActive(false);
  // Order matters, since each change builds on the last. B2 is moved under A before A is
  // destroyed, so a whole subtree is waiting for destruction until the frame ends, and E has a
  // LaterMarker to destroy only because an earlier row added it.
  const std::vector<Change> changes = {
      {"nothing", [] {}},
      {"an object deactivated", [this] { b.setActive(false); }},
      {"and activated again", [this] { b.setActive(true); }},
      {"a marker disabled", [this] { b1.getComponent<Marker>()->setEnabled(false); }},
      {"a child put last", [this] { b1.transform().setSiblingIndex(1); }},
      {"a root put first", [this] { b.transform().setSiblingIndex(0); }},
      {"a child moved to another root", [this] { b2.transform().setParent(&a.transform()); }},
      {"a child made a root", [this] { b1.transform().setParent(nullptr); }},
      {"an object made persistent", [this] { a.markPersistent(); }},
      {"a subclass's marker added", [this] { e.addComponent<LaterMarker>(); }},
      {"a marker added to an inactive object", [this] { hidden.addComponent<Marker>(); }},
      {"that object activated", [this] { hidden.setActive(true); }},
      {"a parent waiting for its destruction", [this] { Object::destroy(a); }},
      {"the frame ends", [this] { step(); }},
      {"a marker destroyed at once", [this] { Object::destroyImmediate(*e.getComponent<LaterMarker>()); }},
      {"a scene unloaded", [this] { engine.unloadScene(*engine.loadedScenes().back()); }},
      {"a marker waiting for its destruction", [this] { Object::destroy(*kept.getComponent<Marker>()); }},
  };
  for (const Change& change : changes) {
    change.apply();
    // Compares pointers and their order, so a registry that holds the right markers in the wrong
    // sequence fails as well.
    EXPECT_EQ(engine.registry().objectsOfType<Marker>(), platform::findObjectsOfType<Marker>()) << "after " << change.what;
  }
}

TEST_F(ComponentRegistryTest, LiveCameraIsTheDeepestEnabledOneAndTheLaterOfEqualDepths) {
  auto camera = [](const char* name, float depth) -> platform::Camera& {
    auto& made = SceneObject::create(name).addComponent<platform::Camera>();
    made.setDepth(depth);
    return made;
  };
  platform::Camera& low = camera("Low", 0.0f);
  platform::Camera& high = camera("High", 2.0f);
  platform::Camera& level = camera("Level", 2.0f);
  // High and Level share depth 2, and Level was created later, so it comes later among the roots
  // and wins.
  EXPECT_EQ(platform::Camera::live(), &level);
  level.setEnabled(false);
  EXPECT_EQ(platform::Camera::live(), &high);
  high.sceneObject().setActive(false);
  EXPECT_EQ(platform::Camera::live(), &low);
  // Makes Level the first root, which puts High after it and turns the tie around once both are
  // enabled again.
  level.transform().setSiblingIndex(0);
  level.setEnabled(true);
  high.sceneObject().setActive(true);
  EXPECT_EQ(platform::Camera::live(), &high) << "of equal depths, the later in hierarchy order";
  // The list follows the hierarchy, not the depth: Low, at depth 0, stands between the two cameras
  // at depth 2.
  EXPECT_EQ(platform::Camera::allCameras(), (std::vector<platform::Camera*>{&level, &low, &high}));
}

}  // namespace
