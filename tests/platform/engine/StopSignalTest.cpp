/*
 * Raises real signals in the test process and checks that StopSignal turns them into an orderly
 * end of the engine. The handler records the signal, and the module quits the engine in the next
 * frame. The record is static and outlives an engine, so it needs a reset() between rounds.
 */
#include "platform/engine/StopSignal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "platform/engine/Engine.h"

namespace {

using platform::Engine;
using platform::StopSignal;

/// The test program's own handlers come back after each case.
class StopSignalTest : public ::testing::Test {
 protected:
  using Handler = void (*)(int);
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

  // Starting from SIG_DFL matters: install() leaves an ignored signal ignored, so an inherited
  // SIG_IGN would make the cases fail.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) previous_[i] = std::signal(kSignals[i], SIG_DFL);
    StopSignal::reset();
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) std::signal(kSignals[i], previous_[i]);
    StopSignal::reset();
  }

 private:
  Handler previous_[3] = {};
};

TEST_F(StopSignalTest, ASignalQuitsTheEngineAtTheEndOfTheNextFrame) {
  StopSignal::install();
  for (const int signal : kSignals) {
    // The first signal sticks, so without this the second round would still report SIGINT.
    StopSignal::reset();
    Engine engine(platform::EngineOptions{}, std::make_unique<platform::ManualClock>());
    engine.addModule(std::make_unique<StopSignal>());
    engine.advance(1.0 / 60.0);
    ASSERT_FALSE(engine.isQuitting());
    std::raise(signal);
    EXPECT_EQ(StopSignal::received(), signal) << StopSignal::name(signal);
    EXPECT_FALSE(engine.isQuitting()) << "the handler only takes note";
    engine.advance(1.0 / 60.0);
    EXPECT_TRUE(engine.isQuitting()) << StopSignal::name(signal);
  }
}

TEST_F(StopSignalTest, TheFirstSignalIsTheOneReported) {
  StopSignal::install();
  std::raise(SIGHUP);
  std::raise(SIGTERM);
  EXPECT_EQ(StopSignal::received(), SIGHUP);
}

TEST_F(StopSignalTest, ASignalIgnoredAtStartStaysIgnored) {
  std::signal(SIGHUP, SIG_IGN);  // as nohup starts a program
  StopSignal::install();
  std::raise(SIGHUP);
  EXPECT_EQ(StopSignal::received(), 0);
  // std::signal returns the handler it replaces, which shows what install() left in place.
  EXPECT_EQ(std::signal(SIGHUP, SIG_DFL), SIG_IGN);
}

}  // namespace
