/*
 * Runs the whole backend loop against the fixture's engine in an offscreen window with audio off,
 * and checks how a run ends and what it leaves behind. A run stops either at its frame limit or at
 * a quit event taken from SDL's queue. Both ways must leave the engine quitting, and the return
 * value is the number of frames run.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

/// Stands for the player closing the window: after a few frames it posts the window system's quit
/// event, and it records the quit notification that whatever saves on quit relies on.
class WindowCloser : public Component {
 public:
  int closeAfterFrames = 3;
  int frames = 0;
  bool heardQuit = false;

 protected:
  void update() override {
    // Equality, not a minimum, so the event is posted once, in the third update.
    if (++frames != closeAfterFrames) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  void onApplicationQuit() override { heardQuit = true; }
};

using SdlBackendTest = EngineFixture;

SdlBackend::Options offscreen(std::optional<int> frames) {
  SdlBackend::Options options;
  options.window = SdlWindow::Options{"backend test", 120, 200, true, true, {}};
  options.frames = frames;
  options.audio = false;
  return options;
}

TEST_F(SdlBackendTest, ClosingTheWindowQuitsThroughTheEngine) {
  auto& closer = SceneObject::create("Closer").addComponent<WindowCloser>();
  // The limit of 100 lies far above 3, so a result of 3 shows that the quit event ended the run.
  SdlBackend backend(offscreen(100));
  EXPECT_EQ(backend.run(engine), 3) << "the frame after the close is not run";
  EXPECT_TRUE(engine.isQuitting());
  EXPECT_TRUE(closer.heardQuit);
}

TEST_F(SdlBackendTest, RunOfSomeFramesEndsWithTheirScreenshot) {
  const std::string path = (std::filesystem::temp_directory_path() / "piperocket-backend-test.png").string();
  // A picture left by an earlier run would otherwise satisfy the size check below.
  std::filesystem::remove(path);
  SdlBackend::Options options = offscreen(4);
  options.screenshotPath = path;
  SdlBackend backend(options);
  EXPECT_EQ(backend.run(engine), 4);
  EXPECT_TRUE(backend.screenshotsWritten());
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  std::filesystem::remove(path);
  EXPECT_TRUE(engine.isQuitting()) << "the run ends with the quit notification";
}

TEST_F(SdlBackendTest, ManualClockGivesEveryFrameASixtiethOfASecond) {
  SdlBackend::Options options = offscreen(30);
  options.manualClock = dynamic_cast<ManualClock*>(&engine.clock());
  ASSERT_NE(options.manualClock, nullptr);
  SdlBackend backend(options);
  EXPECT_EQ(backend.run(engine), 30);
  // 30 frames of 1/60 s make 0.5 s, however long the run really took.
  EXPECT_NEAR(engine.time().time, 30.0 / 60.0, 1e-9);
}

}  // namespace
}  // namespace platform
