#pragma once
// A running engine on a manual clock with one empty, active scene "Main": the smallest world a
// component test needs. Each test gets a fresh engine, hence a fresh application run.
//
//   TEST_F(EngineFixture, SomethingHappensNextFrame) {
//     auto& object = platform::SceneObject::create("Player");
//     object.addComponent<Mover>();
//     step();
//   }

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

class EngineFixture : public ::testing::Test {
 protected:
  /// Runs one frame of `seconds` on the manual clock.
  void step(double seconds = 1.0 / 60.0) { engine.advance(seconds); }

  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};
  platform::Scene& mainScene = engine.createScene("Main");
};
