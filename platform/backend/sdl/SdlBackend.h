#pragma once
// Runs the engine in a window: events become input, the engine runs a frame, the renderer draws
// what it left, the mixer feeds the sound card, and the frame is presented. Frames are paced by
// the display (DeviceSettings' vsync count) or, with vsync off, by the target frame rate. Closing
// the window quits through the engine's quit notification, so whatever saves on quit saves.

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/backend/sdl/SdlWindow.h"

namespace platform {

class Engine;
class ManualClock;

class SdlBackend {
 public:
  struct Options {
    SdlWindow::Options window;
    /// Frames to run; without it the run lasts until the window closes or the engine quits.
    std::optional<int> frames;
    /// Where the picture the run ended with goes, and where the screenshot key writes; without
    /// it the key writes "piperocket-<frame>.png" in the working folder.
    std::optional<std::string> screenshotPath;
    /// Skip the sound card (tests).
    bool audio = true;
    /// The engine's clock when it is a manual one: each frame then advances it by 1/60 s and
    /// frames follow one another unpaced, so a run (and its screenshot) is the same every time.
    ManualClock* manualClock = nullptr;
  };

  /// A window larger than the driver can draw, refused before its first frame.
  struct UnsupportedSize : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  explicit SdlBackend(Options options) : options_(std::move(options)) {}

  /// Opens the window (throws std::runtime_error when it cannot, UnsupportedSize when the driver
  /// cannot draw a frame that large), runs the frames, then tells the engine that the application
  /// quits. Returns the frames run. A screenshot that cannot be written (the folder, or no memory
  /// for the picture) is logged as an error and shows in `screenshotsWritten`.
  int run(Engine& engine);
  /// After `run`: whether every screenshot asked for was written.
  bool screenshotsWritten() const { return screenshotsWritten_; }

 private:
  Options options_;
  bool screenshotsWritten_ = true;
};

}  // namespace platform
