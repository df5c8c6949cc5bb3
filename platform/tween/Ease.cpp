/*
 * Computes the easing curves and translates between a curve and its name. evaluateEase answers
 * both ends itself and passes on just the times strictly between 0 and 1, for which interior picks
 * the formula. The name table and the enum are tied by position: an enumerator's value is its
 * index in the table, for both directions of lookup.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

constexpr float kBackOvershoot = 1.70158f;
// Scaled so that each half of the in-out curve swings by the same 10% as the one-sided curves.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Elastic curves oscillate with a period of 0.3 of the duration (0.45 for in-out), amplitude 1.
constexpr float kElasticFrequency = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOutFrequency = 2.0f * Mathf::PI / 4.5f;

// The order must follow the enum: easeName indexes with the enumerator's value and tryParseEase
// casts the found index back. The assertion below compares the count alone, so two swapped names
// would still compile.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce"};
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1, "every ease needs its name");

float power(float t, int exponent) {
  float result = 1.0f;
  for (int i = 0; i < exponent; ++i) result *= t;
  return result;
}

float inPower(float t, int exponent) { return power(t, exponent); }
float outPower(float t, int exponent) {
  // Odd and even powers alike: 1 - (1 - t)^n.
  return 1.0f - power(1.0f - t, exponent);
}
float inOutPower(float t, int exponent) {
  // The factor 2^(n-1) brings the first half to 0.5 at the middle: for n = 3, 4 * 0.125 = 0.5. The
  // second half starts there too, as 1 - 1/2.
  if (t < 0.5f) return power(2.0f, exponent - 1) * power(t, exponent);
  return 1.0f - power(-2.0f * t + 2.0f, exponent) / 2.0f;
}

// Four parabolas of equal steepness, meeting at height 1. Since 7.5625 is 2.75 squared, the first
// reaches 1 at t = 1/2.75. Each later arc recentres t on its lowest point and is lifted to fit:
// the second dips to 0.75 at 1.5/2.75 and is back at 0.25 + 0.75 = 1 at 2/2.75.
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  // The last arc ends on 1 as well: at t = 1 the shifted t is 0.125/2.75, which gives 0.015625 +
  // 0.984375.
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Only for 0 < t < 1: the ends are answered before any curve is consulted.
float interior(Ease ease, float t) {
  // There is no default label, so a compiler that checks enum switches can point out an enumerator
  // without a case.
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * Mathf::PI / 2.0f);
    case Ease::OutSine:
      return std::sin(t * Mathf::PI / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(Mathf::PI * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return inPower(t, 2);
    case Ease::OutQuad:
      return outPower(t, 2);
    case Ease::InOutQuad:
      return inOutPower(t, 2);
    case Ease::InCubic:
      return inPower(t, 3);
    case Ease::OutCubic:
      return outPower(t, 3);
    case Ease::InOutCubic:
      return inOutPower(t, 3);
    case Ease::InQuart:
      return inPower(t, 4);
    case Ease::OutQuart:
      return outPower(t, 4);
    case Ease::InOutQuart:
      return inOutPower(t, 4);
    case Ease::InQuint:
      return inPower(t, 5);
    case Ease::OutQuint:
      return outPower(t, 5);
    case Ease::InOutQuint:
      return inOutPower(t, 5);
    // Penner's exponential curves miss their ends by 2^-10; the ends are exact by the caller.
    case Ease::InExpo:
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      // Both halves give 0.5 at the middle, where the exponents are 0: 1/2 and (2 - 1)/2.
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InElastic:
      // The power is a growing envelope, and the shift of 10.75 sets the phase so that the sine is
      // -1 at t = 1, which brings the curve to 1.
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticFrequency);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticFrequency) + 1.0f;
    case Ease::InOutElastic:
      // At t = 0.5 the sine's argument is -1.125 * 2 * PI / 4.5 = -PI/2, so both halves give 0.5
      // and join without a jump.
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                          std::sin((20.0f * t - 11.125f) * kElasticInOutFrequency)) /
                            2.0f
                      : std::pow(2.0f, -20.0f * t + 10.0f) *
                                std::sin((20.0f * t - 11.125f) * kElasticInOutFrequency) / 2.0f +
                            1.0f;
    case Ease::InBack:
      // Negative until t is about 0.63: at t = 0.5 it is 0.338 - 0.425, about -0.088.
      return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      // InBack mirrored, 1 - InBack(1 - t), written with u = t - 1; at t = 0.5 it is about 1.088.
      return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackInOutOvershoot;
      if (t < 0.5f) return (2.0f * t) * (2.0f * t) * ((c + 1.0f) * 2.0f * t - c) / 2.0f;
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InBounce:
      // OutBounce run backwards and upside down, so the small bounces come first.
      return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;  // not reached for a valid enumerator
}

}  // namespace

float evaluateEase(Ease ease, float t) {
  // Exact ends for every curve: a tween that completes lands on its end value, not near it.
  if (!(t > 0.0f)) return 0.0f;  // NaN counts as the start
  if (t >= 1.0f) return 1.0f;
  return interior(ease, t);
}

// An out-of-range value, negative ones included since they become huge as std::size_t, reads as
// "Linear". The view points at string literals and stays valid.
std::string_view easeName(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

bool tryParseEase(std::string_view name, Ease& out) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace platform
