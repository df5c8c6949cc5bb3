/*
 * Tests the text form of an input recording: a header line, then frame lines with rising numbers,
 * then an end line that may be absent. sample() builds a recording full of awkward values, which
 * the tests write out, read back, cut short or damage. Most of the refusal tests splice text onto
 * a good header line, so that the fault under test is the one the parser meets. parse() reads the
 * recording whole, while Reader hands out its frames one by one. Errors begin with the line
 * number, counted from 1.
 */
#include "platform/input/InputRecording.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::AppNotice;
using platform::InputEvent;
using platform::InputRecording;
using platform::KeyCode;
using platform::TouchPhase;

InputEvent touch(int finger, TouchPhase phase, float x, float y) {
  InputEvent event;
  event.kind = InputEvent::Kind::Touch;
  event.id = finger;
  event.phase = phase;
  event.position = {x, y};
  return event;
}

// The frame numbers must keep the format's own rules or parse() would refuse the text. Lines may
// be at most digestEvery = 8 frames apart: from 1 to 7 is 6, and from 7 to the end at 9 is 2.
InputRecording sample() {
  InputRecording recording;
  recording.header.build = "1.2.3";
  // Above 2^53, so a reader that passed the seed through a double would lose its last digits.
  recording.header.seed = 123456789012345678u;
  recording.header.digestEvery = 8;
  recording.header.screen = {1080, 1920, 480.0f, {0.0f, 60.0f, 1080.0f, 1800.0f}};
  recording.header.settings = {{"language", "de-DE"}, {"scene", "Puzzle"}};
  // The length is given because the data starts with a zero byte; built from the bare literal, the
  // string would be empty. Three control bytes and "bytes" make 8.
  recording.header.files = {{"savedata/DataSO_0.sdata", std::string("\0\1\2bytes", 8)}};
  InputRecording::Frame first;
  first.number = 1;
  first.deltaTime = 1.0 / 60.0;
  // The leading zero must survive as a digit, since a digest is written with a fixed width of 16.
  first.digest = 0x0123456789abcdefu;
  InputRecording::Frame second;
  second.number = 7;
  second.deltaTime = 0.1 + 0.2;  // not a short decimal: it must come back to the last bit
  // Negative, very small and inexact coordinates, which a fixed number of decimals would spoil.
  second.events = {touch(0, TouchPhase::Began, 540.25f, 0.1f), touch(1, TouchPhase::Canceled, -3.0f, 1e-7f)};
  InputEvent button;
  button.kind = InputEvent::Kind::MouseButton;
  button.id = 2;
  button.down = true;
  button.position = {10.0f, 20.5f};
  InputEvent move;
  move.kind = InputEvent::Kind::MouseMove;
  // One third has no finite binary or decimal form, so it comes back equal only if enough digits
  // are written.
  move.position = {1.0f / 3.0f, 2.0f};
  InputEvent key;
  key.kind = InputEvent::Kind::Key;
  key.key = KeyCode::F12;
  key.down = false;
  second.events.push_back(button);
  second.events.push_back(move);
  second.events.push_back(key);
  second.notices = {{AppNotice::Kind::Pause, true}, {AppNotice::Kind::Focus, false}};
  second.screen = platform::ScreenShape{540, 960, 160.0f, {0.0f, 0.0f, 540.0f, 960.0f}};
  // The largest 64-bit value, which does not fit a signed integer.
  second.digest = 0xffffffffffffffffu;
  recording.frames = {first, second};
  recording.end = InputRecording::End{9, 42};
  return recording;
}

