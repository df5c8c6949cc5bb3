#pragma once
// Plays an InputRecording back into an engine on a manual clock: before each frame the recorded
// notices go to the engine, the recorded screen to the screen and the recorded events into the
// input queue, exactly as the backend handed them over; then the frame runs for its recorded
// length, so game time and real time follow the recording, not the wall clock. At the end of each
// frame with a stored digest the game's digest is compared, and the run stops at the first frame
// that differs.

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

  explicit InputPlayer(const InputRecording& recording) : recording_(recording) {}

  /// Frames the recording covers: its end line's count, or the last recorded frame's.
  long long frameCount() const;
  /// Sets the screen the recording began with; call before the first frame.
  void applyStartingScreen() const;
  /// Plays the next frame; false once every frame has been played. Throws when the engine does
  /// not run on a manual clock.
  bool playFrame(Engine& engine);
  long long framesPlayed() const { return played_; }
  /// The digest the recording stored for `frame`, if any.
  std::optional<std::uint64_t> storedDigest(long long frame) const;

  /// Plays every frame, comparing the stored digests; `afterFrame(frame, digest)` follows every
  /// frame (the digest then computed is passed only for frames that stored one, or when
  /// `digestEveryFrame` asks for every frame).
  Outcome run(Engine& engine, const Digest& digest,
              const std::function<void(long long frame, std::optional<std::uint64_t> digest)>& afterFrame = {},
              bool digestEveryFrame = false);

 private:
  const InputRecording& recording_;
  std::size_t nextLine_ = 0;
  long long played_ = 0;
  double deltaTime_ = 0.0;
};

}  // namespace platform
