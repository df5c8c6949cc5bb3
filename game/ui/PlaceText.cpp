/*
 * Builds the place texts, the two worded ones from translated patterns: atFinish fits the word
 * from ordinal into a pattern of its own, so a language can put place and field size in either
 * order.
 */
#include "game/ui/PlaceText.h"

#include "framework/localization/Localization.h"

namespace {

std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
  // Only the first occurrence is replaced, and a pattern without the placeholder comes back
  // unchanged.
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

}  // namespace

std::string PlaceText::live(int place, int rockets) {
  if (place <= 0) return {};
  return std::to_string(place) + "/" + std::to_string(rockets);
}

std::string PlaceText::ordinal(int place) {
  using Orvel::Localization;
  switch (place) {
    case 1: return Localization::localized("1st");
    case 2: return Localization::localized("2nd");
    case 3: return Localization::localized("3rd");
    default: return replaced(Localization::localized("{0}th"), "{0}", std::to_string(place));
  }
}

std::string PlaceText::atFinish(int place, int rockets) {
  if (place <= 0) return {};
  if (place == 1) return ordinal(1);
  const std::string pattern = Orvel::Localization::localized("{0} of {1}");
  // With the untranslated pattern, place 3 of 5 goes from "{0} of {1}" to "3rd of {1}" to "3rd of
  // 5".
  return replaced(replaced(pattern, "{0}", ordinal(place)), "{1}", std::to_string(rockets));
}
