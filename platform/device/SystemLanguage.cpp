/*
 * Turns POSIX-style locale names into a normalized language code and optional region code. The
 * process environment reaches the parsing code through a lookup callback, so the selection logic
 * runs the same on any source of variables. One variable is picked as the locale, a neutral locale
 * ends the search, and otherwise the priority list is tried before the locale itself. Parsing is
 * strict: a malformed name gives no value, and the caller moves on to its next candidate or to a
 * default-constructed result.
 */
#include "platform/device/SystemLanguage.h"

#include <cstdlib>

namespace platform {
namespace {

// Plain range checks keep this to ASCII whatever the C locale is, and bytes of multibyte
// characters simply fail.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlphanumeric(char c) { return isLetter(c) || isDigit(c); }
/// "UTF-8", "ISO8859-15", "utf8".
bool isCodesetCharacter(char c) { return isAlphanumeric(c) || c == '-' || c == '_'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True for an empty text, so callers must check for emptiness or size themselves.
bool allOf(std::string_view text, bool (*test)(char)) {
  for (char c : text) {
    if (!test(c)) return false;
  }
  return true;
}

// A name with nothing before its codeset or modifier, such as ".UTF-8", counts as neutral too.
bool isNeutralLocale(std::string_view locale) {
  // "C.UTF-8" is the C locale with another codeset.
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  return base.empty() || base == "C" || base == "POSIX";
}

std::optional<std::string> nonEmpty(const SystemLanguage::Environment& environment,
                                    const char* name) {
  std::optional<std::string> value = environment(name);
  // A variable set to nothing counts as unset, so an empty LC_ALL does not hide LANG.
  if (value && value->empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SystemLanguage> SystemLanguage::fromLocaleName(std::string_view localeName) {
  // language[(_|-)REGION][.codeset][@modifier]: each part that has its separator has a text after
  // it, so "de-", "de_", "de." and "de-DE-" are malformed alike.
  const std::size_t at = localeName.find('@');
  // The modifier is cut off before the dot is searched for. "pt_BR.UTF-8@euro" splits into "euro",
  // then "UTF-8", then the base "pt_BR".
  const std::string_view modifier = at == std::string_view::npos ? std::string_view() : localeName.substr(at + 1);
  const std::string_view beforeModifier = localeName.substr(0, at);
  const std::size_t dot = beforeModifier.find('.');
  const std::string_view codeset = dot == std::string_view::npos ? std::string_view() : beforeModifier.substr(dot + 1);
  const std::string_view base = beforeModifier.substr(0, dot);
  if (at != std::string_view::npos && (modifier.empty() || !allOf(modifier, isAlphanumeric))) return std::nullopt;
  if (dot != std::string_view::npos && (codeset.empty() || !allOf(codeset, isCodesetCharacter))) return std::nullopt;

  // Only the first separator splits, so in "zh-Hans-CN" the region would be "Hans-CN", which the
  // size checks refuse.
  const std::size_t separator = base.find_first_of("_-");
  const std::string_view language = base.substr(0, separator);
  const std::string_view country =
      separator == std::string_view::npos ? std::string_view() : base.substr(separator + 1);
  if (language.size() < 2 || language.size() > 3 || !allOf(language, isLetter)) {
    return std::nullopt;
  }
  // A region is two letters ("BR") or three digits ("419").
  const bool countryIsValid = separator == std::string_view::npos ||
                              (country.size() == 2 && allOf(country, isLetter)) ||
                              (country.size() == 3 && allOf(country, isDigit));
  if (!countryIsValid) return std::nullopt;

  std::string languageCode;
  for (char c : language) languageCode += lower(c);
  std::string countryCode;
  for (char c : country) countryCode += upper(c);
  return SystemLanguage(std::move(languageCode), std::move(countryCode));
}

SystemLanguage SystemLanguage::fromEnvironment(const Environment& environment) {
  std::optional<std::string> locale = nonEmpty(environment, "LC_ALL");
  if (!locale) locale = nonEmpty(environment, "LC_MESSAGES");
  if (!locale) locale = nonEmpty(environment, "LANG");
  // This comes before LANGUAGE is read, so a neutral locale overrides the priority list.
  if (!locale || isNeutralLocale(*locale)) return SystemLanguage();

  if (const std::optional<std::string> priorities = nonEmpty(environment, "LANGUAGE")) {
    std::string_view rest = *priorities;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      // Entries that do not parse are skipped, empty ones included: "C::fr_CA" yields "fr" with
      // "CA".
      if (std::optional<SystemLanguage> language = fromLocaleName(entry)) return *language;
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  return fromLocaleName(*locale).value_or(SystemLanguage());
}

SystemLanguage SystemLanguage::fromProcessEnvironment() {
  return fromEnvironment([](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    // Constructing a std::string from a null pointer is undefined, so an unset variable must be
    // caught first.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

std::string SystemLanguage::tag() const {
  // The separator is a hyphen whichever one was parsed: "PT_br" comes out as "pt-BR".
  return countryCode_.empty() ? languageCode_ : languageCode_ + "-" + countryCode_;
}

}  // namespace platform
