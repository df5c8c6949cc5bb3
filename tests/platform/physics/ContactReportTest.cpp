// Trigger and collision reports: who hears them, when pairs begin and end, and which pairs never
// meet.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/math/MathAssertions.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/time/Time.h"

namespace physics_test {
namespace {

using math_test::near;
using platform::BoxCollider;
using platform::Collider;
using platform::Object;
using platform::Physics;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vector3;

using ContactReportTest = PhysicsTest;

// Triggers -----------------------------------------------------------------------------------------

TEST_F(ContactReportTest, TriggerEntryAndExitReachBothObjectsOnce) {
  SceneObject& area = place("Area", {0.0f, 0.0f, 0.0f});
  // This unit box spans x from -0.5 to 0.5. One trigger in the pair is enough: the visitor's box
  // is solid and neither object has a body.
  addBox(area, Vector3::one(), true);
  record(area);
  SceneObject& visitor = place("Visitor", {5.0f, 0.0f, 0.0f});
  addBox(visitor);
  record(visitor);
  tick();
  // Taking the log also empties it, so each expectation in this test covers just the steps since
  // the one before. Here the visitor starts at x = 4.5, well clear of the area.
  EXPECT_EQ(takeContacts(), Contacts{});

  // At 0.9 the visitor's box starts at x = 0.4 and overlaps the area, which ends at 0.5, by 0.1.
  visitor.transform().setPosition({0.9f, 0.0f, 0.0f});
  tick();
  // The comparison is ordered, so it also pins that Area, placed first, hears before Visitor.
  EXPECT_EQ(takeContacts(), (Contacts{"Area enters Visitor", "Visitor enters Area"}));
  tick(3);
  EXPECT_EQ(takeContacts(), Contacts{}) << "staying inside reports nothing more";

  visitor.transform().setPosition({5.0f, 0.0f, 0.0f});
  tick();
  EXPECT_EQ(takeContacts(), (Contacts{"Area exits Visitor", "Visitor exits Area"}));
}

TEST_F(ContactReportTest, TriggersTouchingTriggersReportWithoutRigidBodies) {
  // Connection points of pipe parts: small triggers on static objects.
  SceneObject& in = place("In", {0.0f, 0.0f, 0.0f});
  // Half of 0.2 is 0.1, so two such boxes overlap while their centres are less than 0.2 apart:
  // 0.15 touches, 0.25 leaves a gap of 0.05.
  addBox(in, {0.2f, 0.2f, 0.2f}, true);
  record(in);
  SceneObject& out = place("Out", {0.15f, 0.0f, 0.0f});
  addBox(out, {0.2f, 0.2f, 0.2f}, true);
  tick();
  // Out carries no recorder, so a single line appears for the pair although both colliders are
  // triggers.
  EXPECT_EQ(takeContacts(), Contacts{"In enters Out"});
  out.transform().setPosition({0.25f, 0.0f, 0.0f});
  tick();
  EXPECT_EQ(takeContacts(), Contacts{"In exits Out"});
}

TEST_F(ContactReportTest, EveryLiveComponentOfTheObjectHearsAndDisabledOnesDoNot) {
  SceneObject& area = place("Area", {0.0f, 0.0f, 0.0f});
  addBox(area, Vector3::one(), true);
  record(area);
  // The recorders on one object share a log and write the same text, so the number of equal lines
  // tells how many of them heard the entry.
  record(area);
  ContactRecorder& disabled = record(area);
  // Switched off before the first step; a third equal line below would mean it was still called.
  disabled.setEnabled(false);
  addBox(place("Visitor", {0.5f, 0.0f, 0.0f}));
  tick();
  EXPECT_EQ(takeContacts(), (Contacts{"Area enters Visitor", "Area enters Visitor"}));
}

TEST_F(ContactReportTest, PairsThatLeaveTheWorldEndSilentlyAndEnterAgainWhenBack) {
  // Each case takes an overlapping pair apart without moving anything, then restores it if that is
  // possible.
  struct Case {
    const char* name;
    std::function<void(SceneObject& object, BoxCollider& collider)> leave;
    std::function<void(SceneObject& object, BoxCollider& collider)> comeBack;  // empty: cannot
  };
  const Case cases[] = {
      {"collider disabled", [](SceneObject&, BoxCollider& c) { c.setEnabled(false); },
       [](SceneObject&, BoxCollider& c) { c.setEnabled(true); }},
      {"object deactivated", [](SceneObject& o, BoxCollider&) { o.setActive(false); },
       [](SceneObject& o, BoxCollider&) { o.setActive(true); }},
      {"parent deactivated",
       [](SceneObject& o, BoxCollider&) { o.transform().parent()->sceneObject().setActive(false); },
       [](SceneObject& o, BoxCollider&) { o.transform().parent()->sceneObject().setActive(true); }},
      {"object destroyed at the frame end", [](SceneObject& o, BoxCollider&) { Object::destroy(o); }, nullptr},
      {"object destroyed now", [](SceneObject& o, BoxCollider&) { Object::destroyImmediate(o); }, nullptr},
      {"collider destroyed", [](SceneObject&, BoxCollider& c) { Object::destroy(c); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& in = place("In", {0.0f, 0.0f, 0.0f});
    addBox(in, Vector3::one(), true);
    record(in);
    // The holder has no collider of its own. It exists so that one case can deactivate Out through
    // its parent while Out itself stays untouched.
    SceneObject& holder = place("Holder", {0.0f, 0.0f, 0.0f});
    SceneObject& out = SceneObject::create("Out", holder.transform());
    BoxCollider& outCollider = addBox(out, Vector3::one(), true);
    record(out);
    tick();
    EXPECT_EQ(takeContacts(), (Contacts{"In enters Out", "Out enters In"}));

    c.leave(out, outCollider);
    // Two frames, so that a destruction deferred to the frame end has taken effect before the log
    // is read.
    tick(2);
    EXPECT_EQ(takeContacts(), Contacts{}) << "no exit for a pair that left the world";
    // A std::function built from nullptr is empty and tests false. The destroyed cases must skip
    // this block, because their references no longer name a usable object or collider and calling
    // an empty function would throw.
    if (c.comeBack) {
      c.comeBack(out, outCollider);
      tick();
      EXPECT_EQ(takeContacts(), (Contacts{"In enters Out", "Out enters In"})) << "back while overlapping";
    }
    // All cases build at the origin, so an object left behind would meet those of the next case
    // and add lines to its log.
    Object::destroyImmediate(in);
    Object::destroyImmediate(holder);
    // One more step and a discarded log keep anything the cleanup causes out of the next case's
    // first expectation.
    tick();
    takeContacts();
  }
}

TEST_F(ContactReportTest, DisablingAndEnablingBetweenTwoStepsStillEntersAgain) {
  SceneObject& in = place("In", {0.0f, 0.0f, 0.0f});
  addBox(in, Vector3::one(), true);
  record(in);
  BoxCollider& out = addBox(place("Out", {0.2f, 0.0f, 0.0f}), Vector3::one(), true);
  tick();
  takeContacts();
  // No step runs between the two calls, so the overlap looks the same before and after. A second
  // entry can come about just because switching off makes the world forget the pair.
  out.setEnabled(false);
  out.setEnabled(true);
  tick();
  EXPECT_EQ(takeContacts(), Contacts{"In enters Out"});
}

TEST_F(ContactReportTest, AHandlerThatSwitchesOffAColliderDropsTheReportsStillDueToIt) {
  // In one step In meets A and B; hearing about A, In switches B off. B's reports are dropped,
  // and B enters again once switched back on.
  SceneObject& in = place("In", {0.0f, 0.0f, 0.0f});
  // In spans x from -1 to 1. A covers -0.75 to -0.25 and B covers 0.25 to 0.75, so In meets both
  // in the same step while A and B stay 0.5 apart and add no reports of their own.
  addBox(in, {2.0f, 1.0f, 1.0f}, true);
  ContactRecorder& inRecorder = record(in);
  SceneObject& a = place("A", {-0.5f, 0.0f, 0.0f});
  addBox(a, {0.5f, 0.5f, 0.5f}, true);
  record(a);
  SceneObject& b = place("B", {0.5f, 0.0f, 0.0f});
  BoxCollider& bCollider = addBox(b, {0.5f, 0.5f, 0.5f}, true);
  record(b);
  // The recorder logs the entry before it calls this, so "In enters A" is in the log by the time B
  // goes off. The lambda holds bCollider by reference and runs inside tick(), while the step's
  // reports are still being handed out.
  inRecorder.onEnter = [&](ContactRecorder&, Collider& other) {
    if (other.name() == "A") bCollider.setEnabled(false);
  };
  tick();
  // A still hears of In: the drop concerns the switched-off collider, not the rest of the step's
  // reports.
  EXPECT_EQ(takeContacts(), (Contacts{"In enters A", "A enters In"}));

  inRecorder.onEnter = nullptr;
  bCollider.setEnabled(true);
  tick();
  // In and A have overlapped all along, so their pair stays silent and just B's entry is new.
  EXPECT_EQ(takeContacts(), (Contacts{"In enters B", "B enters In"}));
}

TEST_F(ContactReportTest, ReportsBelongToTheFixedStepThatSawThem) {
  // A frame with two fixed steps: the visitor moves in during the first and out during the second.
  class Mover : public platform::Component {
   public:
    int steps = 0;

   protected:
    void fixedUpdate() override {
      // Counted before use, so the first fixed step sees 1 and moves to x = 0.5, inside the area;
      // later steps move to x = 5, outside.
      ++steps;
      transform().setPosition(steps == 1 ? Vector3(0.5f, 0.0f, 0.0f) : Vector3(5.0f, 0.0f, 0.0f));
    }
  };
  class StepStamp : public platform::Component {
   public:
    explicit StepStamp(Contacts& log) : log_(log) {}

   protected:
    void onTriggerEnter(Collider&) override { stamp("enter"); }
    void onTriggerExit(Collider&) override { stamp("exit"); }

   private:
    // std::to_string prints six decimals for floating-point values, hence "0.020000" in the
    // expectation. The time is read inside the handler, so it shows which fixed step delivered the
    // report.
    void stamp(const std::string& what) { log_.push_back(what + " at " + std::to_string(platform::Time::fixedTime())); }

    Contacts& log_;
  };
  SceneObject& area = place("Area", {0.0f, 0.0f, 0.0f});
  addBox(area, Vector3::one(), true);
  area.addComponent<StepStamp>(contacts);
  SceneObject& visitor = place("Visitor", {5.0f, 0.0f, 0.0f});
  addBox(visitor);
  Mover& mover = visitor.addComponent<Mover>();
  // A single frame of 0.04 seconds holds two fixed steps of 0.02. Reports gathered per frame would
  // miss the visit, since the visitor is outside both before and after it.
  step(0.04);
  EXPECT_EQ(mover.steps, 2);
  // The entry carries the time of the step whose fixedUpdate moved the visitor in, so contacts are
  // looked for after fixedUpdate within the same step.
  EXPECT_EQ(takeContacts(), (Contacts{"enter at 0.020000", "exit at 0.040000"}));
}

// Pairs that never meet ----------------------------------------------------------------------------

TEST_F(ContactReportTest, CollidersOfOneBodyNeverMeetEachOther) {
  SceneObject& rocket = place("Rocket", {0.0f, 0.0f, 0.0f});
  // Without gravity the rocket stays at the origin, so the obstacle placed later still overlaps
  // it.
  rocket.addComponent<Rigidbody>().setUseGravity(false);
  SceneObject& hull = SceneObject::create("Hull", rocket.transform());
  addBox(hull);
  record(hull);
  SceneObject& sensor = SceneObject::create("Sensor", rocket.transform());
  // A trigger on top of the solid hull: on two unrelated objects this overlap would be reported,
  // so silence shows that the shared body is what keeps them apart.
  addBox(sensor, Vector3::one(), true);
  record(sensor);
  tick(2);
  EXPECT_EQ(takeContacts(), Contacts{}) << "a body's own parts overlap all the time";

  SceneObject& obstacle = place("Obstacle", {0.5f, 0.0f, 0.0f});
  addBox(obstacle, Vector3::one(), true);
  tick();
  // The body sits on the parent, yet the reports reach the child that holds the touching collider.
  // This also proves that both recorders work, which the empty log above could not.
  EXPECT_EQ(takeContacts(), (Contacts{"Hull enters Obstacle", "Sensor enters Obstacle"}));
}

TEST_F(ContactReportTest, CollidersOfOneObjectWithoutABodyNeverMeetEachOther) {
  SceneObject& object = place("Object", {0.0f, 0.0f, 0.0f});
  addBox(object);
  // The trigger fully encloses the solid box, an overlap that would be reported between two
  // objects.
  addBox(object, {2.0f, 2.0f, 2.0f}, true);
  record(object);
  tick();
  EXPECT_EQ(takeContacts(), Contacts{});
}

TEST_F(ContactReportTest, TheLayerMatrixKeepsLayersApart) {
  SceneObject& rocket = place("Rocket", {0.0f, 0.0f, 0.0f});
  rocket.setLayer(9);
  addBox(rocket, Vector3::one(), true);
  record(rocket);
  SceneObject& piece = place("Piece", {0.5f, 0.0f, 0.0f});
  piece.setLayer(9);
  addBox(piece);
  SceneObject& wall = place("Wall", {-0.5f, 0.0f, 0.0f});
  wall.setLayer(0);
  // Piece and Wall each overlap half of the rocket, on opposite sides. Both are solid without a
  // body, so the two add no report between themselves.
  addBox(wall);

  // Set before the first step, so the pair of Rocket and Piece does not begin at all, while layer
  // 0 still meets layer 9.
  Physics::ignoreLayerCollision(9, 9);
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 9));
  EXPECT_FALSE(Physics::getIgnoreLayerCollision(9, 0));
  tick();
  EXPECT_EQ(takeContacts(), Contacts{"Rocket enters Wall"});

  // Given as (0, 9) and asked for as (9, 0) below, to show that the order of the layers does not
  // matter.
  Physics::ignoreLayerCollision(0, 9);
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 0)) << "the matrix is symmetric";
  tick();
  EXPECT_EQ(takeContacts(), Contacts{"Rocket exits Wall"}) << "a pair the matrix parts ends like any other";

