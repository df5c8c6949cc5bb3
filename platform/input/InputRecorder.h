#pragma once
// Records what the engine's input layer receives, frame by frame, as the lines of an
// InputRecording: the events each frame applied, the application's pause and focus notices, the
// screen's shape and the frame's real length, with a digest of the game's state at the end of the
// frames that have a line and of every `digestEvery`-th frame (it is computed every frame, for
// the end line). Whichever backend feeds the input
// (a window, the headless loop with a scripted pointer), it records the same way.
//
//   auto& recorder = engine.addModule(std::make_unique<InputRecorder>(InputRecorder::fileSink(path),
//                                                                     header, digest));
//   ... frames ...
//   recorder.finish();

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/input/InputRecording.h"

namespace platform {

class InputRecorder final : public EngineModule {
 public:
  /// Takes each line as it is written (without its line break).
  using LineSink = std::function<void(const std::string& line)>;
  using Digest = std::function<std::uint64_t()>;

  /// Writes the header at once and switches the engine to frame real time (see Engine). The
  /// frames recorded are those that begin after this.
  InputRecorder(LineSink sink, InputRecording::Header header, Digest digest);

  /// Appends each line to the file at `path`, flushed as it is written so a crash keeps what was
  /// recorded; throws std::runtime_error when the file cannot be created or written.
  static LineSink fileSink(const std::string& path);

  /// Writes the end line: the frames recorded and the digest at the end of the last one (a
  /// backend may tell the game that it quits in between). Later calls do nothing.
  void finish();
  long long framesRecorded() const { return recorded_; }
  /// The digest at the end of the last frame recorded.
  std::uint64_t lastDigest() const { return lastDigest_; }

  void afterInput() override;
  void frameEnd() override;
  void applicationPaused(bool paused) override;
  void applicationFocused(bool focused) override;

 private:
  LineSink sink_;
  Digest digest_;
  int digestEvery_;
  long long firstFrame_;  // the engine's frame count before the first frame recorded
  long long recorded_ = 0;
  std::uint64_t lastDigest_ = 0;
  std::optional<double> lastDelta_;
  ScreenShape lastScreen_;
  std::vector<AppNotice> pendingNotices_;
  std::optional<InputRecording::Frame> current_;
  bool finished_ = false;
};

}  // namespace platform
