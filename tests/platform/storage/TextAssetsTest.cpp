/*
 * Reads text files by a relative name below a root folder and checks that a name cannot reach
 * outside it. The fixture builds a small asset tree with one file beside the root as bait, and
 * failures come back as a `Result` with an error text instead of an exception. The last test
 * covers how the root itself is chosen.
 */
#include "platform/storage/TextAssets.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/TemporaryDirectory.h"

namespace platform {
namespace {

class TextAssetsTest : public testing::Test {
 protected:
  void SetUp() override {
    directory_.write("assets/localization/en.csv", "PLAY,Play\nRETRY,Retry\n");
    directory_.write("assets/data/Config.v2.json", "{\"accelerator\":10}");
    directory_.write("assets/..hidden", "dots inside a name are fine");
    directory_.write("outside.txt", "must stay out of reach");
  }

  TemporaryDirectory directory_;
  // Initialized after `directory_`, whose path it needs, and before `SetUp` makes the files, so
  // the root need not exist yet at construction.
  TextAssets assets_{directory_.file("assets")};
};

TEST_F(TextAssetsTest, ReadsAssetsByTheirPathBelowTheRoot) {
  EXPECT_EQ(assets_.read("localization/en.csv").value(), "PLAY,Play\nRETRY,Retry\n");
  EXPECT_EQ(assets_.read("data/Config.v2.json").value(), "{\"accelerator\":10}");
  EXPECT_EQ(assets_.read("..hidden").value(), "dots inside a name are fine");
}

TEST_F(TextAssetsTest, MissingAssetNamesItsPath) {
  Result<std::string> text = assets_.read("localization/fr.csv");
  ASSERT_FALSE(text);
  EXPECT_NE(text.error().find("'localization/fr.csv'"), std::string::npos) << text.error();
  EXPECT_NE(text.error().find(directory_.file("assets/localization/fr.csv")), std::string::npos) << text.error();
}

TEST_F(TextAssetsTest, NamesThatCouldLeaveTheRootAreRefused) {
  // Several of these would open a real file if passed on: `data/../../outside.txt` leads to the
  // bait. The last has 24 characters with a NUL after "en.csv", where a C file call would stop
  // reading the name.
  const std::string names[] = {"", "/etc/passwd", "../outside.txt", "data/../../outside.txt", "./localization/en.csv",
                                 "localization//en.csv", "localization/", "localization/.", "..",
                                 std::string("localization/en.csv\0.txt", 24)};
  for (const std::string& name : names) {
    Result<std::string> text = assets_.read(name);
    ASSERT_FALSE(text) << name;
    // `rfind` with position 0 matches only at the start, so this is a prefix check.
    EXPECT_EQ(text.error().rfind("invalid asset name '", 0), 0u) << text.error();
  }
}

TEST(TextAssetsRootTest, TheEnvironmentChoosesTheRootElseTheBuildsAssetsFolder) {
  EXPECT_EQ(TextAssets::rootFrom(Environment::fromTable({{"PIPEROCKET_ASSETS_DIR", "/installed/assets"}})),
            "/installed/assets");
  // An empty variable counts as unset and does not make the root an empty path.
  const std::string builtIn = TextAssets::rootFrom(Environment::fromTable({{"PIPEROCKET_ASSETS_DIR", ""}}));
  EXPECT_EQ(TextAssets::rootFrom(Environment::fromTable({})), builtIn);
  EXPECT_EQ(builtIn, std::string(PIPEROCKET_SOURCE_DIR) + "/assets");
  EXPECT_TRUE(TextAssets(builtIn).read("README.md"));
}

}  // namespace
}  // namespace platform
