/*
 * Formats amounts as short texts and derives layout facts from the screen size. AbbreviateNumber
 * does the main work: it formats the amount, reads the text back as a number and moves up a unit
 * while that number still has four digits or more. The functions keep no state; the screen ones
 * query the current size on each call.
 */
#include "game/ui/AppUtility.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/render/Screen.h"
#include "platform/text/NumberFormat.h"

namespace {

/// The amount in units, rounded to two decimals with ties to even as a 32-bit float.
float unitsOf(float number, std::int64_t unit) {
  const float ratio = number / static_cast<float>(unit);
  // 1234567 in millions is 1.234567, which becomes 123 hundredths and so 1.23.
  return static_cast<float>(std::nearbyint(static_cast<double>(ratio) * 100.0) / 100.0);
}

/// The value a number text shows ("1,000.0" shows 1000).
double shownValue(const std::string& text) {
  // strtod stops at a comma and would read "1,000.0" as 1, so the grouping is removed first.
  std::string digits;
  for (char character : text) {
    if (character != ',') digits += character;
  }
  return std::strtod(digits.c_str(), nullptr);
}

}  // namespace

std::string AppUtility::AbbreviateNumber(float number, bool showCurrency) {
  if (!std::isfinite(number)) return "ERR";
  const std::string prefix = showCurrency ? "$" : "";
  // The unit is chosen by the rounded text, not the raw amount: 999999 shows as 1M, not 1000K.
  std::string text = RoundTheNumber(number);
  const char* letter = "";
  // Walks from K up to B. For 999999 the K step gives 1000, which is not below 1000, so the M step
  // follows and gives 1; the B test then ends the loop.
  for (auto unit = abbrevations.rbegin(); unit != abbrevations.rend(); ++unit) {
    if (std::fabs(number) < static_cast<float>(unit->first) && std::fabs(shownValue(text)) < 1000.0) break;
    // Divides the original amount each time, so rounding from a smaller unit does not carry over.
    text = RoundTheNumber(unitsOf(number, unit->first));
    letter = unit->second;
  }
  return prefix + text + letter;
}

std::string AppUtility::RoundTheNumber(float value) {
  if (std::fmod(value, 1.0f) == 0.0f) return platform::NumberFormat::format(value);
  return platform::NumberFormat::groupedN1(static_cast<double>(value));
}

std::array<float, 2> AppUtility::CalculateSocialItemCostByAd(int cost, float currentAd, float maxAd) {
  const float whole = static_cast<float>(cost);
  // For a cost of 100 with 1 of 4 advertisements watched, 75 remains and each one is worth 25.
  const float remaining = maxAd != 0.0f ? (maxAd - currentAd) / maxAd * whole : whole;
  const float perAd = maxAd != 0.0f ? 1.0f / maxAd * whole : std::numeric_limits<float>::infinity();
  return {remaining, perAd};
}

bool AppUtility::isIPad() { return platform::Screen::aspect() >= 0.7f; }

bool AppUtility::isIPhoneX() { return platform::Screen::aspect() < 0.5f; }

bool AppUtility::isPhone5s() { return platform::Screen::width() == 640 && platform::Screen::height() == 1136; }

float AppUtility::MOVEMENT_FACTOR() { return REF_WIDTH_RES / static_cast<float>(platform::Screen::width()); }
