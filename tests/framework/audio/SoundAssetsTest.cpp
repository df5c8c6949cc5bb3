/*
 * Feeds JSON to the sound asset parser and checks the resulting assets or the logged reason for a
 * refusal. Single assets are parsed from inline text, while the player list resolves its asset
 * names against the shipped text assets. No engine is needed for either path.
 */
#include "framework/audio/SoundAssets.h"

#include <gtest/gtest.h>

#include "framework/audio/SoundSynth.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace {

using Orvel::SoundAssets;

platform::TextAssets shippedAssets() {
  return platform::TextAssets(platform::TextAssets::rootFrom(platform::Environment::process()));
}

TEST(SoundAssetsTest, AuthoredValuesReachTheAsset) {
  const auto sound = SoundAssets::parseAsset("Plug", R"({"recipe": "PipePlug", "seed": 4, "loop": true,
      "volume": {"minValue": 0.5, "maxValue": 0.6}, "pitch": {"minValue": 1, "maxValue": 1.3},
      "usePitch": true, "pitchStepCount": 5})");
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->isLooped());
  EXPECT_FLOAT_EQ(sound->volumeRange().minValue, 0.5f);
  EXPECT_FLOAT_EQ(sound->volumeRange().maxValue, 0.6f);
  EXPECT_FLOAT_EQ(sound->pitchRange().maxValue, 1.3f);
  EXPECT_EQ(sound->pitchStepCount(), 5);
  // Compares with a direct synthesis from the same recipe and seed, so synthesis has to be
  // repeatable for equal inputs.
  EXPECT_EQ(sound->clips().front()->samples(), Orvel::SoundSynth::samples("PipePlug", 4));
}

TEST(SoundAssetsTest, UnusableAssetsAreLoggedByName) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {"not json", "'Bad' is not a JSON object"},
      {R"({"recipe": "Kazoo"})", "'Bad': unknown recipe 'Kazoo'"},
      {R"({"recipe": "UIClick", "loop": "yes"})", "'Bad': 'loop' has the wrong type"},
      {R"({"recipe": "UIClick", "volume": 1})", "'Bad': 'volume' is not a range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    platform::LogCapture log;
    // A bad asset yields null and a message, including when only an optional field such as the
    // loop flag is wrong.
    EXPECT_EQ(SoundAssets::parseAsset("Bad", c.json), nullptr);
    EXPECT_TRUE(log.contains(c.message));
  }
}

TEST(SoundAssetsTest, PlayerEntriesLoadEachAssetOnceAndSkipEntriesWithoutOne) {
  platform::LogCapture log;
  const auto entries = SoundAssets::parsePlayerEntries(shippedAssets(), R"({"sounds": [
      {"soundFX": "A", "asset": "UIClick"},
      {"soundFX": "B"},
      {"soundFX": "C", "asset": "UIClick"}]})");
  ASSERT_EQ(entries.size(), 2u);
  // Compares pointers: both entries name the same asset and must share one object. Entry B is
  // skipped, leaving two of three.
  EXPECT_EQ(entries[0].audio, entries[1].audio);
  EXPECT_TRUE(log.contains("effect 'B' names no asset"));
  // The key here is "sound", not "sounds", so the list counts as absent and the result is empty.
  EXPECT_TRUE(SoundAssets::parsePlayerEntries(shippedAssets(), R"({"sound": []})").empty());
  EXPECT_TRUE(log.contains("holds no \"sounds\" list"));
}

}  // namespace
