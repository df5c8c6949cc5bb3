/*
 * Checks the rocket colours and shape read from the looks asset, on the authored content as well
 * as on small documents written for the purpose. The authored looks are compared with the rocket
 * names in the game data, so a rocket added there without a distinct body colour fails here.
 * Colour parsing is tested on its own, and then whole documents with one fault each go through the
 * same load call as the real asset. The error text matters as much as the refusal, since it has to
 * lead an author to the file and the member.
 */
#include "game/content/RocketLooks.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/ConfigurationError.h"
#include "game/flow/GameData.h"
#include "platform/storage/TemporaryDirectory.h"

namespace rocket_looks_test {

const std::string kAssetRoot = PIPEROCKET_SOURCE_DIR "/assets";

// Reads the looks afresh from the source tree's assets, so edits to the authored file are what
// gets tested.
RocketLooks authored() { return RocketLooks::load(platform::TextAssets(kAssetRoot)); }

// Compares exactly, without a tolerance, so expected values must be formed as byte / 255 like
// those below. Alpha is left out.
bool same(platform::Color a, platform::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(RocketLooksTest, EveryCatalogueRocketHasItsOwnLiveryAndTheOpponentsTakeTurns) {
  const RocketLooks looks = authored();
  const std::unique_ptr<GameData> data = GameData::load(platform::TextAssets(kAssetRoot));
  std::vector<platform::Color> bodies;
  for (const std::string& name : data->rocketNames()) {
    // The opponents' tuning is no player rocket; their colours are checked through opponent()
    // further down.
    if (name == "RocketAI") continue;
    const platform::Color body = looks.livery(name).body;
    // Each body is held against those collected before it, which covers every pair once.
    for (const platform::Color& other : bodies) EXPECT_FALSE(same(body, other)) << name << " looks like another rocket";
    bodies.push_back(body);
  }
  // The player's red stands apart from every opponent; five opponents, five hues, then again.
  const platform::Color red = looks.livery("Rocket1").body;
  EXPECT_TRUE(same(red, platform::Color(0xE8 / 255.0f, 0x47 / 255.0f, 0x3E / 255.0f)));
  // With j below i, the five opponents give 10 pairs, and each is also held against the player's
  // red.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(same(looks.opponent(i).body, red));
    for (int j = 0; j < i; ++j) EXPECT_FALSE(same(looks.opponent(i).body, looks.opponent(j).body)) << i << " and " << j;
  }
  EXPECT_TRUE(same(looks.opponent(5).body, looks.opponent(0).body));
  EXPECT_TRUE(same(looks.livery("NoSuchRocket").body, looks.livery("Rocket1").body)) << "the first by name";
}

TEST(RocketLooksTest, ColoursAreReadAsHexTriples) {
  struct Case {
    const char* text;
    bool valid;
    platform::Color color;
  };
  // The valid rows take both upper and lower case digits: D2 is 210, so green is 210 / 255, about
  // 0.82. The others lack the hash, have five or seven digits, or use a letter beyond F.
  const Case cases[] = {
      {"#FFD25A", true, {1.0f, 0xD2 / 255.0f, 0x5A / 255.0f, 1.0f}},
      {"#00ff80", true, {0.0f, 1.0f, 0x80 / 255.0f, 1.0f}},
      {"FFD25A", false, {}},
      {"#FFD25", false, {}},
      {"#FFD25AA", false, {}},
      {"#GGD25A", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    platform::Color color;
    EXPECT_EQ(RocketLooks::parseColor(c.text, color), c.valid) << c.text;
    // The colour is compared for valid text alone; nothing is expected of it after a refusal.
    if (c.valid) {
      EXPECT_TRUE(same(color, c.color)) << c.text;
    }
  }
}

TEST(RocketLooksTest, BadContentIsRefusedNamingTheFileAndTheMember) {
  const std::string livery = R"({"body": "#E8473E", "stripe": "#FFFFFF", "nose": "#FFFFFF", "fin": "#B8332C", "window": "#3FA9F5"})";
  const std::string shape =
      R"({"diameter": 1.2, "bodyDiameters": 4, "noseDiameters": 1.2, "nozzleHeight": 0.55, "fins": 4, "finSweepDegrees": 28, "stripes": 3, "stripeWidth": 0.1})";
  // Puts three JSON fragments into one document. The rocket is always stored as Rocket1, which is
  // why the expected messages say "rockets.Rocket1".
  const auto document = [&](const std::string& shapeText, const std::string& rocketText, const std::string& opponents) {
    return R"({"shape": )" + shapeText + R"(, "rockets": {"Rocket1": )" + rocketText + R"(}, "opponents": )" + opponents + "}";
  };
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // The first row shows that the shared fragments load, so a refusal in a later row comes from the
  // part it changed. The typo row also lacks other shape members, yet the unknown one must be what
  // is reported.
  const Case cases[] = {
      {"fine", document(shape, livery, "[" + livery + "]"), ""},
      {"not JSON", "{", "not valid JSON"},
      {"no opponents", document(shape, livery, "[]"), "opponents must be a list of at least one livery"},
      {"a bad colour", document(shape, R"({"body": "red", "stripe": "#FFFFFF", "nose": "#FFFFFF", "fin": "#B8332C", "window": "#3FA9F5"})", "[" + livery + "]"),
       "rockets.Rocket1: body must be a colour written \"#RRGGBB\""},
      {"a missing colour", document(shape, R"({"body": "#E8473E"})", "[" + livery + "]"), "rockets.Rocket1: missing \"stripe\""},
      {"a typo", document(R"({"diameter": 1.2, "fin": 3})", livery, "[" + livery + "]"), "shape: unknown member \"fin\""},
      {"half a fin", document(R"({"diameter": 1.2, "bodyDiameters": 4, "noseDiameters": 1.2, "nozzleHeight": 0.55, "fins": 3.5, "finSweepDegrees": 28, "stripes": 3, "stripeWidth": 0.1})", livery, "[" + livery + "]"),
       "shape: fins must be a whole number"},
      {"a huge rocket", document(R"({"diameter": 50, "bodyDiameters": 4, "noseDiameters": 1.2, "nozzleHeight": 0.55, "fins": 3, "finSweepDegrees": 28, "stripes": 3, "stripeWidth": 0.1})", livery, "[" + livery + "]"),
       "shape: diameter must be a number from 0.2 to 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    directory.write(RocketLooks::kAsset, c.text);
    std::string message;
    try {
      RocketLooks::load(platform::TextAssets(directory.path()));
    } catch (const Orvel::ConfigurationError& error) {
      message = error.what();
    }
    // A row without an expected message must load without an error, so the checks on the error's
    // wording are skipped for it.
    if (*c.message == '\0') {
      EXPECT_EQ(message, "");
      continue;
    }
    EXPECT_NE(message.find("data/looks/Rockets.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

}  // namespace rocket_looks_test
