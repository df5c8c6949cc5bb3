/*
 * Splits the old and the new text into a label and a trailing number and, when the labels agree,
 * lets update move the shown number from one to the other. During a count the shown text lags
 * behind _target, which finish writes exactly as it was given.
 */
#include "game/ui/PowerPanelUI.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "framework/cameras/MotionSettings.h"
#include "game/ui/NumberText.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"

namespace {

/// A text that ends in a number: what comes before it, and the number.
struct Reading {
  std::string label;
  double number = 0.0;
  bool valid = false;
};

// "Power 12" gives the label "Power ", space included, and the number 12. The number has to reach
// the end of the text, so "12/4" or a text ending in a space is not valid and is shown without a
// count.
Reading read(const std::string& text) {
  Reading reading;
  const std::size_t space = text.find_last_of(' ');
  const std::size_t start = space == std::string::npos ? 0 : space + 1;
  if (start >= text.size()) return reading;
  const char* first = text.c_str() + start;
  char* end = nullptr;
  reading.number = std::strtod(first, &end);
  reading.valid = end == text.c_str() + text.size() && std::isfinite(reading.number);
  reading.label = text.substr(0, start);
  return reading;
}

std::string numberText(double value, bool whole) {
  return NumberText::defaultText(static_cast<float>(whole ? std::round(value) : value));
}

}  // namespace

void PowerPanelUI::setText(std::string value) {
  // During a count text() is already the target, so setting the same value again does not restart
  // the clock.
  if (value == text()) return;
  const Reading from = read(shownText());
  const Reading to = read(value);
  const bool counts = from.valid && to.valid && from.label == to.label && isActiveAndEnabled() &&
                      !Orvel::MotionSettings::isReducedMotion();
  if (!counts) {
    _counting = false;
    show(std::move(value));
    return;
  }
  // A count under way goes on from the number it shows.
  _from = from.number;
  _to = to.number;
  _label = to.label;
  _target = std::move(value);
  _elapsed = 0.0f;
  _counting = true;
}

void PowerPanelUI::update() {
  if (!_counting) return;
  _elapsed += platform::Time::unscaledDeltaTime();
  if (_elapsed >= COUNT_SECONDS) {
    finish();
    return;
  }
  const double eased = platform::evaluateEase(platform::Ease::OutCubic, _elapsed / COUNT_SECONDS);
  // Fractions show only if an end has one: halfway from 3 to 8 is 5.5 and reads "6", while halfway
  // from 2.5 to 4 reads "3.25".
  const bool whole = std::floor(_from) == _from && std::floor(_to) == _to;
  show(_label + numberText(_from + (_to - _from) * eased, whole));
}

void PowerPanelUI::onDisable() {
  // Without updates the count would stand still, so the final text is written now.
  if (_counting) finish();
}

void PowerPanelUI::finish() {
  _counting = false;
  show(std::move(_target));
  _target.clear();
}
