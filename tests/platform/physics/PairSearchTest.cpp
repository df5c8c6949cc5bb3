// The broad phase's grid must find every pair a test of all pairs finds: boxes that touch on a
// cell's edge, colliders far larger than the rest, colliders far away, any rotation.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using platform::BoxCollider;
using platform::Random;
using platform::Vector3;

// Builds scenes of trigger boxes and compares two answers: the contacts logged during a tick, and
// those worked out by testing each box against the others. Both lists are sorted, because the
// order in which pairs are found is not part of the check.
class PairSearchTest : public PhysicsTest {
 public:
  // The name comes from the box's place in the list, so names are unique within a scene and start
  // again at T0 after a clear().
  BoxCollider& trigger(Vector3 position, Vector3 size, Vector3 euler = Vector3::zero()) {
    platform::SceneObject& object = place("T" + std::to_string(triggers.size()), position, euler);
    record(object);
    BoxCollider& box = addBox(object, size, true);
    triggers.push_back(&box);
    return box;
  }

  /// What a test of every pair of shapes gives, as the recorders log it.
  Contacts everyPair() const {
    Contacts expected;
    for (std::size_t i = 0; i < triggers.size(); ++i) {
      // Starting at i + 1 visits each pair once and skips a box against itself. A hit then adds
      // two lines, one from either side.
      for (std::size_t j = i + 1; j < triggers.size(); ++j) {
        if (!triggers[i]->worldShape().overlaps(triggers[j]->worldShape())) continue;
        expected.push_back(triggers[i]->name() + " enters " + triggers[j]->name());
        expected.push_back(triggers[j]->name() + " enters " + triggers[i]->name());
      }
    }
    std::sort(expected.begin(), expected.end());
    return expected;
  }

  Contacts sortedContacts() {
    Contacts found = takeContacts();
    std::sort(found.begin(), found.end());
    return found;
  }

  // Pointers to boxes that the scene's objects hold; they are of no use once those objects are
  // destroyed.
  std::vector<BoxCollider*> triggers;
};

// A plain function pointer is enough because the lambdas below capture nothing and get the test as
// an argument.
struct Scene {
  const char* what;
  void (*build)(PairSearchTest& test);
};

TEST_F(PairSearchTest, FindsEveryPairATestOfAllPairsFinds) {
  const std::vector<Scene> scenes = {
      {"a row of unit boxes touching face to face",
       [](PairSearchTest& test) {
         // Spacing equals size, so neighbours share a face: box 0 ends at x = 0.5, where box 1
         // begins.
         for (int i = 0; i < 12; ++i) test.trigger({static_cast<float>(i), 0.0f, 0.0f}, Vector3::one());
       }},
      {"a grid a millimetre apart and a floor under all of it",
       [](PairSearchTest& test) {
         for (int i = 0; i < 36; ++i) {
           // The 0.001 gap keeps neighbours apart, so the expected contacts are those with the
           // floor.
           test.trigger({static_cast<float>(i % 6) * 1.001f, 0.5f, static_cast<float>(i / 6) * 1.001f}, Vector3::one());
         }
         // Its top lies at y = -0.5 + 0.5 = 0, where the small boxes end.
         test.trigger({3.0f, -0.5f, 3.0f}, {12.0f, 1.0f, 12.0f});
       }},
      {"a long thin box across small ones and one far away",
       [](PairSearchTest& test) {
         for (int i = 0; i < 10; ++i) test.trigger({static_cast<float>(i) * 3.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
         // Spans x from -6.5 to 33.5, past both ends of the row, and y from 0.15 to 0.25, within
         // the small boxes' upper edge.
         test.trigger({13.5f, 0.2f, 0.0f}, {40.0f, 0.1f, 0.1f});
         // At this distance neighbouring floats are 65536 apart, so the box's width vanishes in x.
         // The pair still overlaps in y.
         test.trigger({1.0e12f, 0.0f, 0.0f}, Vector3::one());
         test.trigger({1.0e12f, 0.5f, 0.0f}, Vector3::one());
       }},
      {"boxes of many sizes at any rotation",
       [](PairSearchTest& test) {
         // The fixed seed gives the same scene on each run, and one draw per statement fixes their
         // order.
         Random random(11);
         for (int i = 0; i < 60; ++i) {
           const float x = random.range(-6.0f, 6.0f);
           const float y = random.range(-6.0f, 6.0f);
           const float z = random.range(-6.0f, 6.0f);
           const float size = random.range(0.1f, 3.0f);
           const float yaw = random.range(0.0f, 360.0f);
           const float pitch = random.range(0.0f, 360.0f);
           test.trigger({x, y, z}, {size, size * 0.5f, size * 2.0f}, {pitch, yaw, 0.0f});
         }
       }},
  };
  for (const Scene& scene : scenes) {
    // The objects go before the list is cleared, since the list is the way to reach them. The tick
    // and the discarded contacts then keep the old scene's events out of the next comparison.
    for (BoxCollider* box : triggers) platform::Object::destroyImmediate(box->sceneObject());
    triggers.clear();
    tick();
    takeContacts();
    scene.build(*this);
    tick();
    EXPECT_EQ(sortedContacts(), everyPair()) << scene.what;
  }
}

}  // namespace
}  // namespace physics_test
