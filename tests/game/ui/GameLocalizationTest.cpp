/*
 * Checks the shipped translation tables as data and then the lookup the game uses at run time. The
 * first test takes the key table as the reference, walks each language file against it, and
 * decodes every translation into code points so that each can be looked up in the default font.
 * The second switches the device language and initializes the localization again before reading a
 * text.
 */
#include "game/ui/GameLocalization.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/localization/Localization.h"
#include "platform/device/Device.h"
#include "platform/ui/Font.h"
#include "support/EngineFixture.h"

namespace {

/// The code points of a UTF-8 text (the tables are well-formed UTF-8).
std::u32string codePoints(const std::string& text) {
  std::u32string result;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length, and the shifted mask below strips its length bits.
    // For "Π", bytes CE A0, the length is 2, the mask 1F leaves 0E, and adding the six low bits of
    // A0 gives U+03A0.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    result += point;
    i += static_cast<std::size_t>(length);
  }
  return result;
}

TEST(GameLocalizationTest, EveryShippedLanguageTranslatesEveryKeyInTheBundledFont) {
  const Orvel::LocalizationData data = GameLocalization::loadData();
  const auto keys = Orvel::LocalizationData::loadCSV(data.keys.text);
  ASSERT_FALSE(keys.empty());
  // The loop below only visits files that were loaded, so a listed language without a table would
  // go unnoticed there.
  ASSERT_EQ(data.csvFiles.size(), GameLocalization::languages().size());
  auto font = platform::Font::load(platform::Font::defaultPath());
  ASSERT_TRUE(font) << font.error();

  for (const auto& file : data.csvFiles) {
    const auto table = Orvel::LocalizationData::loadCSV(file.text);
    for (const auto& [identifier, key] : keys) {
      auto translation = table.find(identifier);
      ASSERT_NE(translation, table.end()) << file.name << " lacks " << identifier;
      EXPECT_FALSE(translation->second.empty()) << file.name << " " << identifier;
      for (char32_t point : codePoints(translation->second)) {
        EXPECT_TRUE((*font)->hasGlyph(point)) << file.name << " " << identifier << " U+" << std::hex
                                              << static_cast<unsigned>(point);
      }
    }
  }
}

TEST_F(EngineFixture, GameTextsFollowTheDeviceLanguage) {
  auto& device = platform::Device::current();
  device.setPlatform(platform::DevicePlatform::Desktop);
  // The language must be set before initialize(), which is called again after each change.
  device.setLanguage(platform::SystemLanguage::fromLocaleName("el_GR.UTF-8").value());
  GameLocalization::initialize();
  EXPECT_EQ(Orvel::Localization::localized("TAP TO START"), "ΠΑΤΗΣΤΕ ΓΙΑ ΕΝΑΡΞΗ");

  device.setLanguage(platform::SystemLanguage::fromLocaleName("pt_PT.UTF-8").value());
  GameLocalization::initialize();
  EXPECT_EQ(Orvel::Localization::localized("NEXT"), "PRÓXIMO");

  // For this language the lookup gives back the same text as the key.
  device.setLanguage(platform::SystemLanguage::fromLocaleName("ja_JP.UTF-8").value());
  GameLocalization::initialize();
  EXPECT_EQ(Orvel::Localization::localized("NEXT"), "NEXT");
}

}  // namespace
