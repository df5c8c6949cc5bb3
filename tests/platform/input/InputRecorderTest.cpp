/*
 * Drives an engine frame by frame with a recorder attached and checks the exact lines it hands to
 * its sink. The sink is a plain function taking one line at a time, so most of this needs no file.
 * The collected lines are finally joined and parsed, to show that what is written can also be
 * read.
 */
#include "platform/input/InputRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputRecordingRun.h"
#include "platform/input/ScriptedInput.h"

namespace {

using input_recording_run::ProbeRun;
using platform::InputRecorder;
using platform::InputRecording;

InputRecording::Header header(int digestEvery) {
  InputRecording::Header header;
  header.build = "test";
  header.seed = 5;
  header.digestEvery = digestEvery;
  return header;
}

TEST(InputRecorderTest, WritesALineForEachFrameWithInputANewLengthOrADigestDue) {
  ProbeRun run;
  std::vector<std::string> lines;
  auto& recorder = run.engine.addModule(std::make_unique<InputRecorder>(
      [&lines](const std::string& line) { lines.push_back(line); }, header(4), [&run] { return run.probe.digest(); }));
  platform::ScriptedInput finger(run.engine);
  run.engine.advance(0.02);                   // 1: the first length
  finger.press({100.0f, 200.0f});
  run.engine.advance(0.02);                   // 2: the press
  run.engine.advance(0.02);                   // 3: nothing
  run.engine.advance(0.02);                   // 4: a digest is due
  run.engine.setPaused(true);
  run.engine.advance(0.05);                   // 5: the notice and a new length
  finger.release();
  platform::Screen::setSize(800, 600);
  run.engine.advance(0.05);                   // 6: the release and the new screen
  run.engine.advance(0.05);                   // 7: nothing
  recorder.finish();
  // The second call must add nothing, or there would be eight lines instead of seven.
  recorder.finish();

  // The header, frames 1, 2, 4, 5 and 6, and the end; frames 3 and 7 leave no line.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].rfind("{\"format\":\"input-recording\",\"version\":1,\"build\":\"test\",\"seed\":5,\"digestEvery\":4,", 0), 0u)
      << lines[0];
  // The expected texts lack their closing brace because each of these lines goes on with a digest,
  // not just the one of frame 4, where it is the only reason for the line.
  const auto withoutDigest = [](const std::string& line) { return line.substr(0, line.find(",\"d\":")); };
  EXPECT_EQ(withoutDigest(lines[1]), "{\"f\":1,\"dt\":0.02");
  EXPECT_EQ(withoutDigest(lines[2]), "{\"f\":2,\"in\":[[\"t\",0,\"began\",100.0,200.0]]");
  EXPECT_EQ(withoutDigest(lines[3]), "{\"f\":4");
  EXPECT_EQ(withoutDigest(lines[4]), "{\"f\":5,\"dt\":0.05,\"app\":[[\"pause\",true]]");
  EXPECT_EQ(withoutDigest(lines[5]),
            "{\"f\":6,\"in\":[[\"t\",0,\"ended\",100.0,200.0]],\"screen\":[800,600,480.0,0.0,0.0,800.0,600.0]");
  EXPECT_EQ(lines[6], "{\"end\":7,\"d\":\"" + InputRecording::digestText(run.probe.digest()) + "\"}")
      << "once, with the digest of the last frame";
  EXPECT_EQ(recorder.framesRecorded(), 7);

  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const platform::Result<InputRecording> read = InputRecording::parse(text);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->header.screen.width, platform::ScreenState::kDefaultWidth) << "the screen when recording began";
}

TEST(InputRecorderTest, AFileThatCannotBeWrittenIsAnError) {
  ProbeRun run;
  // The error comes when the sink is made, before a line is recorded.
  EXPECT_THROW(InputRecorder::fileSink("/no/such/folder/recording.jsonl"), std::runtime_error);
}

}  // namespace
