/*
 * Opens an SDL window with an OpenGL ES 3.0 context, turns SDL events into engine input and keeps
 * the engine's Screen in step with the drawable. The constructor starts the video subsystem, then
 * makes the window and the context; the destructor undoes them in reverse. pumpEvents drains the
 * event queue, converting positions to engine pixels, and finishes with updateScreen. Sizes are
 * asked of SDL each time rather than stored, so a resize needs no event case of its own.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <optional>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

// Letters, digits and F1 to F12 are mapped by their distance from the first of the run, which
// holds only while KeyCode lists each run consecutively in the same order: SDLK_c is SDLK_a + 2
// and becomes KeyCode::A + 2. A key outside the table gives nullopt, and pumpEvents drops it.
std::optional<KeyCode> keyCodeOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return std::nullopt;
  }
}

/// The engine's mouse buttons: 0 left (the primary pointer), 1 right, 2 middle.
int buttonOf(Uint8 button) {
  // Other buttons, such as the side ones, give -1, which pumpEvents filters out.
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

SdlWindow::SdlWindow(const Options& options) : safeArea_(options.safeArea) {
  // Hints outlive the window: a later window without `offscreen` goes back to the environment's choice.
  if (options.offscreen) {
    // Override priority beats a driver named in the environment. The hint has to be in place
    // before SDL_InitSubSystem, which picks the driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  // Touches arrive as touches; the mouse must not pretend to be a finger, nor a finger a mouse.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A constructor that throws gets no destructor call, so each failure below undoes by hand what
  // already succeeded. SDL counts subsystem starts, so each successful one needs its own quit.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
  }
  // SDL uses these attributes while creating the window and the context, so they must be set
  // before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (window_ == nullptr) {
    // Copied first, since the cleanup calls may replace SDL's error text.
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open a window: " + reason);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    const std::string reason = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot make an OpenGL ES 3.0 context: " + reason);
  }
  SDL_GL_MakeCurrent(window_, context_);
}

SdlWindow::~SdlWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::drawableWidth() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return width;
}

int SdlWindow::drawableHeight() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return height;
}

// Acts on the current context, which the constructor made current; SDL reports success as 0.
bool SdlWindow::setSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::updateScreen() {
  const int width = drawableWidth();
  const int height = drawableHeight();
  if (width < 1 || height < 1) return;  // minimised: keep the last size
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // A 1080 pixel drawable over a 540 point window gives 2.0; a zero width falls back to 1.0
  // instead of dividing.
  const float pixelsPerPoint = windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1.0f;
  if (Screen::pixelsPerPoint() != pixelsPerPoint) Screen::setPixelsPerPoint(pixelsPerPoint);
  if (Screen::width() != width || Screen::height() != height || Screen::safeAreaInsets() != safeArea_) {
    Screen::setSize(width, height);
    Screen::setSafeAreaInsets(safeArea_);
  }
  // The display's density in drawable pixels; drivers that cannot tell (offscreen) keep the default.
  float diagonalDpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && windowWidth > 0 && SDL_GetDisplayDPI(display, &diagonalDpi, nullptr, nullptr) == 0 &&
      diagonalDpi > 0.0f) {
    // SDL's figure is scaled by the same ratio: 96 with 1080 pixels over 540 points gives 192.
    const float dpi = diagonalDpi * static_cast<float>(width) / static_cast<float>(windowWidth);
    if (Screen::dpi() != dpi) Screen::setDpi(dpi);
  }
}

Vector2 SdlWindow::toPixels(int x, int y) const {
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // With a 540 x 960 window over a 1080 x 1920 drawable both scales are 2: point (0, 0) becomes
  // (1, 1919) and point (0, 959) becomes (1, 1).
  const float scaleX = windowWidth > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(windowWidth) : 1.0f;
  const float scaleY = windowHeight > 0 ? static_cast<float>(drawableHeight()) / static_cast<float>(windowHeight) : 1.0f;
  // Events count from the top-left in points; the engine counts pixel centres from the lower-left.
  return {(static_cast<float>(x) + 0.5f) * scaleX,
          static_cast<float>(drawableHeight()) - (static_cast<float>(y) + 0.5f) * scaleY};
}

// SDL gives finger positions as fractions of the window from the top-left, so no size in points is
// needed: y = 0.25 on a 1920 pixel height becomes 1440 from the bottom.
Vector2 SdlWindow::fingerToPixels(float x, float y) const {
  return {x * static_cast<float>(drawableWidth()), (1.0f - y) * static_cast<float>(drawableHeight())};
}

SdlWindow::Requests SdlWindow::pumpEvents(Engine& engine) {
  Requests requests;
  InputState& input = engine.input();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT: requests.quit = true; break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) input.pushMouseMove(toPixels(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int button = buttonOf(event.button.button);
        // Drops unknown buttons and the mouse events SDL makes from touches, which already arrive
        // as fingers below.
        if (button >= 0 && event.button.which != SDL_TOUCH_MOUSEID) {
          input.pushMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, toPixels(event.button.x, event.button.y));
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                 : event.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                                : TouchPhase::Moved;
        input.pushTouch(fingers_.idOf(event.tfinger.fingerId), phase, fingerToPixels(event.tfinger.x, event.tfinger.y));
        // Released only after the Ended touch is pushed, because idOf still needs the finger for
        // that last event.
        if (phase == TouchPhase::Ended) fingers_.release(event.tfinger.fingerId);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        // F12 is also in keyCodeOf's range, so the game receives the key as well. Checking repeat
        // here keeps a held key to one screenshot.
        if (down && event.key.keysym.sym == kScreenshotKey && event.key.repeat == 0) requests.screenshot = true;
        if (event.key.repeat != 0) break;  // held keys stay held; repeats are not presses
        if (const std::optional<KeyCode> key = keyCodeOf(event.key.keysym.sym)) input.pushKey(*key, down);
        break;
      }
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: engine.setFocused(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: engine.setFocused(false); break;
          case SDL_WINDOWEVENT_MINIMIZED: engine.setPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED: engine.setPaused(false); break;
          default: break;
        }
        break;
      default: break;
    }
  }
  // Done once the queue is empty, so the engine's next frame sees the current size even when no
  // event arrived.
  updateScreen();
  return requests;
}

}  // namespace platform
