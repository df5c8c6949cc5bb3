// Timing, time-stamp, colour, line and random helpers.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

#include "framework/core/Benchmark.h"
#include "framework/core/FrameCounter.h"
#include "framework/core/MathExtension.h"
#include "framework/core/RandomExtensions.h"
#include "framework/core/RangedFloat.h"
#include "framework/core/TaskInterval.h"
#include "framework/core/TaskRepeater.h"
#include "framework/core/Utils.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "support/EngineFixture.h"

namespace {

using Orvel::Math::MathExtension;
using Orvel::Utility::Utils;
using platform::Vector3;

// Gives the timing tests a clock they can set and a live component to run repeated work on.
class HelpersTest : public EngineFixture {
 protected:
  // The cast is unchecked and holds only while the fixture's engine runs on a ManualClock.
  platform::ManualClock& clock() { return static_cast<platform::ManualClock&>(engine.clock()); }
  // Initialised after the EngineFixture base, so the engine is in place before the object is
  // created.
  platform::Component& host = platform::SceneObject::create("Host").addComponent<platform::Component>();
};

TEST_F(HelpersTest, TaskRepeaterRunsAtMostOncePerInterval) {
  std::vector<float> runs;
  TaskRepeater repeater(host, 1.0f, [&] { runs.push_back(platform::Time::time()); });
  repeater.activate();
  repeater.activate();  // a second activation starts nothing more
  // 210 frames of 1/60 s make 3.5 seconds. The remaining half second must not give a fourth run,
  // and a doubled activation would give more than three.
  engine.runFrames(60 * 3 + 30, 1.0 / 60.0);
  ASSERT_EQ(runs.size(), 3u);
  // The small tolerance absorbs float rounding in the recorded times.
  for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_GE(runs[i] - runs[i - 1], 1.0f - 1e-4f);

  repeater.deactivate();
  // Two more seconds, enough for further runs if the repeater were still active.
  engine.runFrames(120, 1.0 / 60.0);
  EXPECT_EQ(runs.size(), 3u);
}

TEST_F(HelpersTest, TaskIntervalRunsAtOnceThenOncePerInterval) {
  int runs = 0;
  TaskInterval interval(host, 5.0f, [&] { ++runs; });
  EXPECT_TRUE(interval.requestTaskExecution());  // never ran: due, even at time 0
  EXPECT_FALSE(interval.requestTaskExecution());
  // 240 frames reach 4 s, one second short of the interval.
  engine.runFrames(60 * 4, 1.0 / 60.0);
  EXPECT_FALSE(interval.requestTaskExecution());
  // 301 frames in all, about 5.02 s. The extra frame keeps rounding in the summed frame times from
  // deciding the result.
  engine.runFrames(61, 1.0 / 60.0);
  EXPECT_TRUE(interval.requestTaskExecution());
  EXPECT_EQ(runs, 2);
}

TEST_F(HelpersTest, BenchmarkLogsWholeSecondsAndMilliseconds) {
  platform::LogCapture log;
  Orvel::Benchmark::start("load");
  Orvel::Benchmark::start("load");
  EXPECT_TRUE(log.contains("[Benchmark::start] Performance watcher with name load already exist."));
  clock().advance(2.345);
  EXPECT_DOUBLE_EQ(Orvel::Benchmark::stop("load"), 2345.0);
  // The seconds are cut to 2.00, while the milliseconds give the whole span, not the remaining
  // 345. A tick is 100 ns, so 2.345 s is 23450000 ticks.
  EXPECT_EQ(log.last().text, "[Benchmark::load] Elapsed Time: 2.00s 2345ms tick: 23450000");
  EXPECT_DOUBLE_EQ(Orvel::Benchmark::stop("load"), 0.0);  // forgotten
}

TEST_F(HelpersTest, FrameCounterCountsFrames) {
  // The count is static, so it must read 0 here even if another test in the same process counted
  // frames before.
  EXPECT_EQ(FrameCounter::frameCount(), 0);
  platform::SceneObject::create("Counter").addComponent<FrameCounter>();
  engine.runFrames(5, 1.0 / 60.0);
  EXPECT_EQ(FrameCounter::frameCount(), 5);
}

TEST_F(HelpersTest, TimeStampsAreSecondsSinceTheUtcEpoch) {
  clock().setWallClock(1700000000.75);
  // The fraction is cut off; rounding would give 1700000001.
  EXPECT_EQ(Utils::timestamp(), 1700000000);
  // The epoch is UTC: no local offset is added, whatever TZ says.
  EXPECT_EQ(Utils::UnixTimeStampToDateTime(86400.0).time_since_epoch(), std::chrono::hours(24));
}

// The two parts wrap at 60, while totalMinutes keeps growing past the hour.
struct ElapsedCase {
  double elapsedSeconds;
  int minutesPart;
  int secondsPart;
  long long totalMinutes;
};

// Adds the parameter interface that TEST_P needs to the fixture with the settable clock.
class ElapsedTimeTest : public HelpersTest, public ::testing::WithParamInterface<ElapsedCase> {};

TEST_P(ElapsedTimeTest, SplitsTheElapsedTime) {
  const std::int64_t start = 1700000000;
  clock().setWallClock(static_cast<double>(start) + GetParam().elapsedSeconds);
  EXPECT_EQ(Utils::getMinutesFrom(start), GetParam().minutesPart);
  EXPECT_EQ(Utils::getSecondsFrom(start), GetParam().secondsPart);
  EXPECT_EQ(Utils::getTotalMinutesFrom(start), GetParam().totalMinutes);
}

// 3661 s is 61 min 1 s, so the minutes part is 1 and the total 61. 59.9 s is cut to 59. For -90 s
// the division goes towards zero: -1 minute and -30 seconds, not -2 and 30.
INSTANTIATE_TEST_SUITE_P(Spans, ElapsedTimeTest,
                         ::testing::Values(ElapsedCase{0.0, 0, 0, 0}, ElapsedCase{59.9, 0, 59, 0},
                                           ElapsedCase{125.0, 2, 5, 2}, ElapsedCase{3600.0 + 61.0, 1, 1, 61},
                                           ElapsedCase{-90.0, -1, -30, -1}));

TEST(UtilsTest, ColourTexts) {
  // Channels are scaled by 255 and cut, not rounded: 0.06 gives 15.3, so 0F, and 0.5 gives 127.5,
  // so 7F further down. Alpha is left out of the text.
  EXPECT_EQ(Utils::colorToHex({0.06f, 1.0f, 0.0f, 0.5f}), "#0FFF00");
  const platform::Color back = Utils::hexToColor("#0FFF00");
  // The round trip does not restore 0.06, because the cut value 15 / 255 is about 0.0588.
  EXPECT_NEAR(back.r, 15.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(back.g, 1.0f);
  EXPECT_FLOAT_EQ(back.b, 0.0f);
  // The text has no alpha digits, so the colour comes back opaque.
  EXPECT_FLOAT_EQ(back.a, 1.0f);
  // Lower-case digits are accepted, and text after the sixth digit is ignored.
  EXPECT_EQ(Utils::hexToColor("#0fff00 trailing").g, 1.0f);

  // No leading #, one digit short, a non-hex digit and empty text: each yields black instead of an
  // exception.
  for (const char* bad : {"0FFF00", "#0FFF0", "#0GFF00", ""}) {
    EXPECT_EQ(Utils::hexToColor(bad), platform::Color::black()) << bad;
  }
  // Channels outside [0, 1] are clamped instead of spilling into more digits.
  EXPECT_EQ(Utils::colorToHex({2.0f, -1.0f, 0.5f, 1.0f}), "#FF007F");
  EXPECT_EQ(Utils::memoryAddress(reinterpret_cast<const void*>(0xABC)), "0xABC");
}

TEST(UtilsTest, TextureFromSpriteCopiesOnlyAPartialRectangle) {
  auto sheet = std::make_shared<platform::Texture>("sheet", 4, 2);
  for (int y = 0; y < 2; ++y) {
    // Red encodes the column and green the row, so every pixel differs and a copy from the wrong
    // place would show.
    for (int x = 0; x < 4; ++x) sheet->setPixel(x, y, {x / 4.0f, y / 2.0f, 0.0f, 1.0f});
  }
  // A sprite over the whole sheet returns the sheet itself, so writing to the result would change
  // the source.
  EXPECT_EQ(Utils::textureFromSprite(*platform::Sprite::create(sheet)), sheet);

  // The rectangle is x, y, width, height: two pixels starting at column 2 of row 1. Pixel (0, 0)
  // of the copy is therefore (2, 1) of the sheet.
  auto part = Utils::textureFromSprite(*platform::Sprite::create(sheet, {2, 1, 2, 1}));
  ASSERT_NE(part, sheet);
  EXPECT_EQ(part->width(), 2);
  EXPECT_EQ(part->height(), 1);
  EXPECT_EQ(part->getPixel(0, 0), sheet->getPixel(2, 1));
  EXPECT_EQ(part->getPixel(1, 0), sheet->getPixel(3, 1));
}

TEST(MathExtensionTest, LineProjections) {
  const Vector3 start{0, 0, 0};
  const Vector3 end{10, 2, 0};
  // Infinite line, worked out at the mean height 1.
  const Vector3 closest = MathExtension::closestPointOnLine({-5, 7, 3}, start, end);
  // Not clamped to the start at x = 0. The height is (0 + 2) / 2 = 1, whatever the point's own
  // height is.
  EXPECT_FLOAT_EQ(closest.x, -5.0f);
  EXPECT_FLOAT_EQ(closest.y, 1.0f);
  EXPECT_FLOAT_EQ(closest.z, 0.0f);
  // The point already lies at height 1, so only its z offset of 4 counts.
  EXPECT_FLOAT_EQ(MathExtension::distanceToLine({5, 1, 4}, start, end), 4.0f);

  // Unlike closestPointOnLine, this one stays on the segment and returns the exact end point when
  // the projection falls outside.
  EXPECT_EQ(MathExtension::projectPointLine({-3, 1, 0}, start, end), start);  // behind the start
  EXPECT_EQ(MathExtension::projectPointLine({30, 0, 0}, start, end), end);
  // A segment without length has no direction to project on; the start is returned.
  EXPECT_EQ(MathExtension::projectPointLine({4, 4, 4}, start, start), start);
  EXPECT_FLOAT_EQ(MathExtension::distanceToLinePart({0, 0, 3}, start, end), 3.0f);
}

TEST_F(HelpersTest, RandomPicksStayInRange) {
  std::set<int> integers;
  const Orvel::RangedFloat pitch(0.9f, 1.1f);
  const std::vector<int> list{4, 5, 6};
  std::set<int> picked;
  // With 500 draws, missing one of three equally likely values is practically impossible, so the
  // sets can be compared exactly.
  for (int i = 0; i < 500; ++i) {
    // The ends are cut to 1 and 3, and both can be drawn.
    integers.insert(RandomExtensions::randomBetweenXYInt({1.9f, 3.2f}));
    const float value = pitch.random();
    EXPECT_GE(value, 0.9f);
    EXPECT_LE(value, 1.1f);
    const float between = RandomExtensions::randomBetweenXY({-2.0f, -1.0f});
    EXPECT_GE(between, -2.0f);
    EXPECT_LE(between, -1.0f);
    picked.insert(RandomExtensions::getRandomElement(list));
  }
  EXPECT_EQ(integers, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(picked, (std::set<int>{4, 5, 6}));
  // A range built from one number has equal ends, so it can return only that number.
  EXPECT_EQ(Orvel::RangedFloat(2.5f).random(), 2.5f);
  EXPECT_THROW(RandomExtensions::getRandomElement(std::vector<int>{}), std::out_of_range);
}

}  // namespace
