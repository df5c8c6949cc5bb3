/*
 * Checks the data behind the on-screen display of haptic feedbacks: colour, lifetime and a box
 * that shrinks as the feedback ages. Time is passed in as a plain number, so these cases need no
 * engine. The last test uses one to check the link between the haptic manager and its debugger.
 */
#include "framework/haptics/HapticFeedbackData.h"

#include <gtest/gtest.h>

#include "framework/haptics/HapticDebugger.h"
#include "framework/haptics/HapticManager.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

using Orvel::HapticFeedbackData;
using Orvel::HapticFeedbackType;

TEST(HapticFeedbackDataTest, EachKindHasItsColourAndLifetime) {
  struct Case {
    HapticFeedbackType type;
    platform::Color color;
    float lifeTime;
  };
  const Case cases[] = {
      {HapticFeedbackType::FeedbackLight, platform::Color::green(), 0.25f},
      {HapticFeedbackType::FeedbackMedium, platform::Color::yellow(), 0.35f},
      {HapticFeedbackType::FeedbackHeavy, platform::Color::red(), 0.45f},
      {HapticFeedbackType::FeedbackSuccess, platform::Color::white(), 1.0f},
      {HapticFeedbackType::FeedbackSelection, platform::Color::white(), 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Starts at time 0, so the times passed to isComplete() equal the age.
    const HapticFeedbackData data(c.type, 0.0f);
    EXPECT_EQ(data.color, c.color);
    EXPECT_FLOAT_EQ(data.lifeTime, c.lifeTime);
    // The limit itself still counts as alive: a Heavy feedback is not complete at 0.45 s but is at
    // 0.46 s.
    EXPECT_FALSE(data.isComplete(c.lifeTime));
    EXPECT_TRUE(data.isComplete(c.lifeTime + 0.01f));
  }
}

TEST(HapticFeedbackDataTest, TheBoxShrinksToItsCentreInItsOwnColumn) {
  const HapticFeedbackData data(HapticFeedbackType::FeedbackHeavy, 1.0f);  // lives 0.45 s
  struct Case {
    int index;
    float now;
    platform::Rect rect;
  };
  // Columns are 100 wide. In the third row the age is 0.225 of 0.45 s, so half the size is left:
  // 50 wide, inset by 25 on each side, which puts x at 100 + 25 = 125.
  const Case cases[] = {
      {0, 1.0f, {0, 0, 100, 100}},
      {2, 1.0f, {200, 0, 100, 100}},
      {1, 1.225f, {125, 25, 50, 50}},   // half way
      {0, 5.0f, {50, 50, 0, 0}},        // long gone: clamped, not inverted
      {0, 0.0f, {0, 0, 100, 100}},      // before its start: clamped too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    const platform::Rect rect = data.debugRect(c.index, c.now);
    EXPECT_NEAR(rect.x, c.rect.x, 1e-3f);
    EXPECT_NEAR(rect.y, c.rect.y, 1e-3f);
    EXPECT_NEAR(rect.width, c.rect.width, 1e-3f);
    EXPECT_NEAR(rect.height, c.rect.height, 1e-3f);
  }
}

class HapticDebuggerTest : public EngineFixture {};

TEST_F(HapticDebuggerTest, TheManagerKeepsItsDebuggerButFeedsItNothing) {
  auto& debugger = platform::SceneObject::create("Debugger").addComponent<Orvel::HapticDebugger>();
  auto& manager = platform::SceneObject::create("Haptics").addComponent<Orvel::HapticManager>();
  manager.setDebugger(&debugger);
  step();
  EXPECT_EQ(manager.debugger(), &debugger);
  EXPECT_TRUE(debugger.lastFeedbacks().empty());
  // Destroys the object within the call, so the manager must report null straight away, without a
  // step in between.
  platform::Object::destroyImmediate(debugger.sceneObject());
  EXPECT_EQ(manager.debugger(), nullptr);
}

}  // namespace
