/*
 * Replays a recording into an engine frame by frame and compares state digests on the way.
 * playFrame feeds one frame's notices, screen and events, then advances the engine; run repeats it
 * until the recording ends or a digest differs.
 */
#include "platform/input/InputPlayer.h"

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

long long InputPlayer::frameCount() const {
  // Without an end record the last recorded line decides, so nothing after it is played.
  if (recording_.end) return recording_.end->frames;
  return recording_.frames.empty() ? 0 : recording_.frames.back().number;
}

void InputPlayer::applyStartingScreen() const { applyScreen(recording_.header.screen); }

bool InputPlayer::playFrame(Engine& engine) {
  if (played_ >= frameCount()) return false;
  const long long number = played_ + 1;
  const InputRecording::Frame* line = nullptr;
  if (nextLine_ < recording_.frames.size() && recording_.frames[nextLine_].number == number) {
    line = &recording_.frames[nextLine_++];
  }
  if (line) {
    for (const AppNotice& notice : line->notices) {
      if (notice.kind == AppNotice::Kind::Pause) {
        engine.setPaused(notice.value);
      } else {
        engine.setFocused(notice.value);
      }
    }
    if (line->screen) applyScreen(*line->screen);
    // Queued before advance, whose frame applies them.
    for (const InputEvent& event : line->events) engine.input().push(event);
    if (line->deltaTime) deltaTime_ = *line->deltaTime;
  }
  played_ = number;
  engine.setFrameRealtime(true);  // as the recording engine had it
  engine.advance(deltaTime_);
  return true;
}

std::optional<std::uint64_t> InputPlayer::storedDigest(long long frame) const {
  if (recording_.end && recording_.end->frames == frame) return recording_.end->digest;
  // Lines are in frame order.
  std::size_t low = 0;
  // Binary search for the first line not before the frame: for 3 among 1, 4, 6 low stops at 4,
  // which does not match, so the result is empty.
  std::size_t high = recording_.frames.size();
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (recording_.frames[middle].number < frame) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < recording_.frames.size() && recording_.frames[low].number == frame) return recording_.frames[low].digest;
  return std::nullopt;
}

InputPlayer::Outcome InputPlayer::run(
    Engine& engine, const Digest& digest,
    const std::function<void(long long frame, std::optional<std::uint64_t> digest)>& afterFrame,
    bool digestEveryFrame) {
  Outcome outcome;
  long long lastAgreed = 0;
  while (playFrame(engine)) {
    outcome.framesPlayed = played_;
    const std::optional<std::uint64_t> stored = storedDigest(played_);
    std::optional<std::uint64_t> actual;
    // Computed only when a stored digest exists, the caller wants every frame, or this is the last
    // one.
    if (digest && (stored || digestEveryFrame || played_ == frameCount())) actual = digest();
    if (actual) outcome.digest = *actual;
    if (afterFrame) afterFrame(played_, actual);
    if (stored && actual) {
      if (*stored != *actual) {
        // lastAgreed is the latest frame whose digest matched, 0 when none did.
        outcome.mismatch = Mismatch{played_, *stored, *actual, lastAgreed};
        break;
      }
      lastAgreed = played_;
    }
  }
  return outcome;
}

}  // namespace platform
