// Rigid bodies: gravity, forces and their modes, the explosion impulse, resting on a pad,
// sleeping and waking, kinematic bodies.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/math/MathAssertions.h"
#include "platform/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using math_test::near;
using platform::ForceMode;
using platform::Mathf;
using platform::Object;
using platform::Physics;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vector3;

using RigidbodyTest = PhysicsTest;

// Motion -------------------------------------------------------------------------------------------

TEST_F(RigidbodyTest, FallsUnderGravityStepByStep) {
  Rigidbody& body = dynamicBox("Box", {0, 10.0f, 0});
  // The box starts 10 units up with no pad beneath it, so nothing but gravity acts during the 50
  // steps.
  tick(50);
  // Semi-implicit Euler: after n steps v = -g n dt and the drop is g dt^2 n (n + 1) / 2.
  const float g = 9.81f;
  // Has to equal the step that one tick() simulates, because the expectations are computed from
  // it: 50 steps give a speed of 9.81 and a drop of 9.81 * 0.0004 * 1275, about 5.003, which
  // leaves the box near y = 4.997.
  const float dt = 0.02f;
  EXPECT_NEAR(body.velocity().y, -g * 50 * dt, 1e-3f);
  EXPECT_NEAR(body.position().y, 10.0f - g * dt * dt * 50 * 51 / 2, 1e-3f);
  EXPECT_TRUE(near(body.angularVelocity(), Vector3::zero()));
}

TEST_F(RigidbodyTest, GravityCanBeChangedOrSwitchedOffPerBody) {
  Physics::setGravity({0, 0, 2.0f});
  Rigidbody& pushed = dynamicBox("Pushed", {0, 0, 0});
  Rigidbody& floating = dynamicBox("Floating", {5.0f, 0, 0});
  floating.setUseGravity(false);
  tick(10);
  // Ten steps of 0.02 s under a pull of 2 along z give 0.4. The floating box shares the same world
  // gravity and stays put because its own switch is off.
  EXPECT_TRUE(near(pushed.velocity(), {0, 0, 0.4f}, 1e-5f));
  EXPECT_TRUE(near(floating.position(), {5.0f, 0, 0}));

  platform::LogCapture log;
  // One component that is not a number is enough to refuse the whole vector. The gravity set
  // earlier stays in force, which is why the next check expects z = 2 and not zero.
  Physics::setGravity({0, NAN, 0});
  EXPECT_TRUE(near(Physics::gravity(), {0, 0, 2.0f}));
  EXPECT_TRUE(log.contains("Gravity must be finite"));
}

