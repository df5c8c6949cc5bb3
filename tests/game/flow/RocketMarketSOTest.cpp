/*
 * Looks rockets up by type in a catalogue filled by hand: the first entry of that type in list
 * order wins, and a type without an entry gives an empty optional.
 */
#include "game/flow/RocketMarketSO.h"

#include <gtest/gtest.h>

namespace {

TEST(RocketMarketSOTest, BringRocketDataGivesTheEarlierOfTwoEntriesOfOneType) {
  RocketMarketSO market;
  market.rocketEntityDataList = {{"Sparrow", "Rocket1", RocketType::Rocket1},
                                 {"Swift", "Rocket2", RocketType::Rocket2},
                                 {"Swift II", "Rocket2b", RocketType::Rocket2}};
  // Asserted rather than expected, because the next line dereferences the optional and must not
  // run on an empty one.
  ASSERT_TRUE(market.bringRocketData(RocketType::Rocket2).has_value());
  EXPECT_EQ(market.bringRocketData(RocketType::Rocket2)->rocketTemplate, "Rocket2");
  EXPECT_EQ(market.bringRocketData(RocketType::Rocket1)->name, "Sparrow");
}

TEST(RocketMarketSOTest, BringRocketDataGivesNoneForATypeNotInTheCatalogue) {
  RocketMarketSO market;
  EXPECT_FALSE(market.bringRocketData(RocketType::Rocket1).has_value());
  market.rocketEntityDataList = {{"Sparrow", "Rocket1", RocketType::Rocket1}};
  EXPECT_FALSE(market.bringRocketData(RocketType::Rocket3).has_value());
}

}  // namespace
