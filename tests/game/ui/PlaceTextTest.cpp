/*
 * Checks the two texts for a place in a race: the short one shown during it and the ordinal one at
 * the finish. The first test asks for them with no setup; the second sets the device's language,
 * loads the tables and asks again. Changing the language takes both calls in that order, since the
 * tables are loaded for the language set by then.
 */
#include "game/ui/PlaceText.h"

#include <gtest/gtest.h>

#include "game/ui/GameLocalization.h"
#include "platform/device/Device.h"
#include "platform/device/SystemLanguage.h"
#include "support/EngineFixture.h"

namespace place_text_test {

// Without language tables the texts are the English ones.
TEST(PlaceTextTest, TheLivePlaceAndThePlaceAtTheFinish) {
  struct Case {
    int place, rockets;
    const char* live;
    const char* atFinish;
  };
  // The finish text leaves out the number of rockets for first place only: 1 of 5 gives "1st",
  // while 2 of 2 gives "2nd of 2".
  const Case cases[] = {
      {1, 1, "1/1", "1st"},      {1, 5, "1/5", "1st"},      {2, 2, "2/2", "2nd of 2"},
      {3, 5, "3/5", "3rd of 5"}, {4, 6, "4/6", "4th of 6"}, {0, 4, "", ""},  // no race yet
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceText::live(c.place, c.rockets), c.live) << c.place << " of " << c.rockets;
    EXPECT_EQ(PlaceText::atFinish(c.place, c.rockets), c.atFinish) << c.place << " of " << c.rockets;
  }
}

}  // namespace place_text_test

namespace place_text_test {

// The ordinals and the "of" come from the language tables, each with its own form.
TEST_F(EngineFixture, ThePlaceReadsInThePlayersLanguage) {
  auto& device = platform::Device::current();
  device.setPlatform(platform::DevicePlatform::Desktop);
  struct Case {
    const char* locale;
    int place, rockets;
    const char* expected;
  };
  const Case cases[] = {{"de_DE.UTF-8", 3, 5, "3. von 5"}, {"fr_FR.UTF-8", 1, 4, "1er"}, {"fr_FR.UTF-8", 2, 4, "2e sur 4"},
                        {"ru_RU.UTF-8", 5, 6, "5-й из 6"}};
  for (const Case& c : cases) {
    device.setLanguage(platform::SystemLanguage::fromLocaleName(c.locale).value());
    GameLocalization::initialize();
    EXPECT_EQ(PlaceText::atFinish(c.place, c.rockets), c.expected) << c.locale;
  }
  // Going back to English after Russian shows that loading again replaces the earlier tables.
  device.setLanguage(platform::SystemLanguage::fromLocaleName("en_US.UTF-8").value());
  GameLocalization::initialize();
  EXPECT_EQ(PlaceText::atFinish(3, 5), "3rd of 5");
}

}  // namespace place_text_test
