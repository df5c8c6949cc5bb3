#pragma once
// Linear RGBA colour with float channels, nominally 0..1 (values outside are kept: HDR, maths).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Mathf.h"

namespace platform {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // ---- Construction ----------------------------------------------------------------------------

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}
  /// Channels 0..255 divided by 255.
  static constexpr Color fromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                   std::uint8_t alpha = 255) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
  }

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  /// The game engine's yellow, slightly warm: (1, 0.92, 0.016), not pure (1, 1, 0).
  static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  /// Transparent black.
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // ---- Hexadecimal text ------------------------------------------------------------------------

  /// "#RRGGBBAA" in upper case, each channel clamped to 0..1 and rounded to the nearest byte.
  std::string toHex() const;
  /// Reads "#RRGGBB" (alpha 1) or "#RRGGBBAA", digits in either case, the '#' optional. Returns
  /// false and leaves out untouched for anything else.
  static bool fromHex(std::string_view text, Color& out);
  /// HTML colour strings: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (the '#' required) or one of the
  /// names red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver,
  /// grey, gray, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta (any case).
  /// Returns false and leaves out untouched when the text is none of these.
  static bool tryParseHtml(std::string_view text, Color& out);

  // ---- Arithmetic ------------------------------------------------------------------------------

  constexpr Color operator+(Color other) const {
    return {r + other.r, g + other.g, b + other.b, a + other.a};
  }
  constexpr Color operator-(Color other) const {
    return {r - other.r, g - other.g, b - other.b, a - other.a};
  }
  /// Component-wise (tinting).
  constexpr Color operator*(Color other) const {
    return {r * other.r, g * other.g, b * other.b, a * other.a};
  }
  constexpr Color operator*(float scalar) const {
    return {r * scalar, g * scalar, b * scalar, a * scalar};
  }
  constexpr Color operator/(float scalar) const {
    return {r / scalar, g / scalar, b / scalar, a / scalar};
  }
  constexpr Color& operator+=(Color other) { return *this = *this + other; }
  constexpr Color& operator-=(Color other) { return *this = *this - other; }
  constexpr Color& operator*=(Color other) { return *this = *this * other; }
  constexpr Color& operator*=(float scalar) { return *this = *this * scalar; }

  /// Exact comparison; use `approximately` for computed values.
  constexpr bool operator==(const Color&) const = default;

  // ---- Queries ---------------------------------------------------------------------------------

  /// The same colour with another alpha.
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr float maxColorComponent() const { return Mathf::max(Mathf::max(r, g), b); }

  /// t clamped to [0, 1]; all four channels interpolate.
  static constexpr Color lerp(Color from, Color to, float t) {
    return lerpUnclamped(from, to, Mathf::clamp01(t));
  }
  static constexpr Color lerpUnclamped(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }
};

constexpr Color operator*(float scalar, Color color) { return color * scalar; }

/// True when no channel of a and b differs by more than `tolerance`.
constexpr bool approximately(Color a, Color b, float tolerance = 1e-5f) {
  return Mathf::abs(a.r - b.r) <= tolerance && Mathf::abs(a.g - b.g) <= tolerance &&
         Mathf::abs(a.b - b.b) <= tolerance && Mathf::abs(a.a - b.a) <= tolerance;
}

}  // namespace platform
