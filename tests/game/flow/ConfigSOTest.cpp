/*
 * Checks how ConfigSO looks up its sky preset: the list is searched for the configured type, the
 * first match wins, and the result is an empty optional when nothing matches.
 */
#include "game/flow/ConfigSO.h"

#include <gtest/gtest.h>

namespace {

SkyboxInfo preset(SkyboxType type, const char* material) { return {type, material, platform::Color::white(), {}}; }

TEST(ConfigSOTest, BringSkyboxInfoGivesTheFirstPresetOfTheConfiguredType) {
  ConfigSO config;
  // Two presets share the blue type, so the result shows that list order decides between
  // duplicates.
  config.skyboxInfos = {preset(SkyboxType::SkyboxPurple, "Purple"), preset(SkyboxType::SkyboxBlue, "Blue"),
                        preset(SkyboxType::SkyboxBlue, "Blue again")};
  config.skyboxType = SkyboxType::SkyboxBlue;
  ASSERT_TRUE(config.bringSkyboxInfo().has_value());
  EXPECT_EQ(config.bringSkyboxInfo()->skyboxMaterial, "Blue");
  config.skyboxType = SkyboxType::SkyboxPurple;
  EXPECT_EQ(config.bringSkyboxInfo()->skyboxMaterial, "Purple");
}

TEST(ConfigSOTest, BringSkyboxInfoGivesNoneWithoutAMatchingPreset) {
  ConfigSO config;
  // An empty list is a normal case and gives no value, not an error.
  EXPECT_FALSE(config.bringSkyboxInfo().has_value());
  config.skyboxInfos = {preset(SkyboxType::SkyboxBlue, "Blue")};
  config.skyboxType = SkyboxType::SkyboxPurple;
  EXPECT_FALSE(config.bringSkyboxInfo().has_value());
}

}  // namespace
