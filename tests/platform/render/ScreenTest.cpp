/*
 * Checks the simulated screen's size, density and safe area, both with and without a running
 * engine. Reads work in either case and fall back to a 1080 x 1920 portrait phone, while setting a
 * size needs an engine and installs a ScreenState module in it. The safe area depends on the size:
 * a new size resets it to the whole screen, so tests set the size first and the area or insets
 * after. Refused values log one error each and leave the earlier state in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/time/Clock.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

TEST(ScreenDefaultsTest, WithoutAnEngineTheScreenIsThePortraitPhone) {
  // An engine left alive by another test in this process would answer the reads below in place of
  // the defaults, so the test stops here if there is one.
  ASSERT_EQ(Engine::currentOrNull(), nullptr);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_FLOAT_EQ(Screen::aspect(), 9.0f / 16.0f);
  EXPECT_EQ(Screen::safeArea(), Rect(0.0f, 0.0f, 1080.0f, 1920.0f));
  EXPECT_THROW(Screen::setSize(100, 100), std::logic_error) << "setting needs a running engine";
}

using ScreenTest = EngineFixture;

TEST_F(ScreenTest, AnEngineStartsWithThePortraitPhoneAndNoModule) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_EQ(Screen::dpi(), 480.0f);
  EXPECT_EQ(engine.module<ScreenState>(), nullptr) << "reading installs nothing";
}

TEST_F(ScreenTest, SetSizeInstallsTheModuleAndMakesTheWholeScreenSafe) {
  // Set before the resize so that the resize has something to discard; the offset of 100 must not
  // survive it.
  Screen::setSafeArea({0.0f, 100.0f, 1080.0f, 1700.0f});
  Screen::setSize(2436, 1125);
  ASSERT_NE(engine.module<ScreenState>(), nullptr);
  EXPECT_EQ(Screen::width(), 2436);
  EXPECT_EQ(Screen::height(), 1125);
  EXPECT_FLOAT_EQ(Screen::aspect(), 2436.0f / 1125.0f);
  EXPECT_EQ(Screen::safeArea(), Rect(0.0f, 0.0f, 2436.0f, 1125.0f));
  Screen::setSize(800, 600);
  EXPECT_EQ(engine.module<ScreenState>(), &Screen::state()) << "one module, reused";
}

TEST(ScreenRunsTest, EachEngineRunStartsFromTheDefaults) {
  {
    // The block destroys the first engine before the second is built, and its 640 x 480 must go
    // with it.
    Engine first(EngineOptions{}, std::make_unique<ManualClock>());
    Screen::setSize(640, 480);
    EXPECT_EQ(Screen::width(), 640);
  }
  Engine second(EngineOptions{}, std::make_unique<ManualClock>());
  EXPECT_EQ(Screen::width(), 1080) << "the screen belongs to the engine that set it";
}

TEST_F(ScreenTest, SafeAreaIsClippedToTheScreen) {
  Screen::setSize(1125, 2436);
  Screen::setSafeArea({-10.0f, 102.0f, 1200.0f, 2200.0f});
  // The area spans -10 to 1190 across and is cut to 0 to 1125. Upwards it spans 102 to 2302,
  // inside 2436, so its height stays 2200.
  EXPECT_EQ(Screen::safeArea(), Rect(0.0f, 102.0f, 1125.0f, 2200.0f));
}

TEST_F(ScreenTest, InsetsInPointsBecomeTheSafeAreaInPixels) {
  // Insets are listed top, left, bottom, right, and the rectangle's y counts from the bottom edge.
  // In the first case the bottom inset gives y = 34 * 3 = 102, and the top one takes another 47 *
  // 3 = 141 off the height.
  struct Case {
    float pixelsPerPoint;
    SafeAreaInsets insets;
    Rect safeArea;
  };
  // A 390 x 844 point phone, its notch on top and its home bar below; then held sideways.
  const Case cases[] = {
      {3.0f, {47.0f, 0.0f, 34.0f, 0.0f}, Rect(0.0f, 102.0f, 1170.0f, 2532.0f - 141.0f - 102.0f)},
      {1.0f, {47.0f, 0.0f, 34.0f, 0.0f}, Rect(0.0f, 34.0f, 1170.0f, 2532.0f - 47.0f - 34.0f)},
      {3.0f, {0.0f, 47.0f, 21.0f, 47.0f}, Rect(141.0f, 63.0f, 1170.0f - 282.0f, 2532.0f - 63.0f)},
  };
  for (const Case& c : cases) {
    // Setting the size again clears the safe area left by the previous case.
    Screen::setSize(1170, 2532);
    Screen::setPixelsPerPoint(c.pixelsPerPoint);
    Screen::setSafeAreaInsets(c.insets);
    EXPECT_EQ(Screen::safeArea(), c.safeArea) << c.pixelsPerPoint;
    EXPECT_EQ(Screen::safeAreaInsets(), c.insets) << "read back as set";
    EXPECT_EQ(Screen::sizeInPoints(), Vector2(1170.0f / c.pixelsPerPoint, 2532.0f / c.pixelsPerPoint));
  }
}

TEST_F(ScreenTest, BadValuesAreRefusedAndChangeNothing) {
  Screen::setSize(1125, 2436);
  Screen::setSafeArea({0.0f, 100.0f, 1125.0f, 2000.0f});
  LogCapture log;
  Screen::setSize(0, 2436);
  Screen::setSize(1125, -1);
  Screen::setDpi(0.0f);
  // Starts at x = 2000, past the width of 1125, so clipping would leave nothing of it; that is
  // refused, unlike an area that only overlaps the edge.
  Screen::setSafeArea({2000.0f, 0.0f, 100.0f, 100.0f});
  Screen::setPixelsPerPoint(0.0f);
  Screen::setSafeAreaInsets({-1.0f, 0.0f, 0.0f, 0.0f});
  // At 3 pixels per point this inset is 6000 pixels, more than the height of 2436.
  Screen::setSafeAreaInsets({0.0f, 0.0f, 2000.0f, 0.0f});
  EXPECT_EQ(log.count(LogLevel::Error), 7u);
  EXPECT_TRUE(log.contains("0 x 2436"));
  EXPECT_EQ(Screen::width(), 1125);
  EXPECT_EQ(Screen::height(), 2436);
  EXPECT_EQ(Screen::dpi(), 480.0f);
  EXPECT_EQ(Screen::pixelsPerPoint(), 3.0f);
  EXPECT_EQ(Screen::safeArea(), Rect(0.0f, 100.0f, 1125.0f, 2000.0f));
}

}  // namespace
}  // namespace platform