TEST(InputRecordingTest, TextReadsBackAsTheSameRecording) {
  const InputRecording written = sample();
  const platform::Result<InputRecording> read = InputRecording::parse(written.text());
  // read holds either a recording or an error, so the test has to stop here before the lines below
  // use the recording.
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->header.build, "1.2.3");
  EXPECT_EQ(read->header.seed, 123456789012345678u);
  EXPECT_EQ(read->header.digestEvery, 8);
  EXPECT_EQ(read->header.screen, written.header.screen);
  EXPECT_EQ(read->header.settings, written.header.settings);
  EXPECT_EQ(read->header.files, written.header.files);
  ASSERT_EQ(read->frames.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const InputRecording::Frame& a = written.frames[i];
    const InputRecording::Frame& b = read->frames[i];
    EXPECT_EQ(b.number, a.number);
    // Exact equality is intended: a replay must use the same frame length to the last bit, and a
    // tolerance would hide a lost digit.
    EXPECT_EQ(b.deltaTime, a.deltaTime);
    EXPECT_EQ(b.events, a.events);
    EXPECT_EQ(b.notices, a.notices);
    EXPECT_EQ(b.screen, a.screen);
    EXPECT_EQ(b.digest, a.digest);
  }
  ASSERT_TRUE(read->end);
  EXPECT_EQ(read->end->frames, 9);
  EXPECT_EQ(read->end->digest, 42u);
  // Writing the parsed recording again also covers fields that are not compared one by one above.
  EXPECT_EQ(read->text(), written.text()) << "the same text again";
}

TEST(InputRecordingTest, AFrameLineHoldsOnlyWhatTheFrameHad) {
  InputRecording::Frame frame;
  frame.number = 12;
  // Only the number was set, so the line has no length, events or digest. The absent "dt" stands
  // for the length of the frame before.
  EXPECT_EQ(InputRecording::frameLine(frame), "{\"f\":12}");
  frame.events = {touch(0, TouchPhase::Moved, 1.5f, 2.0f)};
  frame.digest = 0xau;
  // A whole coordinate keeps its decimal point, as in 2.0, and the digest 0xa is padded with zeros
  // to 16 digits.
  EXPECT_EQ(InputRecording::frameLine(frame), "{\"f\":12,\"in\":[[\"t\",0,\"moved\",1.5,2.0]],\"d\":\"000000000000000a\"}");
}

// A missing end line is no error: the frames written before a run broke off can still be read.
TEST(InputRecordingTest, ARecordingCutShortHasNoEnd) {
  InputRecording recording = sample();
  recording.end.reset();
  const platform::Result<InputRecording> read = InputRecording::parse(recording.text());
  ASSERT_TRUE(read) << read.error();
  EXPECT_FALSE(read->end);
  EXPECT_EQ(read->frames.size(), 2u);
}

// Each damage is put on a line of a good recording; the error names that line and the trouble.
TEST(InputRecordingTest, ADamagedLineIsRefusedWithItsNumber) {
  const std::string header = InputRecording::headerLine(sample().header);
  const std::string frame1 = "{\"f\":1,\"dt\":0.016666666666666666}";
  // expected is a part of the message and not the whole, so the rest of its wording may change
  // freely.
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {header + "\n" + frame1 + "\n{\"f\":2,\"in\":[[\"t\",0,\"beg", "line 3: not a JSON object"},
      {header + "\n" + frame1 + "\n\n{\"f\":3,\"in\":[[\"t\",0,\"flying\",1,2]]}", "line 4: 'flying' is not a touch phase"},
      {header + "\n" + frame1 + "\n{\"f\":1}", "line 3: frame 1 comes after frame 1"},
      {header + "\n" + frame1 + "\n{\"f\":2,\"in\":[[\"x\",1]]}", "line 3: 'x' is not an event kind"},
      {header + "\n" + frame1 + "\n{\"f\":2,\"in\":[[\"k\",\"Hyper\",true]]}", "line 3: 'Hyper' is not a key"},
      {header + "\n" + frame1 + "\n{\"f\":2,\"in\":[[\"t\",0,\"began\",1e99,2]]}", "line 3: a touch's x is out of range"},
      {header + "\n" + frame1 + "\n{\"f\":2,\"d\":\"12\"}", "line 3: the digest \"d\" must be 16 hex digits"},
      {header + "\n" + frame1 + "\n{\"f\":2,\"dt\":-1}", "line 3: the frame length \"dt\""},
      {header + "\n" + frame1 + "\n{\"f\":2,\"speed\":3}", "line 3: unknown field \"speed\""},
      {header + "\n" + frame1 + "\n{\"f\":2,\"app\":[[\"sleep\",true]]}", "line 3: 'sleep' is not a notice"},
      {header + "\n{\"f\":1}", "line 2: the first frame must give its length"},
      {header + "\n{\"f\":3,\"dt\":0.5}", "line 2: the first frame line must be frame 1"},
      {header + "\n" + frame1 + "\n{\"end\":1,\"d\":\"0000000000000000\"}\n" + frame1, "line 4: a line after the end line"},
      {header + "\n" + frame1 + "\n{\"end\":0,\"d\":\"0000000000000000\"}", "line 3: the end says 0 frames"},
      {header + "\n[1,2]", "line 2: not a JSON object"},
      {header + "\n{\"g\":1}", "line 2: neither a frame"},
      {"{\"format\":\"something else\"}", "line 1: not an input recording"},
      {"", "line 1: empty"},
  };
  for (const Case& c : cases) {
    const platform::Result<InputRecording> read = InputRecording::parse(c.text);
    ASSERT_FALSE(read) << c.expected;
    EXPECT_NE(read.error().find(c.expected), std::string::npos) << read.error();
  }
}

