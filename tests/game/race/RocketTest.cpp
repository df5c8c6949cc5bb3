// The player rocket's flight, heat and explosion, flown with a scripted pointer through the frame
// loop. One frame per physics step (0.02 s), so step counts are seconds of flight.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/cameras/MotionSettings.h"
#include "framework/core/Dispatcher.h"
#include "framework/core/EventHandler.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/ConfigSO.h"
#include "game/flow/DataSO.h"
#include "game/flow/Events.h"
#include "game/flow/RocketSO.h"
#include "game/flow/UpgradeSystem.h"
#include "game/race/DefaultRocket.h"
#include "game/race/InputComponent.h"
#include "platform/device/Device.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace rocket_test {

using platform::Color;
using platform::SceneObject;
using platform::Vector3;

constexpr double kStep = 0.02;
// Red starts below 1 and blue above 0, so a shift towards the hot colour shows in both.
const Color kTint(0.2f, 0.4f, 0.8f, 1.0f);

/// Keeps the last "HEAT_UPDATED" and counts "LEVEL_FAILED".
class Listener : public platform::Component {
 public:
  bool hot = false;
  int heatUpdates = 0;
  int failures = 0;

 protected:
  void onEnable() override {
    // Each subscription here has its counterpart in onDisable with the same event and method, so a
    // disabled listener hears nothing and enabling it again does not count twice.
    Orvel::OrvelExtensions::addListener(*this, Events::HEAT_UPDATED, Orvel::EventHandler<bool>::bind(this, &Listener::onHeat));
    Orvel::OrvelExtensions::addListener(*this, Events::LEVEL_FAILED,
                                        Orvel::EventHandler<platform::Object*>::bind(this, &Listener::onFailed));
  }
  void onDisable() override {
    Orvel::OrvelExtensions::removeListener(*this, Events::HEAT_UPDATED, Orvel::EventHandler<bool>::bind(this, &Listener::onHeat));
    Orvel::OrvelExtensions::removeListener(*this, Events::LEVEL_FAILED,
                                           Orvel::EventHandler<platform::Object*>::bind(this, &Listener::onFailed));
  }

 private:
  void onHeat(platform::Object*, Orvel::Event<bool>& e) {
    hot = e.data;
    ++heatUpdates;
  }
  void onFailed(platform::Object*, Orvel::Event<platform::Object*>&) { ++failures; }
};

class RocketTest : public EngineFixture {
 protected:
  RocketTest() {
    // Comes first, so that the dispatcher exists when the listener subscribes on being enabled.
    SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
    listener = &SceneObject::create("Listener").addComponent<Listener>();
    // With the cooler level below, a rocket gets the upper end, 4 s, as its overheat time; 2 s of
    // thrust therefore read as heat 0.5.
    config.holdTimeRange = {1.0f, 4.0f};
    data.speedUpgradeLevel = 1;
    data.coolerUpgradeLevel = 1;
    auto& upgrades = SceneObject::create("Upgrades").addComponent<UpgradeSystem>();
    upgrades.setDataSO(data);
    upgrades.setConfigSO(config);
  }

  /// A rocket as the templates build it, without the board: model, glow, ragdoll.
  DefaultRocket& build(float startDelay = 0.0f) {
    SceneObject& root = SceneObject::create("Rocket");
    // Kept inactive while it is put together, so that the components wake only once the tuning,
    // renderers and ragdoll are all set.
    root.setActive(false);
    root.addComponent<InputComponent>();
    auto& rocket = root.addComponent<DefaultRocket>();
    rocket.setRocketSO(tuning);
    rocket._startDelay = startDelay;
    SceneObject& model = SceneObject::create("Model", root.transform());
    // The offset of 2 is the model's rest position; the flight tests measure the shake from it.
    model.transform().setLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
    auto material = std::make_shared<platform::Material>("Hull");
    material->setColor("_BaseColor", kTint);
    rocket.setRocketRenderer(model.addComponent<platform::MeshRenderer>(platform::Mesh::box(), material));
    rocket.setOriginalRocket(model.transform());
    SceneObject& glow = SceneObject::create("Glow", root.transform());
    rocket.setRocketHeatFX(glow.addComponent<platform::MeshRenderer>(platform::Mesh::box(), std::make_shared<platform::Material>("Glow")));
    platform::ParticleSettings flame;
    // Leaves lighting the flame to the rocket.
    flame.playOnAwake = false;
    rocket.addEngineVFX(SceneObject::create("Flame", root.transform()).addComponent<platform::ParticleSystem>(flame));
    SceneObject& ragdoll = SceneObject::create("Ragdoll", root.transform());
    rocket.setRagdoll(ragdoll.addComponent<ExplodeScript>());
    ragdoll.setActive(false);
    root.setActive(true);
    // Must follow the wiring above and come before the activation, which opens the rocket to
    // touches.
    rocket.initialize();
    rocket.activate();  // the race phase
    return rocket;
  }

