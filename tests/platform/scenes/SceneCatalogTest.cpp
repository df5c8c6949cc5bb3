/*
 * Checks that a scene catalog keeps builders under unique names in registration order and refuses
 * bad entries without touching the good ones. The builders registered here write a mark and the
 * scene's name into a string, so running one that find returned shows which builder is stored and
 * which scene it was given.
 */
#include "platform/scenes/SceneCatalog.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace scenes_test {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Scene;
using platform::SceneCatalog;

/// A builder that says which one it is when run.
SceneCatalog::Builder marking(std::string& ran, std::string mark) {
  // ran is captured by reference and must outlive the use of the builder; mark is copied.
  return [&ran, mark](Scene& scene) { ran = mark + " in " + scene.name(); };
}

void runBuilder(const SceneCatalog& catalog, const char* name) {
  const SceneCatalog::Builder* builder = catalog.find(name);
  // A fatal assertion needs a function returning void. It leaves just this helper, before a null
  // builder could be called.
  ASSERT_NE(builder, nullptr) << name;
  Scene scene(name);
  (*builder)(scene);
}

TEST(SceneCatalogTest, RegistrationOrderGivesTheBuildIndexMainFirst) {
  std::string ran;
  SceneCatalog catalog;
  EXPECT_TRUE(catalog.add(SceneCatalog::kMainScene, marking(ran, "main")));
  EXPECT_TRUE(catalog.add("Level", marking(ran, "level")));
  EXPECT_TRUE(catalog.add("Shop", marking(ran, "shop")));

  EXPECT_EQ(catalog.count(), 3);
  EXPECT_EQ(catalog.buildIndex("Main"), 0);
  EXPECT_EQ(catalog.buildIndex("Shop"), 2);
  // Lookups that miss do not throw: an unknown name gives -1, and a position outside 0 to 2 gives
  // an empty name.
  EXPECT_EQ(catalog.buildIndex("shop"), -1) << "names are case-sensitive";
  EXPECT_EQ(catalog.nameAt(1), "Level");
  EXPECT_EQ(catalog.nameAt(3), "");
  EXPECT_EQ(catalog.nameAt(-1), "");
  EXPECT_TRUE(catalog.contains("Level"));
  EXPECT_EQ(catalog.find("Nowhere"), nullptr);
  runBuilder(catalog, "Level");
  EXPECT_EQ(ran, "level in Level");
}

TEST(SceneCatalogTest, RefusesBadRegistrationsAndKeepsWhatIsRegistered) {
  std::string ran;
  struct Case {
    const char* name;
    bool withBuilder;
    const char* message;
  };
  for (const Case& c : {Case{"", true, "[SceneCatalog::add] A scene needs a name"},
                        Case{"Level", false, "[SceneCatalog::add] The scene 'Level' has no builder"},
                        Case{"Main", true,
                             "[SceneCatalog::add] The scene 'Main' is registered already; the first one stays"}}) {
    SCOPED_TRACE(c.message);
    SceneCatalog catalog;
    catalog.add("Main", marking(ran, "first"));
    // Starts after the valid registration, so the one error counted is the refusal. Running Main's
    // builder then shows that a duplicate did not replace it.
    LogCapture log;
    EXPECT_FALSE(catalog.add(c.name, c.withBuilder ? marking(ran, "second") : SceneCatalog::Builder()));
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.last().text, c.message);
    EXPECT_EQ(catalog.count(), 1);
    runBuilder(catalog, "Main");
    EXPECT_EQ(ran, "first in Main");
  }
}

}  // namespace
}  // namespace scenes_test