// A recording says how long it is; one that claims more than a recording can hold (a frame
// counter is an int, and a line comes at least every digestEvery frames) would keep a replay
// going for ever. Lines too long, too deep or too full would take a parser's memory first.
TEST(InputRecordingTest, ALineBeyondWhatARecordingHoldsIsRefusedBeforeItIsPlayed) {
  const std::string header = InputRecording::headerLine(sample().header);  // digestEvery 8
  const std::string frame1 = "{\"f\":1,\"dt\":0.016666666666666666}";
  const std::string end = ",\"d\":\"0000000000000000\"}";
  // Gives 150001 values, over the limit of 100000, in about 300000 bytes. That is well under the
  // longest line of 1048576 bytes, so the value count is the limit that trips.
  std::string manyZeros = "0";
  for (int i = 0; i < 150000; ++i) manyZeros += ",0";
  struct Case {
    std::string text;
    std::string expected;
  };
  // Several rows sit just past a limit: 2147483648 is one more than the largest int, and frame 10
  // comes 9 frames after frame 1 where 8 are allowed. The row with a second seed drops the
  // header's closing brace, appends the field and closes it again.
  const Case cases[] = {
      {header + "\n" + frame1 + "\n{\"end\":9223372036854775807" + end, "line 3: the end says 9223372036854775807 frames, beyond"},
      {header + "\n" + frame1 + "\n{\"end\":2147483648" + end, "line 3: the end says 2147483648 frames, beyond the 2147483647"},
      {header + "\n" + frame1 + "\n{\"f\":4611686018427387904}", "line 3: frame 4611686018427387904 is beyond the 2147483647"},
      {header + "\n" + frame1 + "\n{\"f\":10}", "line 3: frame 10 comes 9 frames after frame 1, but a recording has a line at least every 8"},
      {header + "\n" + frame1 + "\n{\"end\":10" + end, "line 3: the end says 10 frames, 9 after the last line's frame 1"},
      {header + "\n{\"end\":5" + end, "line 2: the end says 5 frames, but no frame was recorded"},
      {header + "\n" + std::string(100000, '['), "line 2: nested deeper than 8"},
      {header + "\n{\"f\":2,\"in\":[[[[[[[[1]]]]]]]]}", "line 2: nested deeper than 8"},
      {header + "\n{\"f\":\"" + std::string(InputRecording::kLongestLine, 'x') + "\"}", "line 2: longer than 1048576 bytes"},
      {header + "\n{\"f\":1,\"in\":[" + manyZeros + "]}", "line 2: more than 100000 values"},
      {header + "\n{\"f\":1,\"dt\":0.5,\"dt\":0.25}", "line 2: the key \"dt\" is given twice"},
      {header + "\n" + frame1 + "\n{\"end\":1,\"d\":\"0000000000000000\",\"end\":1}", "line 3: the key \"end\" is given twice"},
      {header.substr(0, header.size() - 1) + ",\"seed\":8}", "line 1: the key \"seed\" is given twice"},
      {header.substr(0, header.find("\"settings\":{") + 12) + "\"scene\":\"Main\",\"scene\":\"Puzzle\"}}", "line 1: the key \"scene\" is given twice"},
  };
  for (const Case& c : cases) {
    const platform::Result<InputRecording> read = InputRecording::parse(c.text);
    ASSERT_FALSE(read) << c.expected;
    // Checking the message matters as much as the refusal, since a row refused for another reason
    // would prove nothing about its limit.
    EXPECT_NE(read.error().find(c.expected), std::string::npos) << read.error();
  }
}

