/*
 * Checks how log calls turn a format and its arguments into text and where that text goes. A
 * LogCapture takes the lines for as long as it lives, the innermost one first, and keeps them from
 * the sink unless it was told to echo. Without a capture a line goes to the sink, or to the
 * standard streams when none is set. The sink belongs to the whole process, so tests that set one
 * put the default back.
 */
#include "platform/log/Log.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace logtest {

// A type of another namespace that gives itself a log text.
struct Cell {
  int column;
  int row;
};

// Found through the namespace of its argument, so the log needs to know nothing about Cell.
std::string toLogText(const Cell& cell) {
  return "(" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + ")";
}

}  // namespace logtest

namespace platform {
namespace {

class LogTest : public testing::Test {
 protected:
  // A sink may hold references to a test's local variables, so it must not stay set once the test
  // is over.
  void TearDown() override { Log::setSink(nullptr); }

  LogCapture capture_;
};

TEST_F(LogTest, NumberedPlaceholdersTakeTheArguments) {
  Log::info("[PipePanel::dropPipe] Outside Of Board Pipe:{0} Position: {1}", "Elbow", 3);
  EXPECT_EQ(capture_.last().text, "[PipePanel::dropPipe] Outside Of Board Pipe:Elbow Position: 3");

  Log::info("{1} then {0}, {1} again", "a", "b");
  EXPECT_EQ(capture_.last().text, "b then a, b again");

  // Doubled braces stand for one brace and take no argument.
  Log::info("{{literal}} {0}", 1);
  EXPECT_EQ(capture_.last().text, "{literal} 1");
}

TEST_F(LogTest, ArgumentsUseTheTextFormsOfTheirType) {
  const char* nullText = nullptr;
  const std::string owned = "owned";
  Log::info("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}|{9}|{10}", 10.912499f, 0.1 + 0.2, true, -7,
            std::uint8_t{200}, 'x', owned, std::string_view("view"), nullText, 12345678.0f,
            logtest::Cell{2, 3});
  // The float keeps 7 significant digits, so 10.912499 becomes 10.9125 and 12345678 becomes
  // 1.234568E+07. The byte 200 is logged as a number and not as a character, and the null pointer
  // as nothing, hence the two bars side by side.
  EXPECT_EQ(capture_.last().text,
            "10.9125|0.3|True|-7|200|x|owned|view||1.234568E+07|(2, 3)");
}

TEST_F(LogTest, TextWithoutArgumentsIsLoggedAsItStands) {
  // With no arguments the text is not treated as a format, so the braces of a JSON text do no
  // harm.
  Log::warning("save {\"money\": 5}");
  EXPECT_EQ(capture_.last().text, "save {\"money\": 5}");
  EXPECT_EQ(capture_.last().level, LogLevel::Warning);
}

TEST_F(LogTest, BadFormatLogsTheRawTextWithANote) {
  // An index past the last argument, a brace left open, and a name instead of a number. None may
  // throw or lose the line.
  for (const std::string_view format : {"missing {1}", "open {0", "named {name}"}) {
    Log::error(format, 1);
    const std::string& text = capture_.last().text;
    EXPECT_EQ(text.rfind(std::string(format) + " (bad log format: ", 0), 0u) << text;
    EXPECT_EQ(text.back(), ')') << text;
  }
  EXPECT_EQ(capture_.count(LogLevel::Error), 3u);
}

TEST_F(LogTest, CaptureQueries) {
  Log::info("Level {0} loaded", 1);
  Log::warning("Pipe missing");
  Log::warning("Pipe missing");
  Log::error("Broken");

  ASSERT_EQ(capture_.entries().size(), 4u);
  EXPECT_EQ(capture_.entries()[0].level, LogLevel::Info);
  EXPECT_EQ(capture_.entries()[0].text, "Level 1 loaded");
  EXPECT_EQ(capture_.count(LogLevel::Info), 1u);
  EXPECT_EQ(capture_.count(LogLevel::Warning), 2u);
  EXPECT_TRUE(capture_.contains("missing"));
  EXPECT_FALSE(capture_.contains("Level 2"));
  EXPECT_EQ(capture_.countOf("Pipe missing"), 2u);
  EXPECT_EQ(capture_.countOf("Pipe"), 0u);  // exact text, not a part of it
  EXPECT_EQ(capture_.last().text, "Broken");

  capture_.clear();
  EXPECT_TRUE(capture_.entries().empty());
  EXPECT_THROW(capture_.last(), std::out_of_range);
}

TEST_F(LogTest, InnermostCaptureRecords) {
  {
    LogCapture inner;
    Log::info("inner");
    EXPECT_EQ(inner.countOf("inner"), 1u);
  }
  // The inner capture has ended with its block, so the outer one records again.
  Log::info("outer");
  EXPECT_EQ(capture_.countOf("inner"), 0u);
  EXPECT_EQ(capture_.countOf("outer"), 1u);
}

TEST_F(LogTest, CaptureHidesLinesFromTheSinkUnlessItEchoes) {
  std::vector<std::string> seen;
  Log::setSink([&seen](LogLevel, const std::string& text) { seen.push_back(text); });

  Log::info("quiet");
  {
    // The echo goes to the sink even though the fixture's own capture is still there around it.
    LogCapture echoing(true);
    Log::info("echoed");
    EXPECT_EQ(echoing.countOf("echoed"), 1u);
  }
  EXPECT_EQ(seen, std::vector<std::string>{"echoed"});
}

TEST(LogOutputTest, SinkReceivesLevelAndUnprefixedText) {
  std::vector<LogEntry> seen;
  // This test has no fixture and so no capture, which would keep the line from the sink.
  Log::setSink([&seen](LogLevel level, const std::string& text) { seen.push_back({level, text}); });
  Log::warning("Volume {0}", 0.5f);
  Log::setSink(nullptr);

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].level, LogLevel::Warning);
  EXPECT_EQ(seen[0].text, "Volume 0.5");
}

TEST(LogOutputTest, DefaultOutputPrefixesWarningsAndErrorsOnStderr) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "standard streams cannot be redirected under node";
#endif
  // Sets a sink first, so that passing null is shown to bring the default back.
  Log::setSink([](LogLevel, const std::string&) {});
  Log::setSink(nullptr);  // back to the default

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Log::info("Loaded {0}", "Main");
  Log::warning("Low {0}", 1);
  Log::error("Lost");
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();

  // Info goes to standard output without a prefix; the other two levels go to standard error.
  EXPECT_EQ(out, "Loaded Main\n");
  EXPECT_EQ(err, "Warning: Low 1\nError: Lost\n");
}

}  // namespace
}  // namespace platform
