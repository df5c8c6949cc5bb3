/*
 * Records a run of an engine as text, parses it, plays it into a second engine and compares what a
 * probe component saw in both. The probe writes a line per frame, and its digest covers the lines
 * so far, so one differing frame changes the later digests too. A replay follows a fixed order:
 * build the player from the recording, apply the starting screen, then run. Other tests change an
 * event, use a clock that moves during a frame, or build a recording by hand with lines left out.
 */
#include "platform/input/InputPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecordingRun.h"
#include "platform/input/ScriptedInput.h"

namespace {

using input_recording_run::ProbeRun;
using platform::InputPlayer;
using platform::InputRecorder;
using platform::InputRecording;
using platform::KeyCode;

/// A run with frames of uneven lengths, a drag, a key, a pause, focus and a new screen; the
/// recording of it and what the probe saw each frame.
struct Recorded {
  InputRecording recording;
  std::vector<std::string> frames;
};

Recorded record() {
  ProbeRun run;
  std::string text;
  InputRecording::Header header;
  header.build = "test";
  header.digestEvery = 1;
  auto& recorder = run.engine.addModule(std::make_unique<InputRecorder>(
      [&text](const std::string& line) { text += line + "\n"; }, header, [&run] { return run.probe.digest(); }));
  platform::ScriptedInput input(run.engine);
  // Taken in turn by i % 6, so the length keeps changing and a replay that assumed a steady rate
  // would show up in the probe's dt.
  const double lengths[] = {1.0 / 60.0, 1.0 / 60.0, 0.031, 1.0 / 60.0, 0.5, 1.0 / 30.0};
  for (int i = 0; i < 60; ++i) {
    if (i == 3) input.press({10.0f, 10.0f});
    if (i > 3 && i < 20) input.moveTo({10.0f + static_cast<float>(i) * 7.5f, 10.0f});
    if (i == 20) input.release();
    if (i == 25) input.keyDown(KeyCode::Space);
    if (i == 26) input.keyUp(KeyCode::Space);
    if (i == 30) run.engine.setPaused(true);
    if (i == 33) run.engine.setPaused(false);
    if (i == 40) run.engine.setFocused(false);
    if (i == 45) platform::Screen::setSize(720, 1280);
    run.engine.advance(lengths[i % 6]);
  }
  recorder.finish();
  const platform::Result<InputRecording> read = InputRecording::parse(text);
  // A throw, because gtest's fatal assertions work only in functions returning void. The test then
  // fails here instead of reading an absent recording.
  if (!read) throw std::runtime_error(read.error());
  return {*read, run.probe.frames};
}

TEST(InputPlayerTest, AFreshEngineSeesEveryFrameAsTheRecordedOneDid) {
  const Recorded recorded = record();
  ProbeRun replay;
  InputPlayer player(recorded.recording);
  // Must come before the first frame: the probe writes the screen size into its lines, and
  // record() changes that size partway, at i = 45.
  player.applyStartingScreen();
  std::vector<long long> checked;
  const InputPlayer::Outcome outcome =
      player.run(replay.engine, [&replay] { return replay.probe.digest(); },
                 [&checked](long long frame, std::optional<std::uint64_t> digest) {
                   // The digest is optional, so only frames that have one are counted. With
                   // digestEvery = 1 that makes 60.
                   if (digest) checked.push_back(frame);
                 });
  EXPECT_FALSE(outcome.mismatch);
  EXPECT_EQ(outcome.framesPlayed, 60);
  EXPECT_EQ(checked.size(), 60u) << "a digest stored for every frame, each compared";
  EXPECT_EQ(replay.probe.frames, recorded.frames) << "time, real time, pointer, keys, screen, pause and focus alike";
  EXPECT_FALSE(player.playFrame(replay.engine)) << "nothing after the last frame";
}

TEST(InputPlayerTest, AChangedEventStopsTheReplayAtTheFirstFrameThatDiffers) {
  Recorded recorded = record();
  // Frame 12 carries a move of the drag; move it elsewhere.
  InputRecording::Frame* moved = nullptr;
  // The pointer aims into the vector, so frames must not be added or removed while it is in use.
  for (InputRecording::Frame& frame : recorded.recording.frames) {
    if (frame.number == 12) moved = &frame;
  }
  ASSERT_NE(moved, nullptr);
  // Makes sure that events[0] is the drag's move and that nothing else in the frame could explain
  // a difference.
  ASSERT_EQ(moved->events.size(), 1u);
  moved->events[0].position.y += 50.0f;

  ProbeRun replay;
  InputPlayer player(recorded.recording);
  player.applyStartingScreen();
  const InputPlayer::Outcome outcome = player.run(replay.engine, [&replay] { return replay.probe.digest(); });
  ASSERT_TRUE(outcome.mismatch);
  // Frames 1 to 11 are untouched and agree, so 11 is the last agreed frame and 12 the first to
  // differ. With a digest in every frame the mismatch is found in the very frame that caused it.
  EXPECT_EQ(outcome.mismatch->frame, 12);
  EXPECT_EQ(outcome.mismatch->lastAgreed, 11);
  EXPECT_EQ(outcome.mismatch->expected, *recorded.recording.storedDigest(12));
  EXPECT_EQ(outcome.framesPlayed, 12) << "the replay stops there";
}

/// A system clock as a window's game meets it: far from zero, and moving on while a frame runs.
class RunningClock final : public platform::Clock {
 public:
  double now() const override {
    // Each read moves time on by 1.3, 2.0, 2.7, 3.4 or 4.1 milliseconds in turn, so two reads are
    // never equal. now() is const, hence the mutable members.
    now_ += 0.0013 + 0.0007 * static_cast<double>(reads_++ % 5);
    return now_;
  }
  double wallClock() const override { return 1.7e9 + now_; }