TEST_F(RigidbodyTest, DragSlowsTheBodyDown) {
  Rigidbody& body = dynamicBox("Box", {0, 0, 0});
  body.setUseGravity(false);
  body.setDrag(5.0f);
  body.setVelocity({10.0f, 0, 0});
  tick();
  // Drag divides the velocity by 1 + drag * dt, here 10 / 1.1 = 9.0909. Multiplying by 1 - drag *
  // dt would give 9.0, well outside the tolerance. The division also never reverses the motion,
  // however large the drag.
  EXPECT_NEAR(body.velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndTimeAsTheySay) {
  struct Case {
    ForceMode mode;
    float immediate;  // velocity right after the call
    float afterStep;
  };
  // A push of 1 along x on a 2 kg body, then one step of 0.02 s.
  const Case cases[] = {
      {ForceMode::Force, 0.0f, 1.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 0.0f, 0.02f},
      {ForceMode::Impulse, 0.5f, 0.5f},
      {ForceMode::VelocityChange, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody& body = dynamicBox("Box", {0, 0, 0});
    body.setUseGravity(false);
    body.setMass(2.0f);
    body.addForce({1.0f, 0, 0}, c.mode);
    // Force and Acceleration are stored until the next step, so the velocity is still zero here.
    // Impulse and VelocityChange act at once: 1 / 2 kg = 0.5, and 1 whatever the mass.
    EXPECT_FLOAT_EQ(body.velocity().x, c.immediate);
    tick();
    EXPECT_FLOAT_EQ(body.velocity().x, c.afterStep);
    // The second step proves that a stored force is used up by the first. If it were kept, the
    // Force case would read 0.02 here instead of 0.01.
    tick();
    EXPECT_FLOAT_EQ(body.velocity().x, c.afterStep) << "forces last one step";
    // Each case puts its box at the same spot, so the old one has to go at once or the next box
    // would overlap it and be pushed by the contact.
    Object::destroyImmediate(body.sceneObject());
  }
}

TEST_F(RigidbodyTest, APushOffTheCentreTurnsTheBody) {
  Rigidbody& body = dynamicBox("Box", {0, 0, 0});
  body.setUseGravity(false);
  body.setAngularDrag(0.0f);
  // A unit cube of 1 kg has a moment of inertia of 1/6 about each axis.
  body.addForceAtPosition({0, 0, 1.0f}, {0.5f, 0, 0}, ForceMode::Impulse);
  // The linear part does not depend on where the push lands: an impulse of 1 on 1 kg gives a
  // velocity of 1, just as it would through the centre.
  EXPECT_TRUE(near(body.velocity(), {0, 0, 1.0f}));
  // The angular impulse of -0.5 about y divided by the inertia of 1/6 gives -3.
  EXPECT_TRUE(near(body.angularVelocity(), {0, -3.0f, 0}, 1e-4f)) << "lever (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0)";

  // The body is still spinning at -3 about y at this point, so the final check covers two things:
  // freezing ends the spin it already has, and a torque added afterwards starts no new one.
  body.setFreezeRotation(true);
  body.addTorque({1.0f, 0, 0}, ForceMode::VelocityChange);
  tick();
  EXPECT_TRUE(near(body.angularVelocity(), Vector3::zero()));
}

TEST_F(RigidbodyTest, BadSettingsAreRefused) {
  Rigidbody& body = dynamicBox("Box", {0, 0, 0});
  // Created after the box and before the first bad call, so the six errors counted below belong to
  // the six refused settings, one each.
  platform::LogCapture log;
  body.setMass(0.0f);
  body.setMass(-1.0f);
  body.setDrag(-0.5f);
  body.setAngularDrag(NAN);
  body.addForce({INFINITY, 0, 0});
  world.setSolverIterations(0);
  // The values expected here are the defaults of a new body: mass 1, drag 0 and angular drag 0.05.
  // A refused call keeps the old value and does not clamp to the nearest legal one.
  EXPECT_FLOAT_EQ(body.mass(), 1.0f);
  EXPECT_FLOAT_EQ(body.drag(), 0.0f);
  EXPECT_FLOAT_EQ(body.angularDrag(), 0.05f);
  EXPECT_TRUE(near(body.velocity(), Vector3::zero()));
  EXPECT_EQ(world.solverIterations(), platform::PhysicsWorld::kDefaultSolverIterations);
  EXPECT_EQ(log.count(platform::LogLevel::Error), 6u);
  EXPECT_TRUE(log.contains("The mass of 'Box' must be positive, not -1"));
}

TEST_F(RigidbodyTest, VelocitiesThatAreNotFiniteAreRefused) {
  Rigidbody& body = dynamicBox("Box", {0, 0, 0});
  body.setVelocity({1, 2, 3});
  body.setAngularVelocity({0, 1, 0});
  platform::LogCapture log;
  // Each vector spoils a different axis with a different kind of bad value, so checking just one
  // component would not pass. Three vectors through two setters make the six errors counted below.
  for (Vector3 bad : {Vector3(NAN, 0, 0), Vector3(0, INFINITY, 0), Vector3(0, 0, -INFINITY)}) {
    body.setVelocity(bad);
    body.setAngularVelocity(bad);
  }
  EXPECT_TRUE(near(body.velocity(), Vector3(1, 2, 3)));
  EXPECT_TRUE(near(body.angularVelocity(), Vector3(0, 1, 0)));
  EXPECT_EQ(log.count(platform::LogLevel::Error), 6u);
  EXPECT_TRUE(log.contains("'Box' refuses a velocity that is not finite"));
  EXPECT_TRUE(log.contains("'Box' refuses an angular velocity that is not finite"));
}

// Explosions ---------------------------------------------------------------------------------------

TEST_F(RigidbodyTest, ExplosionsPushAwayWithLinearFalloffAndLiftWithTheUpwardsModifier) {
  // A unit box centred at (3, 0, 0): its point nearest the origin is (2.5, 0, 0).
  struct Case {
    const char* name;
    float force;
    float radius;
    float upwards;
    ForceMode mode;
    float mass;
    Vector3 velocity;
  };
  // The modifier moves the apparent centre of the blast down by 1 unit, which tilts the push from
  // (2.5, 0, 0) to (2.5, 1, 0). It changes only the direction: the falloff still uses the distance
  // 2.5 to the real centre, hence the length of 5 in the table.
  const Vector3 lifted = Vector3(2.5f, 1.0f, 0).normalized();
  const Case cases[] = {
      {"falls off with distance", 10.0f, 5.0f, 0.0f, ForceMode::VelocityChange, 1.0f, {5.0f, 0, 0}},
      {"farther reach, less falloff", 10.0f, 10.0f, 0.0f, ForceMode::VelocityChange, 1.0f, {7.5f, 0, 0}},
      {"beyond the radius", 10.0f, 2.0f, 0.0f, ForceMode::VelocityChange, 1.0f, {0, 0, 0}},
      {"radius 0 reaches everywhere", 10.0f, 0.0f, 0.0f, ForceMode::VelocityChange, 1.0f, {10.0f, 0, 0}},
      {"upwards modifier lifts", 10.0f, 5.0f, 1.0f, ForceMode::VelocityChange, 1.0f, lifted * 5.0f},
      {"an impulse divides by mass", 10.0f, 5.0f, 0.0f, ForceMode::Impulse, 4.0f, {1.25f, 0, 0}},
  };
  // The strength is force * (1 - distance / radius), with the distance taken to the nearest point
  // of the box. At 2.5 units a radius of 5 leaves half of 10, a radius of 10 leaves 7.5, and a
  // radius of 2 does not reach. Radius 0 switches the falloff off.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody& body = dynamicBox("Piece", {3.0f, 0, 0});
    body.setUseGravity(false);
    body.setMass(c.mass);
    body.addExplosionForce(c.force, Vector3::zero(), c.radius, c.upwards, c.mode);
    EXPECT_TRUE(near(body.velocity(), c.velocity, 1e-4f));
    Object::destroyImmediate(body.sceneObject());
  }
}

TEST_F(RigidbodyTest, AnExplosionAsAForceActsOverTheNextStep) {
  Rigidbody& body = dynamicBox("Piece", {3.0f, 0, 0});
  body.setUseGravity(false);
  // Without a mode the explosion counts as a Force. Half of 100 is left at 2.5 of 5 units, so the
  // 1 kg piece accelerates at 50 and has gained 1.0 after one step.
  body.addExplosionForce(100.0f, Vector3::zero(), 5.0f);
  EXPECT_TRUE(near(body.velocity(), Vector3::zero()));
  tick();
  EXPECT_TRUE(near(body.velocity(), {50.0f * 0.02f, 0, 0}, 1e-4f));
}

TEST_F(RigidbodyTest, AnExplosionInsideAPiecePushesItStraightUp) {
  Rigidbody& body = dynamicBox("Piece", {0, 0, 0});
  // The centre of the blast lies inside the box, which reaches to x = 0.5, so the distance is zero
  // and gives no direction to push along. Up is used instead, at full strength. No step has run,
  // so gravity has not yet taken anything off the 4.
  body.addExplosionForce(4.0f, {0.2f, 0, 0}, 5.0f, 0.0f, ForceMode::VelocityChange);
  EXPECT_TRUE(near(body.velocity(), {0, 4.0f, 0}, 1e-5f));
}

TEST_F(RigidbodyTest, ARagdollBlownApartLandsAndRestsOnThePad) {
  pad();
  SceneObject& ragdoll = place("Ragdoll", {0, 1.5f, 0});
  std::vector<Rigidbody*> pieces;
  for (int i = 0; i < 8; ++i) {
    SceneObject& piece = SceneObject::create("Piece" + std::to_string(i), ragdoll.transform());
    // The remainder picks the column and the integer division the row, giving a block two wide and
    // four high of touching half-unit boxes. Its lowest edge is at 1.5 - 0.75 - 0.25 = 0.5 above
    // the pad.
    piece.transform().setLocalPosition({(i % 2) * 0.5f - 0.25f, (i / 2) * 0.5f - 0.75f, 0});
    addBox(piece, {0.5f, 0.5f, 0.5f});
    pieces.push_back(&piece.addComponent<Rigidbody>());
  }
  for (Rigidbody* piece : pieces) {
    piece->addExplosionForce(4.0f, ragdoll.transform().position(), 5.0f, 1.0f, ForceMode::Impulse);
  }
  tick(1);
  float spread = 0.0f;
  // Despite its name this is the highest speed among the pieces, not a distance between them.
  for (const Rigidbody* piece : pieces) spread = Mathf::max(spread, piece->velocity().magnitude());
  EXPECT_GT(spread, 1.0f) << "the pieces fly";
  tick(400);
  for (const Rigidbody* piece : pieces) {
    SCOPED_TRACE(piece->name());
    EXPECT_TRUE(piece->isSleeping());
    // A half-unit cube lying on a face has its centre at 0.25, so 0.2 leaves a little room for
    // contact error.
    EXPECT_GT(piece->position().y, 0.2f) << "not sunk into the pad";
    EXPECT_LT(piece->position().y, 1.3f) << "resting, at most on another piece";
  }
}

// Contact and rest ---------------------------------------------------------------------------------

TEST_F(RigidbodyTest, ADroppedBoxComesToRestOnThePad) {
  struct Case {
    const char* name;
    Vector3 size;
    Vector3 eulerDegrees;
  };
  const Case cases[] = {
      {"upright", Vector3::one(), Vector3::zero()},
      {"tilted: it tips over onto a face", Vector3::one(), {20.0f, 0, 35.0f}},
      {"a flat piece", {0.8f, 0.2f, 0.4f}, {10.0f, 40.0f, 5.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::BoxCollider& floor = pad();
    Rigidbody& body = dynamicBox("Box", {0, 3.0f, 0}, c.size, c.eulerDegrees);
    tick(100);  // two seconds
    float lowest = Mathf::Infinity;
    float highest = Mathf::NegativeInfinity;
    // After two seconds to settle, the height is tracked for another half second. The range
    // between lowest and highest shows jitter that a single reading would miss.
    for (int i = 0; i < 25; ++i) {
      tick();
      lowest = Mathf::min(lowest, body.position().y);
      highest = Mathf::max(highest, body.position().y);
    }
    // Resting on a face: one of its axes points straight up, and its centre is half that size up.
    const platform::Transform& pose = body.transform();
    // The y component of a unit axis is the cosine of its angle to straight up. The absolute value
    // is taken because the box may land on either of two opposite faces. The order right, up,
    // forward matches x, y, z, so the index found below also selects the matching entry of the
    // size.
    const float alongUp[3] = {Mathf::abs(pose.right().y), Mathf::abs(pose.up().y), Mathf::abs(pose.forward().y)};
    int standing = 0;
    for (int k = 1; k < 3; ++k) {
      if (alongUp[k] > alongUp[standing]) standing = k;
    }
    EXPECT_GT(alongUp[standing], 0.999f);
    // The flat piece lying on its broad face stands on y, so its centre belongs at 0.2 * 0.5 =
    // 0.1.
    EXPECT_NEAR(body.position().y, c.size[standing] * 0.5f, 0.01f) << "on top, not sunk";
    EXPECT_LT(highest - lowest, 1e-4f) << "no jitter";
    EXPECT_TRUE(body.isSleeping());
    Object::destroyImmediate(body.sceneObject());
    Object::destroyImmediate(floor.sceneObject());
  }
}

TEST_F(RigidbodyTest, ABallRestsOnThePad) {
  pad();
  SceneObject& ball = place("Ball", {0, 2.0f, 0});
  ball.addComponent<platform::SphereCollider>().setRadius(0.3f);
  Rigidbody& body = ball.addComponent<Rigidbody>();
  tick(100);
  EXPECT_NEAR(body.position().y, 0.3f, 0.01f);
  EXPECT_TRUE(body.isSleeping());
}

TEST_F(RigidbodyTest, BoxesStackOnEachOther) {
  pad();
  Rigidbody& lower = dynamicBox("Lower", {0, 0.5f, 0});
  // The upper box starts with its underside at 1.1, a gap of 0.1 above the lower one. The offset
  // of 0.2 keeps its centre over the lower box, so it should neither tip nor slide.
  Rigidbody& upper = dynamicBox("Upper", {0.2f, 1.6f, 0});
  tick(150);
  EXPECT_NEAR(lower.position().y, 0.5f, 0.01f);
  EXPECT_NEAR(upper.position().y, 1.5f, 0.02f);
  EXPECT_NEAR(upper.position().x, 0.2f, 0.01f) << "friction holds it";
}

TEST_F(RigidbodyTest, ASleepingBodyWakesWhenItsSupportGoesOrSomethingMovesIt) {
  struct Case {
    const char* name;
    void (*disturb)(Rigidbody& body, platform::BoxCollider& pad);
  };
  const Case cases[] = {
      {"pad disabled", [](Rigidbody&, platform::BoxCollider& p) { p.setEnabled(false); }},
      {"pad moved away", [](Rigidbody&, platform::BoxCollider& p) { p.transform().setPosition({0, -5.0f, 0}); }},
      {"body teleported", [](Rigidbody& b, platform::BoxCollider&) { b.transform().setPosition({0, 2.0f, 0}); }},
      {"body pushed",
       [](Rigidbody& b, platform::BoxCollider&) { b.addForce({0, 3.0f, 0}, ForceMode::VelocityChange); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::BoxCollider& floor = pad();
    Rigidbody& body = dynamicBox("Box", {0, 0.5f, 0});
    tick(60);
    // Nothing can be said about waking unless the body is asleep first, so the test stops here if
    // it is not.
    ASSERT_TRUE(body.isSleeping());
    const float restingHeight = body.position().y;
    c.disturb(body, floor);
    tick(5);
    EXPECT_FALSE(body.isSleeping());
    // Five steps of free fall drop the body by 9.81 * 0.0004 * 15, about 0.059, just over the
    // limit; fewer steps would not be enough. The absolute value covers the cases that move the
    // body upwards.
    EXPECT_GT(Mathf::abs(body.position().y - restingHeight), 0.05f);
    Object::destroyImmediate(body.sceneObject());
    Object::destroyImmediate(floor.sceneObject());
  }
}

TEST_F(RigidbodyTest, AKinematicBodyMovesOnlyAsContentMovesItAndPushesWhatItMeets) {
  SceneObject& paddle = place("Paddle", {-2.0f, 0, 0});
  addBox(paddle);
  Rigidbody& kinematic = paddle.addComponent<Rigidbody>();
  kinematic.setIsKinematic(true);
  Rigidbody& ball = dynamicBox("Ball", {0, 0, 0});
  ball.setUseGravity(false);
  tick();
  EXPECT_TRUE(near(paddle.transform().position(), {-2.0f, 0, 0})) << "gravity does not move it";
  kinematic.addForce({100.0f, 0, 0}, ForceMode::VelocityChange);
  EXPECT_TRUE(near(kinematic.velocity(), Vector3::zero())) << "nor do forces";

  for (int i = 0; i < 20; ++i) {
    // The paddle is moved through its transform before each step, and the step derives its
    // velocity from the change: 0.1 / 0.02 = 5. Over 20 steps it travels from -2 to 0, meeting the
    // box about halfway.
    paddle.transform().translate({0.1f, 0, 0});  // 5 units per second
    tick();
  }
  EXPECT_TRUE(near(kinematic.velocity(), {5.0f, 0, 0}, 1e-3f)) << "its velocity is how it moved";
  EXPECT_GT(ball.velocity().x, 4.0f) << "it pushed the ball along";
  // Two unit boxes side by side have centres 1 apart; 0.99 allows for slight overlap in the
  // contact.
  EXPECT_GE(ball.position().x - paddle.transform().position().x, 0.99f) << "without passing through";
}

}  // namespace
}  // namespace physics_test
