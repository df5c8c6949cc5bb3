/*
 * Feeds a recording's frame lines back into an engine, one engine frame per playFrame call. Both
 * public constructors reduce their source to one callable that yields the lines in order. One line
 * is read ahead and held until the count of played frames reaches its number; a frame without a
 * line runs with no new input and the last recorded length. The run method drives playFrame and
 * compares digests.
 */
#include "platform/input/InputPlayer.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {
void applyScreen(const ScreenShape& screen) {
  Screen::setSize(screen.width, screen.height);
  Screen::setDpi(screen.dpi);
  Screen::setSafeArea(screen.safeArea);
}
}  // namespace

InputPlayer::InputPlayer(const InputRecording::Header& header, const std::optional<InputRecording::End>& end,
                         long long frameCount, NextLine nextLine)
    : startingScreen_(header.screen), end_(end), frameCount_(frameCount), nextLine_(std::move(nextLine)) {
  pending_ = nextLine_();
}

InputPlayer::InputPlayer(const InputRecording& recording)
    : InputPlayer(recording.header, recording.end, recording.frameCount(),
                  [&recording, line = std::size_t{0}]() mutable -> std::optional<InputRecording::Frame> {
                    if (line >= recording.frames.size()) return std::nullopt;
                    return recording.frames[line++];
                  }) {}

InputPlayer::InputPlayer(InputRecording::Reader& reader)
    : InputPlayer(reader.header(), reader.end(), reader.frameCount(), [&reader] { return reader.next(); }) {}

void InputPlayer::applyStartingScreen() const { applyScreen(startingScreen_); }

bool InputPlayer::playFrame(Engine& engine) {
  if (played_ >= frameCount_) return false;
  const long long number = played_ + 1;
  stored_.reset();
  if (pending_ && pending_->number == number) {
    const InputRecording::Frame line = std::move(*pending_);
    pending_ = nextLine_();
    for (const AppNotice& notice : line.notices) {
      if (notice.kind == AppNotice::Kind::Pause) {
        engine.setPaused(notice.value);
      } else {
        engine.setFocused(notice.value);
      }
    }
    if (line.screen) applyScreen(*line.screen);
    for (const InputEvent& event : line.events) engine.input().push(event);
    if (line.deltaTime) deltaTime_ = *line.deltaTime;
    stored_ = line.digest;
  }
  // The last frame may have no line of its own, so the end line supplies its digest, replacing a
  // frame line's if both exist.
  if (end_ && end_->frames == number) stored_ = end_->digest;
  played_ = number;
  engine.setFrameRealtime(true);  // as the recording engine had it
  engine.advance(deltaTime_);
  return true;
}

InputPlayer::Outcome InputPlayer::run(
    Engine& engine, const Digest& digest,
    const std::function<void(long long frame, std::optional<std::uint64_t> digest)>& afterFrame,
    bool digestEveryFrame) {
  Outcome outcome;
  long long lastAgreed = 0;
  // A quitting engine (a signal stopped the replay) ends it after the frame that quit.
  while (!engine.isQuitting() && playFrame(engine)) {
    outcome.framesPlayed = played_;
    const std::optional<std::uint64_t> stored = stored_;
    std::optional<std::uint64_t> actual;
    // The final frame is digested even if nothing was stored for it, so the outcome still carries
    // a digest.
    if (digest && (stored || digestEveryFrame || played_ == frameCount_)) actual = digest();
    if (actual) outcome.digest = *actual;
    if (afterFrame) afterFrame(played_, actual);
    if (stored && actual) {
      if (*stored != *actual) {
        // The pair brackets the divergence: agreement at 60 and a mismatch at 120 place its first
        // visible effect in frames 61 to 120.
        outcome.mismatch = Mismatch{played_, *stored, *actual, lastAgreed};
        break;
      }
      lastAgreed = played_;
    }
  }
  return outcome;
}

}  // namespace platform
