#pragma once
// What players with a colour-vision deficiency see, and how far two colours stand apart for
// anyone: the common dichromacy simulations as matrices on linear RGB (the full-severity
// protanopia, deuteranopia and tritanopia of Machado, Oliveira and Fernandes, 2009) and the
// contrast ratio of two colours' relative luminances, 1:1 to 21:1 (text needs 4.5:1, shapes 3:1).

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Color.h"

namespace colour_vision {

enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Vision, 4> kVisions = {Vision::Typical, Vision::Protanopia, Vision::Deuteranopia,
                                                   Vision::Tritanopia};

inline const char* nameOf(Vision vision) {
  switch (vision) {
    case Vision::Typical: return "typical vision";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
  }
  return "?";
}

inline float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
inline float toSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

/// `colour` (sRGB) as seen with `vision`, in sRGB.
inline platform::Color simulate(platform::Color colour, Vision vision) {
  using Matrix = std::array<std::array<float, 3>, 3>;
  static constexpr Matrix kProtanopia = {{{0.152286f, 1.052583f, -0.204868f},
                                          {0.114503f, 0.786281f, 0.099216f},
                                          {-0.003882f, -0.048116f, 1.051998f}}};
  static constexpr Matrix kDeuteranopia = {{{0.367322f, 0.860646f, -0.227968f},
                                            {0.280085f, 0.672501f, 0.047413f},
                                            {-0.011820f, 0.042940f, 0.968881f}}};
  static constexpr Matrix kTritanopia = {{{1.255528f, -0.076749f, -0.178779f},
                                          {-0.078411f, 0.930809f, 0.147602f},
                                          {0.004733f, 0.691367f, 0.303900f}}};
  const Matrix* matrix = vision == Vision::Protanopia     ? &kProtanopia
                         : vision == Vision::Deuteranopia ? &kDeuteranopia
                         : vision == Vision::Tritanopia   ? &kTritanopia
                                                          : nullptr;
  if (!matrix) return colour;
  const float in[3] = {toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)};
  float out[3];
  for (int row = 0; row < 3; ++row) {
    out[row] = (*matrix)[row][0] * in[0] + (*matrix)[row][1] * in[1] + (*matrix)[row][2] * in[2];
  }
  return platform::Color(toSrgb(out[0]), toSrgb(out[1]), toSrgb(out[2]), colour.a);
}

/// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline float luminance(platform::Color colour) {
  return 0.2126f * toLinear(colour.r) + 0.7152f * toLinear(colour.g) + 0.0722f * toLinear(colour.b);
}

/// (lighter + 0.05) / (darker + 0.05).
inline float contrastRatio(platform::Color a, platform::Color b) {
  const float la = luminance(a);
  const float lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace colour_vision