  void run(int steps) {
    for (int i = 0; i < steps; ++i) step(kStep);
  }
  void press() { input.press({100.0f, 100.0f}); }
  void release() { input.release(); }

  RocketSO tuning;
  ConfigSO config;
  DataSO data;
  Listener* listener = nullptr;
  platform::ScriptedInput input{engine};
};

TEST_F(RocketTest, HoldingFromColdReachesFullHeatAfterTheOverheatTimeAndExplodesOnce) {
  DefaultRocket& rocket = build();
  press();
  int startedSteps = 0;
  while (!rocket.hasExploded() && startedSteps < 1000) {
    // Counted before the step, so the step in which the start sequence ends is left out and each
    // one counted is a step of thrust.
    if (rocket.isStarted()) ++startedSteps;
    step(kStep);
    // The thrust time stops at its limit, even on the step that explodes the rocket.
    ASSERT_LE(rocket.holdElapsedTime(), rocket.rocketInfo().maxHoldTimeThreshold);
    // The heat effects follow the heat on every step.
    const float heat = rocket.heat();
    // The share of the hot colour, from 0 at heat 0.65 to 1 at full heat. At 0.825 it is 0.5: red
    // is 0.2 + 0.8 * 0.5 = 0.6 and blue 0.8 * 0.5 = 0.4.
    const float t = heat >= DefaultRocket::HOT_HEAT ? (heat - 0.65f) / 0.35f : 0.0f;
    // The explosion deactivates the rocket, which clears the announced heat while heat() stays at
    // 1, so the comparison no longer holds on that step.
    if (!rocket.hasExploded()) {
      ASSERT_EQ(listener->hot, heat >= DefaultRocket::HOT_HEAT) << heat;
      const Color base = rocket.rocketMaterials()[0]->getColor("_BaseColor");
      ASSERT_NEAR(base.r, kTint.r + (1.0f - kTint.r) * t, 1e-4f) << heat;
      ASSERT_NEAR(base.b, kTint.b * (1.0f - t), 1e-4f) << heat;
    }
  }
  // 4 s of thrust from the step the start sequence ended.
  EXPECT_NEAR(startedSteps, 200, 1);
  EXPECT_FLOAT_EQ(rocket.heat(), 1.0f);
  EXPECT_FALSE(rocket.isActive());
  EXPECT_FALSE(rocket.model()->sceneObject().activeSelf()) << "the model is swapped for the ragdoll";
  EXPECT_TRUE(rocket.ragdoll()->sceneObject().activeSelf());
  EXPECT_FALSE(listener->hot) << "deactivating clears the heat";
  const float height = rocket.transform().position().y;
  // 40 steps are 0.8 s after the explosion and the 15 below make it 1.1 s, so the failure must
  // fall between the two checks.
  run(40);
  EXPECT_FLOAT_EQ(rocket.transform().position().y, height) << "the wreck does not fly on";
  EXPECT_EQ(listener->failures, 0) << "not before a second";
  run(15);
  EXPECT_EQ(listener->failures, 1);
  // Activated again (a stray race call), it neither flies nor explodes a second time.
  rocket.activate();
  // Two seconds, longer than the delay before a failure is announced, so a second explosion would
  // have been counted.
  run(100);
  EXPECT_EQ(listener->failures, 1);
  release();
}

