/*
 * Turns each engine frame into at most one line of recording text. afterInput opens a frame with
 * its length, events, waiting notices and screen; frameEnd adds the digest and sends the line to
 * the sink if the frame has something to tell. The two must run in that order within a frame.
 * finish writes the end line, after which further frames are ignored.
 */
#include "platform/input/InputRecorder.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {
ScreenShape currentScreen() { return ScreenShape{Screen::width(), Screen::height(), Screen::dpi(), Screen::safeArea()}; }
}  // namespace

InputRecorder::InputRecorder(LineSink sink, InputRecording::Header header, Digest digest)
    : sink_(std::move(sink)),
      digest_(std::move(digest)),
      digestEvery_(header.digestEvery < 1 ? 1 : header.digestEvery),
      firstFrame_(Engine::current().time().frameCount),
      lastScreen_(currentScreen()) {
  Engine::current().setFrameRealtime(true);
  // The header gets the clamped interval and the measured screen, so a caller's 0 is written as 1.
  header.digestEvery = digestEvery_;
  header.screen = lastScreen_;
  sink_(InputRecording::headerLine(header));
}

InputRecorder::LineSink InputRecorder::fileSink(const std::string& path) {
  auto file = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*file) throw std::runtime_error("cannot write the recording '" + path + "'");
  // std::function needs a copyable callable and a stream cannot be copied, hence the shared
  // pointer.
  return [file, path](const std::string& line) {
    *file << line << '\n';
    file->flush();
    if (!*file) throw std::runtime_error("cannot write the recording '" + path + "'");
  };
}

void InputRecorder::afterInput() {
  if (finished_) return;
  const FrameTime& time = Engine::current().time();
  InputRecording::Frame frame;
  frame.number = time.frameCount - firstFrame_;
  // lastDelta_ is empty at first, so frame 1 carries its length; later frames do so only on a
  // change.
  if (!lastDelta_ || *lastDelta_ != time.realDeltaTime) frame.deltaTime = time.realDeltaTime;
  lastDelta_ = time.realDeltaTime;
  frame.events = Engine::current().input().frameEvents();
  // The swap empties pendingNotices_, so a notice is recorded with one frame only.
  frame.notices.swap(pendingNotices_);
  const ScreenShape screen = currentScreen();
  if (screen != lastScreen_) frame.screen = screen;
  lastScreen_ = screen;
  current_ = std::move(frame);
}

void InputRecorder::frameEnd() {
  if (finished_ || !current_) return;
  InputRecording::Frame& frame = *current_;
  const bool hasLine = frame.deltaTime || !frame.events.empty() || !frame.notices.empty() || frame.screen;
  if (digest_) lastDigest_ = digest_();
  // With digestEvery_ at 10, frames 10 and 20 get a line even without input.
  if (hasLine || frame.number % digestEvery_ == 0) {
    if (digest_) frame.digest = lastDigest_;
    sink_(InputRecording::frameLine(frame));
  }
  recorded_ = frame.number;
  current_.reset();
}

void InputRecorder::applicationPaused(bool paused) { pendingNotices_.push_back({AppNotice::Kind::Pause, paused}); }

void InputRecorder::applicationFocused(bool focused) { pendingNotices_.push_back({AppNotice::Kind::Focus, focused}); }

void InputRecorder::finish() {
  if (finished_) return;
  finished_ = true;
  sink_(InputRecording::endLine({recorded_, lastDigest_}));
}

}  // namespace platform
