/*
 * Plays particle systems through frames of exact length, or steps them directly, and compares
 * particle counts and states with values worked out by hand. Tests begin with settings that emit
 * nothing and switch on what they need, or with busy ones for the seed tests. A system takes its
 * settings when it is created and may start playing at that moment, so settings are complete
 * beforehand. The seed tests run whole engines of their own and compare hashes of the surviving
 * particles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/MathAssertions.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using math_test::near;

/// Long-lived particles from a point, no rate, no bursts: each case adds what it tests.
ParticleSettings quiet() {
  // The 100 s lifetime outlasts the runs of the tests that keep it, so there the particle count is
  // the number born.
  ParticleSettings settings;
  settings.rateOverTime = 0.0f;
  settings.startLifetime = 100.0f;
  settings.startSpeed = 0.0f;
  settings.shape.type = ParticleShapeType::Point;
  return settings;
}

class ParticleSystemTest : public EngineFixture {
 protected:
  // Takes the settings by value, so a test can go on editing its own copy for the next system.
  // With playOnAwake set, the system is already playing when this returns.
  ParticleSystem& makeSystem(ParticleSettings settings, const std::string& name = "Effect") {
    return SceneObject::create(name).addComponent<ParticleSystem>(std::move(settings));
  }
  void frames(int count, double seconds) { engine.runFrames(count, seconds); }
};

// ---- Emission --------------------------------------------------------------------------------

TEST_F(ParticleSystemTest, EmitsRateTimesTimeWhateverTheFrameLength) {
  struct Case {
    float rate;
    double frame;
    int frames;
    int expected;
  };
  // Expected is rate times frame length times frames, rounded down: 7.5 * 0.1 * 20 = 15, and 1000
  // * 0.25 = 250 out of a single frame. Fractions must carry over between frames, since 10 per
  // second at 60 frames per second is only a sixth of a particle each.
  const Case cases[] = {
      {10.0f, 1.0 / 60.0, 60, 10}, {30.0f, 1.0 / 30.0, 60, 60}, {7.5f, 0.1, 20, 15},
      {0.5f, 1.0 / 60.0, 180, 1},  // 1.5 due: the half waits for the next
      {1000.0f, 0.25, 1, 250},
  };
  for (const Case& c : cases) {
    ParticleSettings settings = quiet();
    settings.rateOverTime = c.rate;
    ParticleSystem& system = makeSystem(settings);
    frames(c.frames, c.frame);
    EXPECT_EQ(system.particleCount(), c.expected) << c.rate << " per second, frames of " << c.frame;
    // Removed at once so that it does not run on through the frames of the next case.
    Object::destroyImmediate(system.sceneObject());
  }
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeInEveryCycle) {
  // Cycles of 1.05 s keep every burst away from the ends of the 0.1 s frames.
  ParticleSettings settings = quiet();
  settings.duration = 1.05f;
  settings.bursts = {{0.0f, 5}, {0.42f, 3}};
  ParticleSystem& system = makeSystem(settings);
  frames(1, 0.1);
  EXPECT_EQ(system.particleCount(), 5) << "the burst at 0 fires in the first frame";
  frames(3, 0.1);
  EXPECT_EQ(system.particleCount(), 5);
  // The fifth frame spans 0.4 to 0.5 s and so holds the burst at 0.42.
  frames(1, 0.1);
  EXPECT_EQ(system.particleCount(), 8);
  frames(5, 0.1);
  EXPECT_EQ(system.particleCount(), 8);
  // Ten frames end at 1.0 s; the eleventh crosses 1.05, where the second cycle begins with its
  // five.
  frames(1, 0.1);
  EXPECT_EQ(system.particleCount(), 13) << "the next cycle starts with its burst";
  // In the second cycle the later burst is due at 1.05 + 0.42 = 1.47 s, inside the fifteenth
  // frame.
  frames(4, 0.1);
  EXPECT_EQ(system.particleCount(), 16);
}

TEST_F(ParticleSystemTest, OneLongStepFiresTheBurstsOfEveryCycleItSpans) {
  ParticleSettings settings = quiet();
  settings.duration = 1.0f;
  settings.playOnAwake = false;
  settings.bursts = {{0.0f, 5}, {0.45f, 3}};
  ParticleSystem& system = makeSystem(settings);
  system.play();
  system.simulate(2.5f);
  // Cycles start at 0, 1 and 2 s, which gives three bursts of 5, and the later burst falls at
  // 0.45, 1.45 and 2.45 s, which gives three of 3: 24 in all.
  EXPECT_EQ(system.particleCount(), 3 * 5 + 3 * 3);
}

TEST_F(ParticleSystemTest, WithoutLoopingEmissionEndsAfterTheDurationAndParticlesPlayOut) {
  ParticleSettings settings = quiet();
  settings.looping = false;
  settings.duration = 0.5f;
  settings.rateOverTime = 10.0f;
  settings.startLifetime = 0.35f;
  settings.bursts = {{0.0f, 2}};
  ParticleSystem& system = makeSystem(settings);
  frames(5, 0.1);
  // The rate yields one particle at each tenth from 0.1 to 0.5 s. By 0.5 s the two burst particles
  // and the one from 0.1 s are older than 0.35 s, which leaves four.
  EXPECT_EQ(system.particleCount(), 2 + 5 - 3) << "five by rate, the three oldest gone";
  EXPECT_FALSE(system.isEmitting());
  EXPECT_TRUE(system.isPlaying()) << "particles still alive";
  frames(3, 0.1);
  // At 0.8 s only the particle born at 0.5 s, now 0.3 s old, is still alive; the next frame takes
  // it past its lifetime and stops the system.
  EXPECT_EQ(system.particleCount(), 1);
  EXPECT_TRUE(system.isPlaying());
  frames(1, 0.1);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_TRUE(system.isStopped());
  system.play();
  frames(1, 0.1);
  // Two from the burst and one by rate: the earlier run leaves nothing behind.
  EXPECT_EQ(system.particleCount(), 3) << "playing again starts a new cycle, burst included";
}

TEST_F(ParticleSystemTest, ParticleLimitCapsEmission) {
  ParticleSettings settings = quiet();
  settings.rateOverTime = 1000.0f;
  settings.maxParticles = 5;
  ParticleSystem& system = makeSystem(settings);
  frames(10, 0.1);
  // A thousand would be due in this second, and the long lifetime means that no particle dies to
  // make room.
  EXPECT_EQ(system.particleCount(), 5);
}

TEST_F(ParticleSystemTest, TimeScaleAndSimulationSpeedApply) {
  ParticleSettings settings = quiet();
  settings.rateOverTime = 10.0f;
  ParticleSystem& scaled = makeSystem(settings, "Scaled");
  settings.useUnscaledTime = true;
  ParticleSystem& unscaled = makeSystem(settings, "Unscaled");
  // The settings object is reused, so this has to be reset or the fast system would ignore the
  // time scale too.
  settings.useUnscaledTime = false;
  settings.simulationSpeed = 2.0f;
  ParticleSystem& fast = makeSystem(settings, "Fast");
  Time::setTimeScale(0.5f);
  frames(10, 0.1);
  // One second of frames at half scale is 0.5 s of effect, so 10 per second gives 5. The unscaled
  // system sees the full second, and double speed makes up for the halving: 0.5 * 2 * 10 = 10.
  EXPECT_EQ(scaled.particleCount(), 5);
  EXPECT_EQ(unscaled.particleCount(), 10);
  EXPECT_EQ(fast.particleCount(), 10);
}

// ---- Playback --------------------------------------------------------------------------------

TEST_F(ParticleSystemTest, StopLetsTheLivingParticlesDieOut) {
  ParticleSettings settings = quiet();
  settings.rateOverTime = 20.0f;
  settings.startLifetime = 1.0f;
  ParticleSystem& system = makeSystem(settings);
  frames(5, 0.1);
  ASSERT_EQ(system.particleCount(), 10);
  system.stop();
  EXPECT_FALSE(system.isEmitting());
  EXPECT_TRUE(system.isPlaying());
  frames(3, 0.1);
  // At 0.8 s even the first particle, born at about 0.05 s, is younger than its lifetime of 1 s.
  EXPECT_EQ(system.particleCount(), 10) << "none born, none old enough to die";
  int previous = system.particleCount();
  // These frames run to 2.0 s, while the last particle, born at 0.5 s, is due to die at 1.5 s.
  for (int i = 0; i < 12; ++i) {
    frames(1, 0.1);
    EXPECT_LE(system.particleCount(), previous);
    previous = system.particleCount();
  }
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, StopAndClearEmptiesAtOnceWhileClearKeepsEmitting) {
  ParticleSettings settings = quiet();
  settings.rateOverTime = 20.0f;
  ParticleSystem& cleared = makeSystem(settings, "Cleared");
  ParticleSystem& stopped = makeSystem(settings, "Stopped");
  frames(5, 0.1);
  cleared.clear();
  stopped.stop(ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(cleared.particleCount(), 0);
  EXPECT_EQ(stopped.particleCount(), 0);
  EXPECT_TRUE(cleared.isEmitting());
  EXPECT_FALSE(stopped.isPlaying());
  frames(5, 0.1);
  // Half a second at 20 per second refills the cleared system to 10; the stopped one stays empty.
  EXPECT_EQ(cleared.particleCount(), 10);
  EXPECT_EQ(stopped.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeFollowsTheComponentsEnabling) {
  ParticleSettings settings = quiet();
  settings.rateOverTime = 10.0f;
  ParticleSystem& automatic = makeSystem(settings, "Automatic");
  settings.playOnAwake = false;
  ParticleSystem& manual = makeSystem(settings, "Manual");
  EXPECT_TRUE(automatic.isPlaying());
  EXPECT_FALSE(manual.isPlaying());
  frames(10, 0.1);
  EXPECT_EQ(manual.particleCount(), 0);

  // Stopped and emptied first, so that emitting after reactivation can only come from playOnAwake,
  // and so that the final count of 0 shows that no time passed while inactive.
  automatic.stop(ParticleStopBehavior::StopEmittingAndClear);
  automatic.sceneObject().setActive(false);
  frames(2, 0.1);
  automatic.sceneObject().setActive(true);
  EXPECT_TRUE(automatic.isEmitting()) << "enabled again, it plays again";
  automatic.sceneObject().setActive(false);
  frames(10, 0.1);
  EXPECT_EQ(automatic.particleCount(), 0) << "an inactive system does not advance";
}

TEST_F(ParticleSystemTest, EmitOnAStoppedSystemPlaysThoseParticlesOut) {
  ParticleSettings settings = quiet();
  settings.playOnAwake = false;
  settings.startLifetime = 0.5f;
  settings.rateOverTime = 50.0f;
  ParticleSystem& system = makeSystem(settings);
  system.emit(4);
  EXPECT_EQ(system.particleCount(), 4);
  EXPECT_TRUE(system.isPlaying());
  EXPECT_FALSE(system.isEmitting());
  frames(3, 0.1);
  // Emission at 50 per second would have added 15 in these 0.3 s. Playing here means only that
  // particles are alive, which ends once they pass 0.5 s.
  EXPECT_EQ(system.particleCount(), 4) << "no emission by rate";
  frames(3, 0.1);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, NonsenseSettingsDoNotPlayAndSayWhy) {
  struct Case {
    std::function<void(ParticleSettings&)> spoil;
    const char* reason;
  };
  const Case cases[] = {
      {[](ParticleSettings& s) { s.duration = 0.0f; }, "the duration must be positive"},
      {[](ParticleSettings& s) {
         s.startLifetime = {0.0f, 2.0f};
       },
       "the start lifetime must be positive"},
      {[](ParticleSettings& s) { s.rateOverTime = -1.0f; }, "the emission rate must be 0 or more"},
      {[](ParticleSettings& s) { s.maxParticles = -1; }, "the particle limit must be 0 or more"},
      {[](ParticleSettings& s) {
         // The duration keeps its default here, so the case relies on that default being shorter
         // than 6 s.
         s.bursts = {{6.0f, 1}};
       },
       "a burst's time must lie within the duration"},
      {[](ParticleSettings& s) {
         s.bursts = {{1.0f, -3}};
       },
       "a burst's count must be 0 or more"},
      {[](ParticleSettings& s) { s.shape.angle = 90.0f; }, "the cone's angle"},
      {[](ParticleSettings& s) { s.simulationSpeed = std::nanf(""); }, "the simulation speed"},
  };
  for (const Case& c : cases) {
    ParticleSettings settings;
    c.spoil(settings);
    // Opened before the system is made, because playOnAwake tries to play, and logs the refusal,
    // during creation.
    LogCapture log;
    ParticleSystem& system = makeSystem(settings, "Smoke");
    EXPECT_FALSE(system.isPlaying()) << c.reason;
    ASSERT_EQ(log.count(LogLevel::Error), 1u) << c.reason;
    const std::string expected =
        std::string("[ParticleSystem::play] 'Smoke' does not play: ") + c.reason;
    // A reverse search limited to position 0 tests whether the text starts with the expected
    // words. Some reasons give only the opening of the message, so equality would fail.
    EXPECT_EQ(log.last().text.rfind(expected, 0), 0u) << log.last().text;
    Object::destroyImmediate(system.sceneObject());
  }
  LogCapture log;
  makeSystem(quiet()).emit(-2);
  EXPECT_TRUE(log.contains("cannot emit -2 particles"));
}

// ---- Particles -------------------------------------------------------------------------------

TEST_F(ParticleSystemTest, ShapesPlaceAndAimTheirParticles) {
  ParticleSettings settings = quiet();
  settings.playOnAwake = false;
  settings.startSpeed = 3.0f;

  // The shape's numbers are its radius and its angle in degrees. Particles are inspected straight
  // after emit, with no time simulated, so positions and velocities are those at birth.
  settings.shape = {ParticleShapeType::Point, 1.0f, 0.0f};
  ParticleSystem& point = makeSystem(settings, "Point");
  point.emit(50);
  for (const Particle& p : point.particles()) {
    EXPECT_EQ(p.position, Vector3::zero());
    EXPECT_TRUE(near(p.velocity, {0.0f, 0.0f, 3.0f}));
  }

  settings.shape = {ParticleShapeType::Sphere, 2.0f, 0.0f};
  ParticleSystem& sphere = makeSystem(settings, "Sphere");
  sphere.emit(200);
  float farthest = 0.0f;
  for (const Particle& p : sphere.particles()) {
    EXPECT_LE(p.position.magnitude(), 2.0f + 1e-5f);
    EXPECT_NEAR(p.velocity.magnitude(), 3.0f, 1e-4f);
    // Close to the centre the direction of the position is too uncertain to compare.
    if (p.position.magnitude() > 1e-3f) {
      EXPECT_TRUE(near(p.velocity.normalized(), p.position.normalized(), 1e-4f)) << "outwards";
    }
    farthest = std::max(farthest, p.position.magnitude());
  }
  // The upper bound alone would also pass if the particles huddled near the centre.
  EXPECT_GT(farthest, 1.5f) << "the whole ball is used";

  settings.shape = {ParticleShapeType::Cone, 1.0f, 30.0f};
  ParticleSystem& cone = makeSystem(settings, "Cone");
  cone.emit(200);
  for (const Particle& p : cone.particles()) {
    EXPECT_EQ(p.position.z, 0.0f);
    const float fromAxis = p.position.magnitude();
    EXPECT_LE(fromAxis, 1.0f + 1e-5f);
    // The spread grows from the axis to the full angle at the rim.
    const float expected = std::atan(fromAxis * std::tan(30.0f * Mathf::Deg2Rad)) * Mathf::Rad2Deg;
    EXPECT_NEAR(Vector3::angle(p.velocity, Vector3::forward()), expected, 0.01f);
  }
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirKeysOverLifetime) {
  ParticleSettings settings = quiet();
  settings.playOnAwake = false;
  settings.startLifetime = 2.0f;
  settings.startSize = 4.0f;
  settings.startColor = Color(1.0f, 1.0f, 1.0f, 0.8f);
  settings.sizeOverLifetime = {{0.0f, 1.0f}, {1.0f, 0.5f}};
  settings.colorOverLifetime = {{0.0f, Color::white()},
                                {0.5f, Color(1.0f, 0.0f, 0.0f, 0.5f)},
                                {1.0f, Color(1.0f, 0.0f, 0.0f, 0.0f)}};
  ParticleSystem& system = makeSystem(settings);
  system.emit(1);
  EXPECT_EQ(system.particles()[0].size, 4.0f);
  EXPECT_EQ(system.particles()[0].color, Color(1.0f, 1.0f, 1.0f, 0.8f));
  system.simulate(0.5f);
  // 0.5 s of a 2 s life is a quarter, where the size factor has gone from 1 towards 0.5 by a
  // quarter: 1 - 0.25 * 0.5 = 0.875, so the size is 3.5.
  EXPECT_NEAR(system.particles()[0].size, 4.0f * 0.875f, 1e-5f);
  const Color quarter = system.particles()[0].color;
  // A quarter of the life lies midway between the first two colour keys, so green is 0.5 and the
  // alpha factor 0.75. The factor multiplies the start colour's alpha of 0.8 and gives 0.6.
  EXPECT_NEAR(quarter.g, 0.5f, 1e-5f);
  EXPECT_NEAR(quarter.a, 0.8f * 0.75f, 1e-5f);
  system.simulate(1.0f);
  // At 1.5 s, three quarters of the life, the size factor is 0.625. The alpha is midway between
  // the last two keys, 0.25, times 0.8.
  EXPECT_NEAR(system.particles()[0].size, 4.0f * 0.625f, 1e-5f);
  EXPECT_NEAR(system.particles()[0].color.a, 0.8f * 0.25f, 1e-5f);
}

TEST_F(ParticleSystemTest, GravityPullsDownInTheWorldWhateverTheEmittersTurn) {
  ParticleSettings settings = quiet();
  settings.playOnAwake = false;
  settings.gravityModifier = 2.0f;
  ParticleSystem& system = makeSystem(settings);
  system.transform().setEulerAngles({90.0f, 0.0f, 30.0f});
  system.emit(1);
  for (int i = 0; i < 5; ++i) system.simulate(0.1f);
  const Particle& particle = system.particles()[0];
  const Vector3 fall = system.worldPosition(particle) - system.transform().position();
  // The exact distance depends on how each step integrates: five steps of 0.1 s at 19.62 give
  // between about 1.96 and 2.94. Only a clear fall is required, while the speed below is checked
  // closely.
  EXPECT_LT(fall.y, -1.0f);
  EXPECT_NEAR(fall.x, 0.0f, 1e-4f);
  EXPECT_NEAR(fall.z, 0.0f, 1e-4f);
  // A particle's velocity is held in the emitter's turned frame, so it is rotated to world space
  // first. There, 0.5 s at twice 9.81 gives a speed of 9.81 straight down.
  EXPECT_TRUE(near(system.transform().transformDirection(particle.velocity),
                   {0.0f, -9.81f * 2.0f * 0.5f, 0.0f}, 1e-3f));
}

TEST_F(ParticleSystemTest, ScaleEnlargesTheWholeEffect) {
  ParticleSettings settings = quiet();
  // With one fixed seed both systems draw the same random values, so particle i of one corresponds
  // to particle i of the other and only the transforms differ.
  settings.randomSeed = 77;
  settings.useAutoRandomSeed = false;
  settings.rateOverTime = 30.0f;
  settings.startLifetime = {0.5f, 2.0f};
  settings.startSpeed = {1.0f, 4.0f};
  settings.startSize = {0.2f, 0.6f};
  settings.gravityModifier = 0.5f;
  settings.shape = {ParticleShapeType::Sphere, 1.0f, 0.0f};
  ParticleSystem& plain = makeSystem(settings, "Plain");
  ParticleSystem& grown = makeSystem(settings, "Grown");
  grown.transform().setPosition({10.0f, 0.0f, 0.0f});
  grown.transform().setLocalScale({2.0f, 2.0f, 2.0f});
  frames(30, 1.0 / 60.0);
  ASSERT_EQ(plain.particleCount(), grown.particleCount());
  // About 15 are born in half a second, and none has outlived the shortest lifetime of 0.5 s.
  ASSERT_GT(plain.particleCount(), 10);
  for (int i = 0; i < plain.particleCount(); ++i) {
    const Particle& a = plain.particles()[static_cast<std::size_t>(i)];
    const Particle& b = grown.particles()[static_cast<std::size_t>(i)];
    // The grown emitter's offset is taken away first, so that just the factor of 2 remains;
    // gravity's share of the path has to scale as well.
    EXPECT_TRUE(near(grown.worldPosition(b) - Vector3(10.0f, 0.0f, 0.0f),
                     plain.worldPosition(a) * 2.0f, 1e-4f));
    EXPECT_NEAR(grown.worldSize(b), plain.worldSize(a) * 2.0f, 1e-5f);
  }
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereBorn) {
  ParticleSettings settings = quiet();
  settings.playOnAwake = false;
  settings.startSpeed = 2.0f;
  settings.startSize = 0.5f;
  ParticleSystem& local = makeSystem(settings, "Local");
  settings.simulationSpace = ParticleSpace::World;
  ParticleSystem& world = makeSystem(settings, "World");
  for (ParticleSystem* system : {&local, &world}) {
    system->transform().setLocalScale({3.0f, 3.0f, 3.0f});
    system->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    system->emit(1);
  }
  // The particle leaves along z at 2; the quarter turn about y points that to x, and the scale of
  // 3 makes it 6.
  EXPECT_TRUE(near(world.particles()[0].velocity, {6.0f, 0.0f, 0.0f}, 1e-4f))
      << "turned and scaled at birth";
  EXPECT_NEAR(world.worldSize(world.particles()[0]), 1.5f, 1e-5f);
  // The emitters change only after the particles are born, which is what separates the two spaces.
  for (ParticleSystem* system : {&local, &world}) {
    system->transform().setPosition({0.0f, 5.0f, 0.0f});
    system->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    system->simulate(0.5f);
  }
  // The world particle keeps its velocity of 6 and its origin: 6 * 0.5 = 3 along x. The local one
  // covers 2 * 0.5 = 1, is turned to x at the new scale of 1, and follows the emitter up to y = 5.
  EXPECT_TRUE(near(world.worldPosition(world.particles()[0]), {3.0f, 0.0f, 0.0f}, 1e-4f));
  EXPECT_TRUE(near(local.worldPosition(local.particles()[0]), {1.0f, 5.0f, 0.0f}, 1e-4f))
      << "a local particle moves, turns and scales with its emitter";
  EXPECT_NEAR(local.worldSize(local.particles()[0]), 0.5f, 1e-5f);
}

// ---- Determinism -----------------------------------------------------------------------------

ParticleSettings busy() {
  // Random ranges for lifetime, speed, size and position let the seed show in many of the hashed
  // fields. The 2 s cycle means that a 3 s run also covers a restart and its bursts.
  ParticleSettings settings;
  settings.rateOverTime = 40.0f;
  settings.bursts = {{0.0f, 12}, {1.0f, 6}};
  settings.duration = 2.0f;
  settings.startLifetime = {0.4f, 1.6f};
  settings.startSpeed = {0.5f, 3.0f};
  settings.startSize = {0.1f, 0.4f};
  settings.gravityModifier = 0.3f;
  settings.shape = {ParticleShapeType::Sphere, 0.5f, 0.0f};
  settings.sizeOverLifetime = {{0.0f, 0.2f}, {1.0f, 1.0f}};
  settings.colorOverLifetime = {{0.0f, Color::white()}, {1.0f, Color::clear()}};
  return settings;
}

/// FNV-1a over the particles' state after 3 s of 60 frames per second, each float on a 1e-4 grid.
std::uint64_t hashOfRun(std::uint64_t engineSeed, ParticleSettings settings, bool replay = false) {
  // Each run has an engine of its own on a manual clock, so neither real time nor an earlier run
  // can influence the result.
  EngineOptions options;
  options.randomSeed = engineSeed;
  Engine engine(options, std::make_unique<ManualClock>());
  engine.createScene("Main");
  ParticleSystem& system = SceneObject::create("Fountain").addComponent<ParticleSystem>(settings);
  engine.runFrames(180, 1.0 / 60.0);
  // The system is emptied before it plays again, and the second run has the same length, so its
  // hash can be compared with that of a single run.
  if (replay) {
    system.stop(ParticleStopBehavior::StopEmittingAndClear);
    system.play();
    engine.runFrames(180, 1.0 / 60.0);
  }
  std::uint64_t hash = 0xcbf29ce484222325u;
  const auto mix = [&](float value) {
    // On the grid 0.5 becomes 5000, and tiny float differences mostly vanish. Negative values wrap
    // modulo 2^64, which is well defined. Whole 64-bit values are mixed in, not single bytes.
    hash ^= static_cast<std::uint64_t>(std::llround(static_cast<double>(value) * 1e4));
    hash *= 0x100000001b3u;
  };
  for (const Particle& p : system.particles()) {
    // The order of these fields is part of the hash, so moving, adding or dropping one changes the
    // pinned value.
    for (float value : {p.position.x, p.position.y, p.position.z, p.velocity.x, p.velocity.y,
                        p.velocity.z, p.age, p.lifetime, p.size, p.color.a}) {
      mix(value);
    }
  }
  mix(static_cast<float>(system.particleCount()));
  return hash;
}

TEST(ParticleDeterminismTest, TheEngineSeedDecidesTheEffect) {
  // This value is also pinned below, so changing the busy settings, the frame count or the order
  // of random draws breaks the test even if the effect still looks right.
  const std::uint64_t first = hashOfRun(1234, busy());
  EXPECT_EQ(hashOfRun(1234, busy()), first);
  EXPECT_NE(hashOfRun(4321, busy()), first);
  // Pinned: the same on every build and standard library.
  EXPECT_EQ(first, 13767680089205386401u);
}

TEST(ParticleDeterminismTest, AFixedSeedIgnoresTheEngineAndRestartsWithEveryPlay) {
  ParticleSettings settings = busy();
  settings.useAutoRandomSeed = false;
  settings.randomSeed = 99;
  const std::uint64_t fixed = hashOfRun(1, settings);
  EXPECT_EQ(hashOfRun(2, settings), fixed);
  // The replay happens 3 s later on the engine's clock, yet must hash the same, so every play has
  // to reset the fixed seed.
  EXPECT_EQ(hashOfRun(1, settings, true), fixed) << "a play from stopped repeats the effect";
  // With an automatic seed the second play must not repeat the first, though the engine's seed is
  // the same in both runs.
  EXPECT_NE(hashOfRun(1, busy(), true), hashOfRun(1, busy())) << "an automatic seed runs on";
}

}  // namespace
}  // namespace platform