  // Passing false lets the two layers meet again. Layers 0 and 9 are still parted, so the wall
  // stays silent.
  Physics::ignoreLayerCollision(9, 9, false);
  tick();
  EXPECT_EQ(takeContacts(), Contacts{"Rocket enters Piece"});
}

TEST_F(ContactReportTest, LayersOutsideZeroToThirtyOneAreRefused) {
  platform::LogCapture log;
  Physics::ignoreLayerCollision(32, 0);
  Physics::ignoreLayerCollision(-1, 0);
  EXPECT_FALSE(Physics::getIgnoreLayerCollision(0, 32));
  // Two refused writes and one refused query make three errors; asking about a bad layer is
  // reported too, besides answering false.
  EXPECT_EQ(log.count(platform::LogLevel::Error), 3u);
  EXPECT_TRUE(log.contains("Layers are 0 to 31, not 32 and 0"));
  // A refused call must not have changed some other entry, so the whole table is checked.
  for (int a = 0; a < 32; ++a) {
    for (int b = 0; b < 32; ++b) ASSERT_FALSE(Physics::getIgnoreLayerCollision(a, b));
  }
}

// Collisions ---------------------------------------------------------------------------------------

TEST_F(ContactReportTest, ABoxLandingOnThePadReportsTheCollisionToBoth) {
  BoxCollider& floor = pad();
  record(floor.sceneObject());
  // The box is one unit high, so from y = 0.6 its underside starts 0.1 above the pad and needs a
  // few steps to land.
  Rigidbody& body = dynamicBox("Box", {0.0f, 0.6f, 0.0f});
  ContactRecorder& box = record(body.sceneObject());
  while (contacts.empty() && engine.time().frameCount < 50) tick();
  EXPECT_EQ(takeContacts(), (Contacts{"Pad hits Box", "Box hits Pad"}));

  ASSERT_EQ(box.collisions.size(), 1u);
  // This refers into a vector that the exit report appends to, which may move its elements. It
  // must not be used after the ticks further down.
  const platform::Collision& hit = box.collisions[0];
  EXPECT_EQ(hit.collider.get(), &floor);
  EXPECT_EQ(hit.rigidbody.get(), nullptr) << "the pad is static";
  // An empty list would let the loop below pass without checking a single point.
  ASSERT_FALSE(hit.contacts.empty());
  for (const platform::ContactPoint& point : hit.contacts) {
    EXPECT_TRUE(near(point.normal, Vector3::up())) << "the pad pushes the box up";
    EXPECT_LE(point.separation, 0.0f);
    EXPECT_NEAR(point.point.y, 0.0f, 0.05f);
    // A record is written from its receiver's side: thisCollider is the box's own, while
    // hit.collider above is the pad's.
    EXPECT_EQ(point.thisCollider.get(), body.sceneObject().getComponent<Collider>());
  }
  EXPECT_LT(hit.relativeVelocity.y, -0.5f) << "the box came down onto the pad";
  EXPECT_GT(hit.impulse.y, 0.0f);
  // Impulse is mass times change of velocity: a box of mass 1 arriving at -1.4 needs about 1.4
  // upward to stop.
  EXPECT_NEAR(hit.impulse.y, -hit.relativeVelocity.y * body.mass(), 0.25f) << "the landing stops the box";

  // Contacts are found before bodies move: the step that lifts the box off still touches.
  body.setVelocity({0.0f, 5.0f, 0.0f});
  // At 5 units a second the first step lifts the box by about 0.1, and the second one finds the
  // gap.
  tick(2);
  EXPECT_EQ(takeContacts(), (Contacts{"Pad leaves Box", "Box leaves Pad"}));
  // The recorder keeps entries and exits in one list, so index 1 is the exit, which carries no
  // contact points.
  ASSERT_EQ(box.collisions.size(), 2u);
  EXPECT_TRUE(box.collisions[1].contacts.empty());
}

TEST_F(ContactReportTest, OnlyPairsWithADynamicBodyCollide) {
  SceneObject& wall = place("Wall", {0.0f, 0.0f, 0.0f});
  addBox(wall);
  record(wall);
  SceneObject& post = place("Post", {0.5f, 0.0f, 0.0f});
  addBox(post);
  SceneObject& lift = place("Lift", {-0.5f, 0.0f, 0.0f});
  addBox(lift);
  // Post and Lift each overlap the wall by half a unit, and the wall records, so either pair would
  // show in the log if it collided.
  lift.addComponent<Rigidbody>().setIsKinematic(true);
  tick(2);
  EXPECT_EQ(takeContacts(), Contacts{}) << "static and kinematic solids pass through each other";
}

}  // namespace
}  // namespace physics_test