TEST_F(RocketTest, ReleasedAtTopSpeedItStopsAfterSpeedOverAccelerationThenFallsAtMostAtTopSpeed) {
  config.holdTimeRange = {1.0f, 1000.0f};  // no overheating in this flight
  DefaultRocket& rocket = build();
  press();
  const float top = rocket.rocketInfo().maxSpeed;
  const float acceleration = rocket.rocketInfo().accelerator;
  ASSERT_FLOAT_EQ(top, 100.0f);
  ASSERT_FLOAT_EQ(acceleration, 11.25f);
  // At 11.25 per second the rocket needs 8.9 s, or about 445 steps, to reach 100; the bound of
  // 1000 only stops a rocket that never gets there.
  for (int i = 0; i < 1000 && rocket.velocity().y < top; ++i) step(kStep);
  ASSERT_FLOAT_EQ(rocket.velocity().y, top);
  EXPECT_FLOAT_EQ(rocket.glowMaterial()->getFloat("_Alpha"), 1.0f) << "full glow at top speed";
  EXPECT_EQ(rocket.model()->localPosition(), Vector3(0.0f, 2.0f, 0.0f)) << "no shake while climbing";

  release();
  step(kStep);  // the release reaches the rocket
  // The step above already slowed the rocket, so it counts as the first.
  int steps = 1;
  while (rocket.velocity().y > 0.0f && steps < 1000) {
    step(kStep);
    ++steps;
  }
  // 100 / 11.25 is 8.89 s, the same time as the climb to top speed; two steps of tolerance cover
  // the rounding to whole steps.
  EXPECT_NEAR(steps * kStep, top / acceleration, 2 * kStep);
  EXPECT_FLOAT_EQ(rocket.glowMaterial()->getFloat("_Alpha"), 0.0f);
  float fastest = 0.0f;
  float widestShake = 0.0f;
  // 16 s of falling, of which about 8.9 s go into reaching the top speed; the rest is spent at it,
  // where the speed must hold and the shake is widest.
  for (int i = 0; i < 800; ++i) {
    step(kStep);
    // Falling speeds are negative, so the fastest is the minimum.
    fastest = std::min(fastest, rocket.velocity().y);
    const Vector3 model = rocket.model()->localPosition();
    widestShake = std::max(widestShake, std::max(std::abs(model.x), std::abs(model.z)));
    // The shake moves the model sideways only.
    ASSERT_FLOAT_EQ(model.y, 2.0f);
  }
  EXPECT_FLOAT_EQ(fastest, -top);
  EXPECT_LE(widestShake, rocket._freeFallShakeStrength);
  EXPECT_GT(widestShake, 0.1f) << "falling at top speed shakes the model";
}

TEST_F(RocketTest, SpeedLinesShowFromThreeQuartersOfTheTopSpeedAndGrowDenserAndLongerToIt) {
  config.holdTimeRange = {1.0f, 1000.0f};
  DefaultRocket& rocket = build();
  platform::ParticleSettings authored;
  authored.playOnAwake = false;
  // The authored rate and stretch are the values for top speed; below it the rocket scales them
  // down.
  authored.rateOverTime = 100.0f;
  authored.renderMode = platform::ParticleRenderMode::StretchedBillboard;
  authored.velocityScale = 0.2f;
  auto& lines = SceneObject::create("SpeedLines", rocket.transform()).addComponent<platform::ParticleSystem>(authored);
  rocket.setWarpSpeedVFX(lines);
  press();
  const float top = rocket.rocketInfo().maxSpeed;
  struct Sample {
    float speed, rate, stretch;
  };
  std::vector<Sample> samples;
  for (int i = 0; i < 1000 && rocket.velocity().y < top; ++i) {
    step(kStep);
    const float speed = rocket.velocity().y;
    // Checked on every step, so the lines must switch on in the very step that crosses the
    // threshold.
    ASSERT_EQ(lines.isEmitting(), speed >= DefaultRocket::FAST_FRACTION * top) << speed;
    if (lines.isEmitting()) samples.push_back({speed, lines.settings.rateOverTime, lines.settings.velocityScale});
  }
  // One more step at top speed, to sample the settled values.
  step(kStep);
  samples.push_back({rocket.velocity().y, lines.settings.rateOverTime, lines.settings.velocityScale});
  ASSERT_GE(samples.size(), 3u);
  // The first sample lies up to one step's gain, 11.25 * 0.02 = 0.225, above the threshold, so the
  // rate is near its least and not exactly on it.
  EXPECT_NEAR(samples.front().rate, 100.0f * DefaultRocket::SPEED_LINES_LEAST, 10.0f) << "few as they start";
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // The small allowance lets neighbours be equal, as the last two samples are when both are
    // taken at top speed.
    EXPECT_GT(samples[i].rate, samples[i - 1].rate - 1e-3f);
    EXPECT_GT(samples[i].stretch, samples[i - 1].stretch - 1e-6f);
  }
  EXPECT_FLOAT_EQ(samples.back().rate, 100.0f) << "all of them at the top speed";
  EXPECT_FLOAT_EQ(samples.back().stretch, 0.2f);
  release();
}

