/*
 * Follows a translation from the device's language to the text on a label. A keys file pairs
 * identifiers with keys, and each language file pairs the same identifiers with translations, so a
 * key reaches its translation through the identifier. Localization::init asks the device for its
 * language code, picks a language file by it and builds the dictionary that localized() and the
 * labels read. The device and the localization are shared static state, so a test sets up the
 * device first, then calls init, and only then looks anything up.
 */
#include "framework/localization/Localization.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/localization/LocalizationData.h"
#include "framework/localization/LocalizationInterface.h"
#include "framework/localization/TextLocalization.h"
#include "platform/device/Device.h"
#include "platform/device/FakeAndroidBridge.h"
#include "platform/device/FakeIosPlugin.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using Orvel::Localization;
using Orvel::LocalizationData;

// Identifier 3 is left out of the language files used here, so its key has no translation.
LocalizationData tables(std::vector<Orvel::LocalizationFile> languages) {
  LocalizationData data;
  data.keys = {"keys", "1,Hello\n2,World\n3,Only in keys\n"};
  data.csvFiles = std::move(languages);
  return data;
}

class LocalizationTest : public EngineFixture {
 protected:
  void deviceSpeaks(const char* localeName) {
    // On the desktop the code comes from the system language set below, not from an Android bridge
    // or an iOS plugin.
    platform::Device::current().setPlatform(platform::DevicePlatform::Desktop);
    platform::Device::current().setLanguage(platform::SystemLanguage::fromLocaleName(localeName).value());
  }
  /// An Android device whose default locale is the object "locale".
  platform::FakeAndroidBridge& androidDevice() {
    auto& device = platform::Device::current();
    device.setPlatform(platform::DevicePlatform::Android);
    auto bridge = std::make_unique<platform::FakeAndroidBridge>(30);
    // Taken before the move: the device then owns the bridge, but the object stays at the same
    // address, so tests can go on adding answers through this reference.
    auto& java = *bridge;
    // "locale" is only a label for the returned object; later answers for its methods are
    // registered under the same label.
    java.answerObject("java.util.Locale", "getDefault", "locale");
    device.setAndroidBridge(std::move(bridge));
    return java;
  }

  platform::LogCapture log;
};

TEST(LocalizationCsvTest, ReadsIdentifierCommaRestOfLine) {
  platform::LogCapture log;
  // The literal is split after the byte-order mark because a hex escape swallows every hex digit
  // that follows it, and "first" begins with one.
  const auto table = LocalizationData::loadCSV(
      "\xEF\xBB\xBF"
      "first,Hallo\r\n2,Welt, schön\r\nno comma here\r\n,empty id\n 3 , spaced \n2,Erde, schön\n");
  EXPECT_EQ(table.at("first"), "Hallo");  // the byte-order mark is not part of the identifier
  EXPECT_EQ(table.at("2"), "Erde, schön");  // the later line wins, commas and all
  // Nothing is trimmed on either side of the comma, so a lookup of "3" would not find this entry.
  EXPECT_EQ(table.at(" 3 "), " spaced ");
  EXPECT_EQ(table.size(), 3u);
  // The comma-less line, the empty identifier and the empty last line.
  EXPECT_EQ(log.countOf("[Localization::loadCSV] Possible Load CSV ERROR, each row must contain 2 values"), 3u);
}

