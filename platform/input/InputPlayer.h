#pragma once
// Plays an InputRecording back into an engine on a manual clock: before each frame the recorded
// notices go to the engine, the recorded screen to the screen and the recorded events into the
// input queue, exactly as the backend handed them over; then the frame runs for its recorded
// length, so game time and real time follow the recording, not the wall clock. At the end of each
// frame with a stored digest the game's digest is compared, and the run stops at the first frame
// that differs. The frame lines come from a recording in memory or, one at a time, from a
// recording's reader.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/input/InputRecording.h"

namespace platform {

class Engine;

class InputPlayer {
 public:
  using Digest = std::function<std::uint64_t()>;

  struct Mismatch {
    long long frame = 0;
    std::uint64_t expected = 0;
    std::uint64_t actual = 0;
    /// The last frame whose stored digest agreed; 0 when none did.
    long long lastAgreed = 0;
  };
  struct Outcome {
    long long framesPlayed = 0;
    std::optional<Mismatch> mismatch;
    /// The digest after the last frame played.
    std::uint64_t digest = 0;
  };

  /// Plays `recording`, which must outlive the player.
  explicit InputPlayer(const InputRecording& recording);
  /// Plays the frame lines `reader` has not handed out yet; it must outlive the player.
  explicit InputPlayer(InputRecording::Reader& reader);

  /// Frames the recording covers: its end line's count, or the last recorded frame's.
  long long frameCount() const { return frameCount_; }
  /// Sets the screen the recording began with; call before the first frame.
  void applyStartingScreen() const;
  /// Plays the next frame; false once every frame has been played. Throws when the engine does
  /// not run on a manual clock.
  bool playFrame(Engine& engine);
  long long framesPlayed() const { return played_; }

  /// Plays every frame, comparing the stored digests, until the last or until the engine quits;
  /// `afterFrame(frame, digest)` follows every
  /// frame (the digest then computed is passed only for frames that stored one, or when
  /// `digestEveryFrame` asks for every frame).
  Outcome run(Engine& engine, const Digest& digest,
              const std::function<void(long long frame, std::optional<std::uint64_t> digest)>& afterFrame = {},
              bool digestEveryFrame = false);

 private:
  using NextLine = std::function<std::optional<InputRecording::Frame>()>;
  InputPlayer(const InputRecording::Header& header, const std::optional<InputRecording::End>& end, long long frameCount,
              NextLine nextLine);

  ScreenShape startingScreen_;
  std::optional<InputRecording::End> end_;
  long long frameCount_ = 0;
  NextLine nextLine_;
  /// The next frame line, read ahead of its frame.
  std::optional<InputRecording::Frame> pending_;
  /// The digest stored for the frame played last.
  std::optional<std::uint64_t> stored_;
  long long played_ = 0;
  double deltaTime_ = 0.0;
};

}  // namespace platform