TEST_F(RocketTest, WithReducedMotionTheFallShakesAQuarterAsHard) {
  config.holdTimeRange = {1.0f, 1000.0f};
  platform::Device::of(engine).setPrefersReducedMotion(true);
  DefaultRocket& rocket = build();
  press();
  while (rocket.velocity().y < rocket.rocketInfo().maxSpeed) step(kStep);
  release();
  float widestShake = 0.0f;
  // Slowing to a stop and falling up to top speed take about 445 steps each, so 900 just reach the
  // strongest shake.
  for (int i = 0; i < 900; ++i) {
    step(kStep);
    const Vector3 model = rocket.model()->localPosition();
    widestShake = std::max(widestShake, std::max(std::abs(model.x), std::abs(model.z)));
  }
  // The bound scales with the authored strength, so it still holds when that is tuned.
  EXPECT_LE(widestShake, rocket._freeFallShakeStrength * Orvel::MotionSettings::kReducedShake);
  EXPECT_GT(widestShake, 0.0f) << "softened, not gone";
}

TEST_F(RocketTest, ReleasedItCoolsAtTheModelsRate) {
  DefaultRocket& rocket = build();
  press();
  while (rocket.holdElapsedTime() < 2.0f - 1e-4f) step(kStep);
  EXPECT_NEAR(rocket.heat(), 0.5f, 1e-4f);
  release();
  step(kStep);  // delivered at this step: the first cooling step
  int steps = 1;
  // The thrust time drains at twice the rate it builds: 2 s are gone after 1 s, or 50 steps.
  while (rocket.heat() > 0.0f && steps < 1000) {
    step(kStep);
    ++steps;
  }
  // 2 s of thrust time at 2 s per second.
  EXPECT_NEAR(steps * kStep, 1.0, kStep + 1e-6);
}

TEST_F(RocketTest, BeforeTheStartSequenceEndsATouchHoldsButNothingMoves) {
  DefaultRocket& rocket = build(1.5f);
  press();
  // The delay of 1.5 s is 75 steps: 50 end inside it, and the 30 further down pass it by five.
  run(50);
  EXPECT_TRUE(rocket.isHolding());
  EXPECT_FALSE(rocket.isStarted());
  EXPECT_EQ(rocket.transform().position(), Vector3::zero());
  EXPECT_FLOAT_EQ(rocket.heat(), 0.0f);
  EXPECT_TRUE(rocket.enginesBurning()) << "the flames burn from the touch";
  run(30);
  EXPECT_TRUE(rocket.isStarted());
  EXPECT_GT(rocket.transform().position().y, 0.0f);
  release();
}

TEST_F(RocketTest, TheTimersOfARocketDieWithIt) {
  {
    DefaultRocket& rocket = build(1.5f);
    press();
    run(10);
    platform::Object::destroy(rocket.sceneObject());  // during the start delay
    // Two seconds, well past the moment the destroyed rocket's start delay would have run out.
    run(100);
    release();
  }
  DefaultRocket& rocket = build();
  press();
  // 4.4 s: past the overheat at 4 s but short of the failure due a second later, so the rocket is
  // destroyed with that timer still pending.
  run(220);
  ASSERT_TRUE(rocket.hasExploded());
  platform::Object::destroy(rocket.sceneObject());  // the next level's load
  run(100);
  EXPECT_EQ(listener->failures, 0) << "no \"LEVEL_FAILED\" from a rocket already gone";
  release();
}

}  // namespace rocket_test
