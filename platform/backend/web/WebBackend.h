#pragma once
// Runs the engine in a browser page: the page's animation frames drive the engine's frames (the
// backend never blocks nor loops), the renderer draws into the canvas's WebGL 2 context, the
// mixer feeds Web Audio, the browser's vibration call is the device's motor, and the engine's
// log goes to the browser's console. A hidden page pauses the engine (its pause notification)
// and writes the persistent storage back at once; a page shown again resumes.
//
//   WebBackend::start(std::move(engine), {});   // returns at once; main may return after it
//
// The backend owns the engine from then on, for the page's lifetime or until the engine quits.

#include <memory>
#include <string>

namespace platform {

class Engine;

class WebBackend {
 public:
  struct Options {
    /// The canvas element's selector.
    std::string canvas = "#canvas";
    bool audio = true;
  };

  /// Routes the log to the console, opens the canvas (throws std::runtime_error without WebGL 2,
  /// after telling the page) and hands the frames to the browser.
  static void start(std::unique_ptr<Engine> engine, Options options);

  ~WebBackend();
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

 private:
  struct Parts;
  WebBackend(std::unique_ptr<Engine> engine, const Options& options);
  static void frameCallback(void* self);
  /// One animation frame; false once the engine quits.
  bool frame();

  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Parts> parts_;
  int frames_ = 0;
};

}  // namespace platform
