#pragma once
// The display the game draws on: size in pixels, density and the safe area that notches and
// rounded corners leave free. A backend keeps it up to date through `Screen::setSize`; a test sets
// whatever shape it needs.
//
// Points are the unit a layout is judged in (a finger is about 44 of them): CSS pixels in a
// browser, the window's own units on the desktop. The backend says how many pixels make one.
//
// The state lives in a module of the running engine (`ScreenState`), installed by the first
// setter. Until then, and when no engine runs, the accessors answer with the phone the game is
// designed for: 1080 x 1920 pixels, portrait, 480 dpi, 3 pixels per point, the whole screen safe.

#include "platform/engine/EngineModule.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace platform {

/// What notches, rounded corners and system bars take from each edge of the screen, in points.
struct SafeAreaInsets {
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;

  bool operator==(const SafeAreaInsets& other) const {
    return top == other.top && right == other.right && bottom == other.bottom && left == other.left;
  }
  bool operator!=(const SafeAreaInsets& other) const { return !(*this == other); }
};

/// The screen as the running engine knows it. Reach it through `Screen`.
struct ScreenState final : EngineModule {
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr float kDefaultDpi = 480.0f;

  int width = kDefaultWidth;
  int height = kDefaultHeight;
  float dpi = kDefaultDpi;
  float pixelsPerPoint = kDefaultDpi / 160.0f;
  /// Pixels from the lower-left corner.
  Rect safeArea{0.0f, 0.0f, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
};

class Screen {
 public:
  // ---- Queries (defaults when no engine runs or nothing was set) --------------------------------

  static int width();
  static int height();
  /// width / height.
  static float aspect();
  static float dpi();
  /// The part of the screen free of notches and rounded corners, in pixels from the lower-left.
  static Rect safeArea();
  /// Screen pixels per point.
  static float pixelsPerPoint();
  /// The screen's size in points.
  static Vector2 sizeInPoints();
  /// What lies outside the safe area at each edge, in points.
  static SafeAreaInsets safeAreaInsets();

  // ---- Backend and tests (need a running engine) ------------------------------------------------

  /// Sizes below one pixel are refused with a logged error. The safe area becomes the whole
  /// screen; set a smaller one afterwards.
  static void setSize(int width, int height);
  /// Non-positive values are refused with a logged error.
  static void setDpi(float dpi);
  /// Clipped to the screen; an area with nothing left inside the screen is refused (logged).
  static void setSafeArea(Rect area);
  /// The safe area as what notches take from each edge, in points (so after `setSize` and
  /// `setPixelsPerPoint`). Negative or non-finite insets are refused (logged), as are insets that
  /// leave nothing.
  static void setSafeAreaInsets(SafeAreaInsets insets);
  /// Positive and finite, else refused (logged). The safe area keeps its pixels.
  static void setPixelsPerPoint(float pixels);

  /// The running engine's screen module, installed on first use. Throws std::logic_error when no
  /// engine runs. Install it before the first frame when an engine module reads it.
  static ScreenState& state();
};

}  // namespace platform
