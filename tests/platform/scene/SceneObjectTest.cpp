/*
 * Checks how an object finds components on itself, below it and above it, and how its tag, layer
 * and active flags behave. Markers carry a number, and ids and idOf turn lookup results into those
 * numbers, so an expectation reads as the order in which the search met them. The hierarchy
 * fixture builds one tree with an inactive branch, against which the downward and upward searches
 * are compared. Lookups leave out whatever is pending destruction without waiting for a tick.
 */
#include "platform/scene/SceneObject.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/CoreFixture.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace core_test {
namespace {

using platform::Object;
using platform::SceneObject;

// The id tells one marker from another in the expectations; tests must not use negative ids, since
// idOf returns -1 for no marker.
struct Marker : platform::Component {
  explicit Marker(int markerId) : id(markerId) {}
  int id;
};
// A derived type lets the tests check that a search for Marker also finds a Special, but not the
// reverse.
struct Special : Marker {
  using Marker::Marker;
};

std::vector<int> ids(const std::vector<Marker*>& markers) {
  std::vector<int> found;
  for (const Marker* marker : markers) found.push_back(marker->id);
  return found;
}

// Maps null to -1, so a failed lookup shows up as a wrong number instead of crashing the test.
int idOf(const Marker* marker) { return marker ? marker->id : -1; }

using SceneObjectTest = CoreTest;

TEST_F(SceneObjectTest, GetComponentFindsTheFirstOfTheTypeOrOfADerivedType) {
  SceneObject& object = SceneObject::create("A");
  object.addComponent<Marker>(1);
  // Placed between two plain markers, so a search for Special has to skip the first, and the list
  // of markers has to include it in its place.
  object.addComponent<Special>(2);
  object.addComponent<Marker>(3);

  EXPECT_EQ(idOf(object.getComponent<Marker>()), 1);
  EXPECT_EQ(idOf(object.getComponent<Special>()), 2);
  EXPECT_EQ(ids(object.getComponents<Marker>()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(object.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(object.getComponent<platform::Transform>(), &object.transform());
  EXPECT_EQ(&object.componentAt(0), &object.transform()) << "the transform comes first";
  // Three markers and the transform, which the object has from its creation.
  EXPECT_EQ(object.componentCount(), 4);
  EXPECT_EQ(idOf(object.getComponent<Special>()->getComponent<Marker>()), 1) << "a component asks its object";
}

TEST_F(SceneObjectTest, LookupsSkipComponentsPendingDestruction) {
  SceneObject& object = SceneObject::create("A");
  // No tick follows, so the first marker is still in memory and is left out only because it is
  // pending.
  Object::destroy(object.addComponent<Marker>(1));
  object.addComponent<Marker>(2);
  EXPECT_EQ(idOf(object.getComponent<Marker>()), 2);
  EXPECT_EQ(ids(object.getComponents<Marker>()), std::vector<int>{2});
  EXPECT_EQ(ids(object.getComponentsInChildren<Marker>()), std::vector<int>{2});
}

// Root(0) -> A(1) -> A1(2); Root -> B, inactive (3) -> B1(4); Root -> C(5)
class HierarchyLookupTest : public CoreTest {
 protected:
  // The members below are bound before this body runs, so the whole tree exists when the markers
  // are added.
  HierarchyLookupTest() {
    root.addComponent<Special>(0);
    a.addComponent<Marker>(1);
    a1.addComponent<Marker>(2);
    // Switching b off makes b1 inactive in the hierarchy too, though b1's own flag stays on.
    b.setActive(false);
    b.addComponent<Marker>(3);
    b1.addComponent<Marker>(4);
    c.addComponent<Marker>(5);
  }

  // The declaration order is the initialization order: a parent must stand above its children
  // here, and a, b, c become siblings in that order.
  SceneObject& root = SceneObject::create("Root");
  SceneObject& a = SceneObject::create("A", root.transform());
  SceneObject& a1 = SceneObject::create("A1", a.transform());
  SceneObject& b = SceneObject::create("B", root.transform());
  SceneObject& b1 = SceneObject::create("B1", b.transform());
  SceneObject& c = SceneObject::create("C", root.transform());
};

TEST_F(HierarchyLookupTest, InChildrenWalksSelfThenDepthFirst) {
  // The walk skips the inactive branch as a whole, so 3 and 4 are missing. The 0 is a Special
  // found as a Marker.
  EXPECT_EQ(ids(root.getComponentsInChildren<Marker>()), (std::vector<int>{0, 1, 2, 5}));
  EXPECT_EQ(ids(root.getComponentsInChildren<Marker>(true)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(idOf(root.getComponentInChildren<Marker>()), 0);
  EXPECT_EQ(idOf(a.getComponentInChildren<Marker>()), 1);
  EXPECT_EQ(idOf(b.getComponentInChildren<Marker>()), -1) << "an inactive object finds nothing";
  EXPECT_EQ(idOf(b.getComponentInChildren<Marker>(true)), 3);

  // Only the component goes here. A itself stays, so the walk still passes through it to A1 and
  // finds 2, whereas destroying c below removes the whole object and its 5.
  Object::destroy(*a.getComponent<Marker>());
  Object::destroy(c);
  EXPECT_EQ(ids(root.getComponentsInChildren<Marker>()), (std::vector<int>{0, 2}));
}

TEST_F(HierarchyLookupTest, InParentWalksSelfThenTowardsTheRoot) {
  EXPECT_EQ(idOf(a1.getComponentInParent<Marker>()), 2);
  // Passes the plain markers 2 and 1 on the way up, because the type asked for is the derived one.
  EXPECT_EQ(idOf(a1.getComponentInParent<Special>()), 0);
  EXPECT_EQ(ids(a1.getComponentsInParent<Marker>()), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(idOf(b1.getComponentInParent<Marker>()), 0) << "inactive objects are passed over";
  EXPECT_EQ(idOf(b1.getComponentInParent<Marker>(true)), 4);
  EXPECT_EQ(a1.getComponentInParent<Recorder>(), nullptr);

  // A search that starts at a1 still finds a1's own marker: it leaves out a, but does not stop
  // there and goes on to the root.
  platform::Object::destroy(a);
  EXPECT_EQ(ids(a1.getComponentsInParent<Marker>()), (std::vector<int>{2, 0})) << "pending destruction: passed over";
  platform::Object::destroy(*a1.getComponent<Marker>());
  // With 2 and 1 both pending, the search falls through to the marker on Root.
  EXPECT_EQ(idOf(a1.getComponentInParent<Marker>()), 0);
}

TEST_F(SceneObjectTest, LayerStaysInRangeAndTagsCompare) {
  SceneObject& object = SceneObject::create("A");
  EXPECT_EQ(object.tag(), "Untagged");
  object.setTag("Player");
  EXPECT_TRUE(object.compareTag("Player"));
  // Tags are compared with regard to case.
  EXPECT_FALSE(object.compareTag("player"));

  // Sets the highest valid layer, so the refusals below can be told from a reset to 0 or a clamp
  // of -1 to the lower end.
  object.setLayer(31);
  // The nearest values outside the range on either side; both are logged and leave the layer as it
  // was.
  for (int layer : {-1, 32}) {
    platform::LogCapture log;
    object.setLayer(layer);
    EXPECT_EQ(object.layer(), 31);
    EXPECT_TRUE(log.contains("outside 0 to 31")) << layer;
  }
}

TEST_F(SceneObjectTest, ActiveSelfAndActiveInHierarchyDiffer) {
  SceneObject& parent = SceneObject::create("Parent");
  SceneObject& child = SceneObject::create("Child", parent.transform());
  parent.setActive(false);
  // Deactivating the parent leaves the child's own flag alone, which is how the child comes back
  // by itself when the parent does.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  Recorder& recorder = child.addComponent<Recorder>(calls);
  // The component is enabled, but that is not enough while an ancestor of its object is inactive.
  EXPECT_FALSE(recorder.isActiveAndEnabled());
  parent.setActive(true);
  EXPECT_TRUE(recorder.isActiveAndEnabled());
}

}  // namespace
}  // namespace core_test