// The dictionary is indexed by key text, so two identifiers with the key "Hello" compete for one
// entry and the one handled last wins. For 1 then 2 that is identifier 2, "Servus"; for 2 then 1
// it is "Hallo". With 2, 1, 2 the repeated 2 stays in first place, so 1 is still last.
TEST(LocalizationCsvTest, AKeyListedTwiceTakesTheTranslationOfItsLastIdentifierInTheKeysFile) {
  struct Case {
    const char* keys;
    const char* translation;  // of "Hello"
  };
  const Case cases[] = {
      {"1,Hello\n2,Hello\n", "Servus"},
      {"2,Hello\n1,Hello\n", "Hallo"},
      // A repeated identifier keeps the place of its first line.
      {"2,Hello\n1,Hello\n2,Hello\n", "Hallo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    LocalizationData data;
    data.keys = {"keys", c.keys};
    data.csvFiles = {{"de", "1,Hallo\n2,Servus\n"}};
    bool success = false;
    // No file is called "de-DE", so the file "de" serves by its language part.
    const LocalizationData::Dictionary dictionary = data.loadDictionary("de-DE", success);
    EXPECT_TRUE(success);
    EXPECT_EQ(dictionary.at("Hello"), c.translation);
  }
}

struct FileChoiceCase {
  const char* deviceCode;
  std::vector<const char*> files;
  const char* chosen;  // nullptr: none
};

class FileChoiceTest : public ::testing::TestWithParam<FileChoiceCase> {};

TEST_P(FileChoiceTest, PicksExactCodeElseLastOfTheLanguage) {
  std::vector<Orvel::LocalizationFile> files;
  // Each file translates identifier 1 with its own name, so the translation of "Hello" tells which
  // file was picked.
  for (const char* name : GetParam().files) files.push_back({name, std::string("1,") + name + "\n"});
  bool success = false;
  const auto dictionary = tables(files).loadDictionary(GetParam().deviceCode, success);
  if (!GetParam().chosen) {
    EXPECT_FALSE(success);
    EXPECT_TRUE(dictionary.empty());
  } else {
    EXPECT_TRUE(success);
    EXPECT_EQ(dictionary.at("Hello"), GetParam().chosen);
  }
}

// For "fr-BE" no name matches exactly, and of the two French files the later one, "fr-FR", is
// taken. A file for another country will do, as "pt-BR" does for "pt-PT", and an empty country
// part as in "de-" does no harm. Case counts: "DE-de" does not match "de".
INSTANTIATE_TEST_SUITE_P(Codes, FileChoiceTest,
                         ::testing::Values(FileChoiceCase{"fr-BE", {"fr-CA", "fr-FR", "de"}, "fr-FR"},
                                           FileChoiceCase{"fr-CA", {"fr-CA", "fr-FR", "de"}, "fr-CA"},
                                           FileChoiceCase{"de-AT", {"fr-CA", "fr-FR", "de"}, "de"},
                                           FileChoiceCase{"it-IT", {"fr-CA", "fr-FR", "de"}, nullptr},
                                           FileChoiceCase{"pt-PT", {"pt-BR", "pt-PT"}, "pt-PT"},
                                           FileChoiceCase{"pt-PT", {"pt-BR"}, "pt-BR"},
                                           FileChoiceCase{"de-", {"de"}, "de"},
                                           FileChoiceCase{"DE-de", {"de"}, nullptr}));

TEST_F(LocalizationTest, TranslatesKeysOfTheDeviceLanguage) {
  deviceSpeaks("de_DE.UTF-8");
  // Identifier 9 is not in the keys file, so no key leads to "Unused".
  Localization::init(tables({{"en", "1,Hello\n"}, {"de", "1,Hallo\n2,Welt, schön\n9,Unused\n"}}));
  EXPECT_EQ(Localization::countryCode(), "de-DE");
  EXPECT_TRUE(log.contains("[Localization::languageCountryCode] Code: de-DE"));
  EXPECT_EQ(Localization::localized("Hello"), "Hallo");
  EXPECT_EQ(Localization::localized("World"), "Welt, schön");
  // This key has an identifier but no German line, while "Unknown" below has no identifier at all.
  // Both come back unchanged.
  EXPECT_EQ(Localization::localized("Only in keys"), "Only in keys");
  EXPECT_EQ(Localization::localized("Unknown"), "Unknown");
}

TEST_F(LocalizationTest, WithoutATableEveryKeyComesBack) {
  deviceSpeaks("it_IT");
  Localization::init(tables({{"de", "1,Hallo\n"}}));
  // A language that is known but has no file does not fall back to another one; English is used
  // only when the device language cannot be read.
  EXPECT_FALSE(Localization::isLocalizationAvailable());
  EXPECT_EQ(Localization::localized("Hello"), "Hello");
}

TEST_F(LocalizationTest, ReadsAndroidLocaleAndReleasesReferences) {
  platform::FakeAndroidBridge& java = androidDevice();
  java.answer("locale", "getLanguage", platform::JavaValue::ofString("ru"));
  java.answer("locale", "getCountry", platform::JavaValue::ofString("RU"));

  // Language and country come from two separate calls and are joined with a hyphen.
  EXPECT_EQ(Orvel::LocalizationInterface::deviceLanguageCountryCode(), "ru-RU");
  EXPECT_TRUE(log.contains("Getting Language code: getLanguage"));
  EXPECT_TRUE(log.contains("Language code getCountry: RU"));
  // The locale object obtained through the bridge must be let go once the strings are read.
  EXPECT_TRUE(java.liveReferences().empty());
}

TEST_F(LocalizationTest, ReadsTheIosPluginsCodes) {
  auto& device = platform::Device::current();
  device.setPlatform(platform::DevicePlatform::IPhone);
  device.setIosPlugin(std::make_unique<platform::FakeIosPlugin>("uk", "UA"));
  Localization::init(tables({{"uk", "1,Привіт\n"}}));
  EXPECT_EQ(Localization::countryCode(), "uk-UA");
  EXPECT_EQ(Localization::localized("Hello"), "Привіт");
  EXPECT_EQ(Orvel::LocalizationInterface::deviceCountryCode(), "UA");
}

TEST_F(LocalizationTest, FailingLocaleLookupFallsBackToEnglish) {
  platform::FakeAndroidBridge& java = androidDevice();
  // The locale object has already been fetched when this call fails, so its reference has to be
  // released on the way out of the exception too.
  java.fail("locale", "getLanguage", "java.lang.SecurityException");

  // The interface passes the bridge's error on to its caller; it is init that catches it, logs it
  // and settles for "en".
  EXPECT_THROW(Orvel::LocalizationInterface::deviceLanguageCode(), platform::BridgeError);
  EXPECT_TRUE(java.liveReferences().empty());

  Localization::init(tables({{"en", "1,Hi there\n"}}));
  EXPECT_EQ(Localization::countryCode(), "en");
  EXPECT_EQ(Localization::localized("Hello"), "Hi there");
  EXPECT_TRUE(log.contains("[Localization::languageCountryCode] The device language cannot be read"));
}

// Three labels cover the cases: one with a key of its own, one without a key whose text serves as
// the key, and one whose text has no translation and stays as it is.
TEST_F(LocalizationTest, LabelShowsTheTranslationOfItsKeyOrOwnText) {
  deviceSpeaks("de_DE");
  Localization::init(tables({{"de", "1,Hallo\n2,Welt\n"}}));
  auto& keyed = platform::SceneObject::create("Keyed");
  keyed.addComponent<platform::Text>().setText("placeholder");
  keyed.addComponent<Orvel::TextLocalization>()._localizationKey = "World";
  auto& ownText = platform::SceneObject::create("Own");
  ownText.addComponent<platform::Text>().setText("Hello");
  auto& untranslated = platform::SceneObject::create("Plain");
  untranslated.addComponent<platform::Text>().setText("Score");
  auto& plainLabel = untranslated.addComponent<Orvel::TextLocalization>();
  ownText.addComponent<Orvel::TextLocalization>();
  // The labels translate themselves in this step, so their texts, the key and the tables all have
  // to be in place before it.
  step();

  EXPECT_EQ(keyed.getComponent<platform::Text>()->text(), "Welt");
  EXPECT_EQ(ownText.getComponent<platform::Text>()->text(), "Hallo");
  EXPECT_EQ(ownText.getComponent<Orvel::TextLocalization>()->_localizationKey, "Hello");
  EXPECT_EQ(untranslated.getComponent<platform::Text>()->text(), "Score");

  plainLabel.updateLocalizationKey("Hello");
  EXPECT_EQ(untranslated.getComponent<platform::Text>()->text(), "Hallo");
  // The call changes the shown text only. The field keeps the key taken from the label's text at
  // start-up, so it does not tell which key is on display.
  EXPECT_EQ(plainLabel._localizationKey, "Score");
}

}  // namespace
