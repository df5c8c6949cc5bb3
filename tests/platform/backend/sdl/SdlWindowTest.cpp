/*
 * Checks how the window turns SDL events into engine input, screen size and requests. Each test
 * pushes events into SDL's queue, and pumpEvents drains them into the engine. Input is read after
 * an engine step, while requests come straight back from the pump.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

/// An offscreen window of 100 x 200 points and SDL events pushed into its queue, as the window
/// system would deliver them.
class SdlWindowTest : public EngineFixture {
 protected:
  // The assertion leaves only this helper, so a failed push is reported but the calling test goes
  // on.
  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  void pushMouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.windowID = SDL_GetWindowID(window.handle());
    push(event);
  }

  void pushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    push(event);
  }

  // Pumping comes first so that the step already sees the new events.
  SdlWindow::Requests pumpAndStep() {
    const SdlWindow::Requests requests = window.pumpEvents(engine);
    step();
    return requests;
  }

  SdlWindow window{SdlWindow::Options{"input test", 100, 200, true, true, {}}};
};

TEST_F(SdlWindowTest, ScreenFollowsTheDrawableSize) {
  window.pumpEvents(engine);
  EXPECT_EQ(Screen::width(), window.drawableWidth());
  EXPECT_EQ(Screen::height(), window.drawableHeight());
  EXPECT_EQ(Screen::width(), 100);
  EXPECT_EQ(Screen::height(), 200);
}

TEST_F(SdlWindowTest, LeftButtonIsThePrimaryPointerCountedFromTheLowerLeft) {
  pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  pumpAndStep();
  EXPECT_TRUE(engine.input().mouseButton(0));
  // Half a point is added to reach the pixel's centre, and y is flipped: 20 from the top becomes
  // 200 - 20.5 = 179.5 from the bottom.
  EXPECT_NEAR(engine.input().pointerPosition().x, 10.5f, 1e-3f);
  EXPECT_NEAR(engine.input().pointerPosition().y, 200.0f - 20.5f, 1e-3f);

  pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
  pumpAndStep();
  EXPECT_FALSE(engine.input().mouseButton(0));
  EXPECT_NEAR(engine.input().pointerPosition().x, 30.5f, 1e-3f);
}

TEST_F(SdlWindowTest, FingersBecomeTouches) {
  SDL_Event event{};
  event.type = SDL_FINGERDOWN;
  event.tfinger.fingerId = 77;
  event.tfinger.x = 0.25f;
  event.tfinger.y = 0.25f;
  push(event);
  pumpAndStep();
  ASSERT_EQ(engine.input().touchCount(), 1);
  // Finger positions are fractions of the window: 0.25 of 100 is 25 across, and 0.25 of 200 is 50
  // from the top, so 150 from the bottom.
  EXPECT_NEAR(engine.input().touch(0).position.x, 25.0f, 1e-3f);
  EXPECT_NEAR(engine.input().touch(0).position.y, 150.0f, 1e-3f) << "from the bottom";
  EXPECT_TRUE(engine.input().mouseButton(0)) << "the first finger is the primary pointer";
  // The same event is reused, so the release carries finger id 77 and matches the touch that
  // began.
  event.type = SDL_FINGERUP;
  push(event);
  pumpAndStep();
  EXPECT_FALSE(engine.input().mouseButton(0));
}

TEST_F(SdlWindowTest, KeysAreHeldUntilReleasedAndRepeatsAreNotPresses) {
  pushKey(SDL_KEYDOWN, SDLK_SPACE);
  // The repeat arrives in the same pump as the press, and the key must still read as held
  // afterwards.
  pushKey(SDL_KEYDOWN, SDLK_SPACE, 1);
  pumpAndStep();
  EXPECT_TRUE(engine.input().key(KeyCode::Space));
  pushKey(SDL_KEYUP, SDLK_SPACE);
  pumpAndStep();
  EXPECT_FALSE(engine.input().key(KeyCode::Space));
}

TEST_F(SdlWindowTest, ScreenshotKeyAndClosingAreRequestsToTheBackend) {
  pushKey(SDL_KEYDOWN, SdlWindow::kScreenshotKey);
  EXPECT_TRUE(window.pumpEvents(engine).screenshot);
  // Nothing was pushed since the last pump, so the request must not linger.
  EXPECT_FALSE(window.pumpEvents(engine).screenshot) << "once per press";
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_TRUE(window.pumpEvents(engine).quit);
}

}  // namespace
}  // namespace platform
