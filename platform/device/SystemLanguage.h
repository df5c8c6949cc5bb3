#pragma once
// The language the user asked the system for, as a language tag ("de-DE"), read from the POSIX
// locale variables the way gettext chooses a message language:
//   1. the locale for messages is the first non-empty of LC_ALL, LC_MESSAGES, LANG;
//   2. if that locale is "C" or "POSIX" (or none is set), the language is English, "en";
//   3. otherwise LANGUAGE, a colon-separated priority list, wins when set: its first usable entry;
//   4. otherwise the locale itself.
// A locale name "language[_COUNTRY][.codeset][@modifier]" loses codeset and modifier: "de_DE.UTF-8"
// gives "de-DE", "en_US@euro" gives "en-US". A name that is not of that form (a path, a typo)
// also gives "en". Browsers set LANG from the page's preferred language, so this serves the web
// too.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class SystemLanguage {
 public:
  /// Reads one environment variable; nullopt when it is unset.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;

  /// English, without a country.
  SystemLanguage() = default;

  /// From the variables as `environment` reports them.
  static SystemLanguage fromEnvironment(const Environment& environment);
  /// From this process's environment.
  static SystemLanguage fromProcessEnvironment();
  /// From one locale name ("pt_BR.UTF-8"); nullopt when it names no language ("C", "", a path) or
  /// is malformed: every separator ("-" or "_", ".", "@") needs its part after it ("de-" has none).
  static std::optional<SystemLanguage> fromLocaleName(std::string_view localeName);

  /// Two or three lowercase letters: "de".
  const std::string& languageCode() const { return languageCode_; }
  /// Uppercase region ("DE"), or empty when the locale names none.
  const std::string& countryCode() const { return countryCode_; }
  /// "de-DE", or "de" without a country.
  std::string tag() const;

  bool operator==(const SystemLanguage& other) const = default;

 private:
  SystemLanguage(std::string languageCode, std::string countryCode)
      : languageCode_(std::move(languageCode)), countryCode_(std::move(countryCode)) {}

  std::string languageCode_ = "en";
  std::string countryCode_;
};

}  // namespace platform
