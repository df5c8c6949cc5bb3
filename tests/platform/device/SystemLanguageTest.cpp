/*
 * Checks how a system language is read from locale text, by two ways into SystemLanguage.
 * fromEnvironment() gets a lookup function, here backed by a map, so the tests neither read nor
 * change the real process environment. It yields a language for every case and falls back to
 * English. fromLocaleName() takes one name and gives an empty optional when the name breaks the
 * grammar. The tables pair input with the expected tag, and the loops add the input or a case name
 * to a failure so that the broken row can be found.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/device/SystemLanguage.h"

namespace platform {
namespace {

using Variables = std::map<std::string, std::string>;

// Keeps unset and empty apart: a missing key gives nullopt, a key mapped to "" gives an empty
// string. The tests need both, as both must end in the same fallback.
SystemLanguage languageOf(const Variables& variables) {
  return SystemLanguage::fromEnvironment(
      [&variables](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
      });
}

// One row: the variables set and the three readings expected. A language without a region has an
// empty countryCode and a tag without a hyphen, as "ja" does.
struct LanguageCase {
  Variables variables;
  const char* tag;
  const char* languageCode;
  const char* countryCode;
};

TEST(SystemLanguageTest, LocaleNamesBecomeLanguageTags) {
  const LanguageCase cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, "de-DE", "de", "DE"},
      {{{"LANG", "pt_BR"}}, "pt-BR", "pt", "BR"},
      {{{"LANG", "en_US@euro"}}, "en-US", "en", "US"},
      {{{"LANG", "sr_RS.UTF-8@latin"}}, "sr-RS", "sr", "RS"},
      {{{"LANG", "es_419.UTF-8"}}, "es-419", "es", "419"},
      {{{"LANG", "ja"}}, "ja", "ja", ""},
      {{{"LANG", "DE_de"}}, "de-DE", "de", "DE"},
      {{{"LANG", "fil_PH"}}, "fil-PH", "fil", "PH"},
      // Neutral, missing or meaningless locales read as English.
      {{{"LANG", "C"}}, "en", "en", ""},
      {{{"LANG", "POSIX"}}, "en", "en", ""},
      {{{"LANG", "C.UTF-8"}}, "en", "en", ""},
      {{{"LANG", ""}}, "en", "en", ""},
      {{}, "en", "en", ""},
      {{{"LANG", "/usr/lib/locale/custom"}}, "en", "en", ""},
      {{{"LANG", "english_United States.1252"}}, "en", "en", ""},
  };
  for (const LanguageCase& test : cases) {
    // The rows here set at most one variable, so its value names the row. The empty map must be
    // tested first, because begin() of an empty map cannot be dereferenced.
    const std::string described =
        test.variables.empty() ? "nothing set" : test.variables.begin()->second;
    const SystemLanguage language = languageOf(test.variables);
    EXPECT_EQ(language.tag(), test.tag) << described;
    EXPECT_EQ(language.languageCode(), test.languageCode) << described;
    EXPECT_EQ(language.countryCode(), test.countryCode) << described;
  }
}

// One grammar, language[(_|-)REGION][.codeset][@modifier]: a part's separator comes with the
// part, so a name that ends in a separator is malformed however it ends.
TEST(SystemLanguageTest, AMalformedLocaleNameNamesNoLanguage) {
  const struct {
    const char* name;
    const char* tag;  // null: refused
  } cases[] = {
      {"de", "de"},
      {"de-DE", "de-DE"},
      {"de_DE", "de-DE"},
      {"de_DE.UTF-8", "de-DE"},
      {"de.UTF-8", "de"},
      {"sr_RS.UTF-8@latin", "sr-RS"},
      {"ca_ES@valencia", "ca-ES"},
      {"es-419", "es-419"},
      {"de-", nullptr},
      {"de_", nullptr},
      {"de.", nullptr},
      {"de@", nullptr},
      {"de-DE-", nullptr},
      {"de_DE.", nullptr},
      {"de_DE.UTF-8@", nullptr},
      {"de_DE@euro.UTF-8", nullptr},
      {"de-DE_AT", nullptr},
      {"de--DE", nullptr},
      {"de.UTF 8", nullptr},
      {"d", nullptr},
      {"deut", nullptr},
      {"", nullptr},
  };
  for (const auto& test : cases) {
    const std::optional<SystemLanguage> language = SystemLanguage::fromLocaleName(test.name);
    if (test.tag == nullptr) {
      // The message dereferences the optional, which is fine here: it is evaluated only when the
      // expectation fails, and then a language is present.
      EXPECT_FALSE(language) << "'" << test.name << "' read as " << language->tag();
    } else {
      // ASSERT leaves the test before the next line could dereference an empty optional.
      ASSERT_TRUE(language) << test.name;
      EXPECT_EQ(language->tag(), test.tag) << test.name;
    }
  }
}

// LANGUAGE is a colon-separated list whose unusable entries are passed over: in "C:x:nb_NO", C is
// neutral and x too short, so nb-NO results. It counts only when the locale itself names a
// language; with LANG=C or no locale the answer stays "en".
TEST(SystemLanguageTest, VariablesTakePrecedenceInGettextOrder) {
  const struct {
    const char* name;
    Variables variables;
    const char* tag;
  } cases[] = {
      {"LC_ALL over the rest",
       {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}},
       "fr-FR"},
      {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}}, "it-IT"},
      {"an empty variable counts as unset", {{"LC_ALL", ""}, {"LANG", "de_DE"}}, "de-DE"},
      {"LANGUAGE over the locale", {{"LANGUAGE", "tr_TR:de"}, {"LANG", "de_DE.UTF-8"}}, "tr-TR"},
      {"LANGUAGE's first usable entry", {{"LANGUAGE", "C:x:nb_NO"}, {"LANG", "de_DE"}}, "nb-NO"},
      {"an unusable LANGUAGE leaves the locale", {{"LANGUAGE", "::"}, {"LANG", "de_DE"}}, "de-DE"},
      {"the C locale ignores LANGUAGE", {{"LANGUAGE", "fr"}, {"LANG", "C"}}, "en"},
      {"LANGUAGE alone is ignored", {{"LANGUAGE", "fr"}}, "en"},
      {"an overriding C locale wins", {{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "en"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(languageOf(test.variables).tag(), test.tag) << test.name;
  }
}

}  // namespace
}  // namespace platform