 private:
  mutable double now_ = 86400.123456789;
  mutable int reads_ = 0;
};

TEST(InputPlayerTest, ARunOnARunningClockReplaysWithTheSameRealTime) {
  std::string text;
  std::vector<std::string> recordedFrames;
  {
    platform::Engine engine(platform::EngineOptions{}, std::make_unique<RunningClock>());
    engine.createScene("Main");
    auto& probe = platform::SceneObject::create("Probe").addComponent<input_recording_run::Probe>();
    InputRecording::Header header;
    auto& recorder = engine.addModule(std::make_unique<InputRecorder>(
        [&text](const std::string& line) { text += line + "\n"; }, header, [&probe] { return probe.digest(); }));
    // frame() is given no length, unlike advance(), so this run depends on the clock's uneven
    // steps.
    for (int i = 0; i < 40; ++i) engine.frame();
    recorder.finish();
    // Copied out before the block ends, because the engine and its scene end there, ahead of the
    // replay's own engine.
    recordedFrames = probe.frames;
  }
  const platform::Result<InputRecording> recording = InputRecording::parse(text);
  ASSERT_TRUE(recording) << recording.error();
  ProbeRun replay;
  InputPlayer player(*recording);
  player.applyStartingScreen();
  const InputPlayer::Outcome outcome = player.run(replay.engine, [&replay] { return replay.probe.digest(); });
  EXPECT_FALSE(outcome.mismatch);
  EXPECT_EQ(replay.probe.frames, recordedFrames) << "real time read inside a frame is the frame's, in both runs";
}

// Frame 2 has no line and repeats 0.25; frame 4 lies after the last line but within the end's
// count, and repeats 0.125. The sum is 0.25 + 0.25 + 0.125 + 0.125 = 0.75. These lengths are exact
// in binary, so the vectors can be compared for equality.
TEST(InputPlayerTest, AFrameWithoutALineRepeatsTheLastLength) {
  InputRecording recording;
  InputRecording::Frame first;
  first.number = 1;
  first.deltaTime = 0.25;
  InputRecording::Frame third;
  third.number = 3;
  third.deltaTime = 0.125;
  recording.frames = {first, third};
  recording.end = InputRecording::End{4, 0};
  ProbeRun replay;
  InputPlayer player(recording);
  EXPECT_EQ(player.frameCount(), 4);
  std::vector<double> lengths;
  while (player.playFrame(replay.engine)) lengths.push_back(replay.engine.time().realDeltaTime);
  EXPECT_EQ(lengths, (std::vector<double>{0.25, 0.25, 0.125, 0.125}));
  EXPECT_DOUBLE_EQ(replay.engine.time().realtimeSinceStartup, 0.75);
}

}  // namespace
