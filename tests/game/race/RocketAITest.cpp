// An AI rocket alone on a small level: it waits for "RACE_STARTED", climbs in bursts with rests,
// and once at the target height it stays stopped: no rest it scheduled relights it, and nothing
// of it fires after it is destroyed.

#include <gtest/gtest.h>

#include "framework/core/Dispatcher.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/ConfigSO.h"
#include "game/flow/DataSO.h"
#include "game/flow/Events.h"
#include "game/flow/InputAISO.h"
#include "game/flow/Level.h"
#include "game/flow/LevelSO.h"
#include "game/flow/RocketSO.h"
#include "game/flow/UpgradeSystem.h"
#include "game/race/InputComponentAI.h"
#include "game/race/RocketAI.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Find.h"
#include "support/EngineFixture.h"

namespace rocket_ai_test {

using platform::SceneObject;

// Builds a level with one rocket under it and leaves the race unstarted, so a test decides when
// RACE_STARTED goes out. The upgrade data stays reachable as a member, and a test may change it
// after the rocket is set up.
class RocketAITest : public EngineFixture {
 protected:
  RocketAITest() {
    SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
    auto& upgrades = SceneObject::create("Upgrades").addComponent<UpgradeSystem>();
    data.speedUpgradeLevel = 1;
    data.coolerUpgradeLevel = 1;
    upgrades.setDataSO(data);
    upgrades.setConfigSO(config);
    // The two delay ranges have equal ends, which leaves no spread: the start delay is 0.5 s on
    // each run, and the step counts below can be compared with it. The hold threshold keeps a real
    // range, 0.5 to 0.6 s.
    tuning.holdElapsedTimeThreshold = {0.5f, 0.6f};
    tuning.holdInDelay = {1.0f, 1.0f};
    tuning.randomStartDelay = {0.5f, 0.5f};
    levelData.targetDistance = 400.0f;

    SceneObject& root = SceneObject::create("Level");
    // The tree is inactive while it is put together, so the rocket wakes with its model, input
    // tuning and flame already set.
    root.setActive(false);
    level = &root.addComponent<Level>();
    SceneObject& rocket = SceneObject::create("AI", root.transform());
    rocket.addComponent<InputComponentAI>();
    ai = &rocket.addComponent<RocketAI>();
    ai->setRocketSO(model);
    ai->setInputAISO(tuning);
    platform::ParticleSettings flame;
    flame.playOnAwake = false;
    ai->addEngineVFX(SceneObject::create("Flame", rocket.transform()).addComponent<platform::ParticleSystem>(flame));
    root.setActive(true);
    level->initialize(levelData);  // initializes its AI rockets
  }

  // Rounds to the nearest step count: 0.4 s gives 20.5, cut to 20. Without the added half, a
  // quotient a hair under a whole number would lose a step.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) step(0.02);
  }
  void startRace() {
    Orvel::OrvelExtensions::dispatchEvent(*level, Orvel::Event<platform::Object*>(Events::RACE_STARTED, nullptr), false);
  }

  ConfigSO config;
  DataSO data;
  RocketSO model;
  InputAISO tuning;
  LevelSO levelData;
  Level* level = nullptr;
  RocketAI* ai = nullptr;
};

TEST_F(RocketAITest, WaitsForTheRaceThenClimbsInBurstsAndStaysStoppedAtTheTarget) {
  // Four times the start delay, so a rocket that began its delay without the event would have left
  // the pad by now.
  run(2.0);
  EXPECT_FLOAT_EQ(ai->transform().position().y, 0.0f) << "on its pad until the race starts";
  EXPECT_FALSE(ai->enginesBurning()) << "cold on its pad";
  EXPECT_FALSE(ai->isHolding());
  startRace();
  // 20 steps, still inside the 0.5 s start delay.
  run(0.4);
  EXPECT_TRUE(ai->enginesBurning()) << "flames during the start delay";
  EXPECT_FLOAT_EQ(ai->transform().position().y, 0.0f);
  bool rested = false;
  // Bounded at 500 steps, 10 s, so a rocket that does not rest fails the assertion below instead
  // of hanging the test.
  for (int i = 0; i < 500 && !ai->isResting(); ++i) step(0.02);
  rested = ai->isResting();
  ASSERT_TRUE(rested);
  EXPECT_FALSE(ai->enginesBurning());
  EXPECT_GT(ai->transform().position().y, 0.0f);
  EXPECT_FLOAT_EQ(ai->rocketInfo().maxSpeed, model.maxSpeed) << "no pipe bonus";

  // It reaches the target during a rest: the rest's end must not light it again.
  ai->transform().setPosition(platform::Vector3(0.0f, levelData.targetDistance, 0.0f));
  run(3.0);
  EXPECT_TRUE(ai->hasFinishedLevel());
  EXPECT_FALSE(ai->isActive());
  EXPECT_FALSE(ai->isHolding());
  EXPECT_FALSE(ai->enginesBurning());
  EXPECT_EQ(ai->pendingTimers(), 0);
}

TEST_F(RocketAITest, ItsAccelerationFollowsThePlayersSpeedUpgrades) {
  // The level was initialized with speed level 1, which would give 10 * 9 * 0.125 = 11.25. Level 3
  // gives 13.75, so the expected value shows that the change made after initialization counts.
  data.speedUpgradeLevel = 3;
  startRace();
  EXPECT_FLOAT_EQ(ai->rocketInfo().accelerator, 10.0f * (3.0f + 8.0f) * 0.125f);
  EXPECT_FLOAT_EQ(ai->rocketInfo().maxHoldTimeThreshold, tuning.holdElapsedTimeThreshold.y);
}

TEST_F(RocketAITest, ItsTimersDieWithIt) {
  startRace();
  run(0.1);
  platform::Object::destroy(ai->sceneObject());  // the next level's load, during the start delay
  // Runs well past the 0.5 s at which the pending start would have come due.
  run(3.0);
  EXPECT_EQ(platform::findObjectOfType<RocketAI>(), nullptr);
}

}  // namespace rocket_ai_test