TEST(InputRecordingTest, ARecordingAtItsBoundsIsRead) {
  InputRecording recording = sample();
  // Keeps frame 1 alone, so that the next line can lie the full 8 frames after it.
  recording.frames.resize(1);
  InputRecording::Frame last;
  last.number = 9;  // frame 1 + digestEvery
  recording.frames.push_back(last);
  // The end may also lie 8 frames after the last line: 9 + 8 = 17. One more on either step would
  // be refused.
  recording.end = InputRecording::End{17, 0};
  const platform::Result<InputRecording> read = InputRecording::parse(recording.text());
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->frameCount(), 17);

  // Nested as deep as a recording may be, inside a text (where brackets do not nest) too.
  const std::string header = InputRecording::headerLine(sample().header);
  // The cut falls right behind "settings":{, which is 12 characters long, and the final braces
  // close the settings and the header. The text holds more opening brackets than the 8 levels
  // allowed, then an escaped quote, which must not be taken for the end of the text.
  const std::string deepInText = header.substr(0, header.find("\"settings\":{") + 12) + "\"scene\":\"[[[[[[[[[[{{{{\\\"\"}}";
  EXPECT_TRUE(InputRecording::parse(deepInText)) << InputRecording::parse(deepInText).error();
}

// A replay reads its recording a line at a time: the same frames as the whole recording read at
// once, in order, and none after the last.
TEST(InputRecordingTest, AReaderHandsOutTheFrameLinesInOrder) {
  const InputRecording written = sample();
  platform::Result<InputRecording::Reader> reader = InputRecording::Reader::open(written.text());
  ASSERT_TRUE(reader) << reader.error();
  EXPECT_EQ(reader->header().build, "1.2.3");
  // The end is known straight after opening, before a frame has been handed out, so the length of
  // a replay is there from the start.
  ASSERT_TRUE(reader->end());
  // Nine frames from two lines: the count comes from the end line, not from the number of lines.
  EXPECT_EQ(reader->frameCount(), 9);
  for (const InputRecording::Frame& expected : written.frames) {
    const std::optional<InputRecording::Frame> frame = reader->next();
    ASSERT_TRUE(frame);
    // Comparing the written lines covers everything a frame stores in one check.
    EXPECT_EQ(InputRecording::frameLine(*frame), InputRecording::frameLine(expected));
  }
  EXPECT_FALSE(reader->next());
  // Asking again after the last frame stays harmless and gives nothing once more.
  EXPECT_FALSE(reader->next());
}

TEST(InputRecordingTest, AnotherFormatVersionIsRefusedNamingBoth) {
  std::string header = InputRecording::headerLine(sample().header);
  // The 11 characters are the length of "version":1. If the header no longer held that text,
  // replace() would throw at the missing position, and the test would fail rather than pass
  // unchanged.
  header.replace(header.find("\"version\":1"), 11, "\"version\":2");
  const platform::Result<InputRecording> read = InputRecording::parse(header + "\n");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "line 1: the recording is of format version 2; this build reads version 1");
}

TEST(InputRecordingTest, AFileThatIsNotBase64IsRefused) {
  std::string header = InputRecording::headerLine(sample().header);
  const std::size_t files = header.find("\"files\":");
  // Replaces the rest of the header from "files" on. The space and the exclamation mark lie
  // outside the base64 alphabet, and the two braces close the files and the header.
  header = header.substr(0, files) + "\"files\":{\"savedata/x\":\"not base64!\"}}";
  const platform::Result<InputRecording> read = InputRecording::parse(header);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "line 1: the file 'savedata/x' is not base64");
}

TEST(InputRecordingTest, DigestsAreSixteenHexDigits) {
  EXPECT_EQ(InputRecording::digestText(0x1fu), "000000000000001f");
  // Capital digits are accepted when reading, though digestText() writes small ones.
  EXPECT_EQ(InputRecording::parseDigest("000000000000001F"), 0x1fu);
  EXPECT_FALSE(InputRecording::parseDigest("1f"));
  // The right length with one character that is not a hex digit, so the length check alone cannot
  // refuse it.
  EXPECT_FALSE(InputRecording::parseDigest("00000000000000g1"));
}

}  // namespace
