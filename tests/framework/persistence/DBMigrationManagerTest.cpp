/*
 * Checks how saved JSON text is brought up to date by a chain of versioned steps, and how step
 * names and version numbers are read. The manager tests follow one path: a component is given a
 * template of steps, `initialize()` takes the saved version and builds the chain of newer steps,
 * `migrate()` passes the text through that chain, and `release()` destroys the template copy.
 * `initialize()` has to run before the chain is inspected or used. Several tests compare log texts
 * word for word, so rewording a message in the manager breaks them.
 */
#include "framework/persistence/DBMigrationManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/persistence/TestMigration.h"
#include "platform/log/Log.h"
#include "platform/scene/Find.h"
#include "support/EngineFixture.h"

namespace {

using persistence_test::appendToTrail;
using persistence_test::StepSpec;
using persistence_test::TestMigration;
using persistence_test::versionsTemplate;

struct ThreeDigits {
  int version;
  int major;
};

// Readable case names in test listings instead of the bytes of the value.
void PrintTo(const ThreeDigits& c, std::ostream* out) { *out << c.version << " -> " << c.major; }

class BringThreeDigitsVersionTest : public ::testing::TestWithParam<ThreeDigits> {};

TEST_P(BringThreeDigitsVersionTest, PadsShortVersionsThenTakesThreeDigits) {
  EXPECT_EQ(Orvel::DBMigrationManager::bringThreeDigitsVersion(GetParam().version), GetParam().major);
}

// Short versions are filled with zeros on the right (12 becomes 120) and long ones lose their last
// digits (10203 becomes 102). 99999 gives 999, which shows the tail is cut and not rounded. Zero
// stays 0, because multiplying it by ten never adds a digit.
INSTANTIATE_TEST_SUITE_P(Versions, BringThreeDigitsVersionTest,
                         ::testing::Values(ThreeDigits{1, 100}, ThreeDigits{12, 120}, ThreeDigits{102, 102},
                                           ThreeDigits{10203, 102}, ThreeDigits{100005, 100},
                                           ThreeDigits{1234567, 123}, ThreeDigits{0, 0}, ThreeDigits{99999, 999},
                                           ThreeDigits{101000, 101}));

class DBMigrationManagerTest : public EngineFixture {
 protected:
  // The component is left uninitialized so that each test can choose the saved version itself. A
  // step with a null action can stand in a chain, but migrating through it throws, as
  // FailingStepEndsMigrate shows.
  Orvel::DBMigrationManager& manager(std::vector<StepSpec> steps) {
    auto& created = platform::SceneObject::create("Migration").addComponent<Orvel::DBMigrationManager>();
    created.setVersionTemplate(versionsTemplate(std::move(steps)));
    return created;
  }

  // Keeps the chain's order, so one comparison of the names checks order, count and identity
  // together.
  static std::vector<std::string> names(const std::vector<Orvel::BaseMigration*>& steps) {
    std::vector<std::string> found;
    for (const Orvel::BaseMigration* step : steps) found.push_back(step->className());
    return found;
  }
};

TEST_F(DBMigrationManagerTest, ChainHoldsTheNewerStepsInVersionOrder) {
  auto& migrations = manager({{"V101", nullptr}, {"V100", nullptr}, {"V103", nullptr}, {"V102", nullptr}});
  // 100005 reduces to 100, so V100 is not newer and drops out. The steps are handed over unsorted
  // to show that the chain does the ordering.
  migrations.initialize(100005);
  EXPECT_EQ(names(migrations.versionMigrationList()), (std::vector<std::string>{"V101", "V102", "V103"}));
}

TEST_F(DBMigrationManagerTest, MigrateRunsTheChainInOrderAndLogsEachStep) {
  auto& migrations = manager({{"V103", appendToTrail("V103")}, {"V102", appendToTrail("V102")}});
  migrations.initialize(101000);
  // The capture starts after `initialize()`, so the entries counted below come from `migrate()`
  // alone.
  platform::LogCapture log;
  const std::string migrated = migrations.migrate(R"({"trail":""})", "DataSO");
  EXPECT_EQ(migrated, R"({"trail":"V103>V102>"})");
  const std::vector<std::string> expected{
      R"([DBMigrationManager::migrate] Original Data: '{"trail":""}')",
      R"([DBMigrationManager::migrate] Migrated to Version: 'V102' Filename: 'DataSO' Json: {"trail":"V102>"})",
      R"([DBMigrationManager::migrate] Migrated to Version: 'V103' Filename: 'DataSO' Json: {"trail":"V103>V102>"})",
  };
  // A fatal check, because the loop below indexes the log by the expected count.
  ASSERT_EQ(log.entries().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(log.entries()[i].text, expected[i]);
}

TEST_F(DBMigrationManagerTest, EmptyTemplateLeavesTheTextAsItIs) {
  auto& migrations = manager({});
  migrations.initialize(100005);
  platform::LogCapture log;
  EXPECT_EQ(migrations.migrate(R"({"money":5})", "DataSO"), R"({"money":5})");
  // The original text is logged even when there is no step to run, and nothing else is.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text, R"([DBMigrationManager::migrate] Original Data: '{"money":5}')");
}

TEST_F(DBMigrationManagerTest, ReleaseDestroysTheTemplateCopy) {
  auto& migrations = manager({{"V101", nullptr}});
  migrations.initialize(100005);
  // These two checks make sure the copy exists first; without them the null checks after
  // `release()` would pass even if nothing had ever been created.
  ASSERT_NE(migrations.runtimeGeneratedVersionTemplate(), nullptr);
  ASSERT_NE(platform::findObject("Versions"), nullptr);
  platform::LogCapture log;
  migrations.release();
  EXPECT_EQ(platform::findObject("Versions"), nullptr);
  EXPECT_EQ(platform::findObjectOfType<TestMigration>(true), nullptr);
  // The pointer and the list must be cleared along with the objects, or they would refer to
  // destroyed steps.
  EXPECT_EQ(migrations.runtimeGeneratedVersionTemplate(), nullptr);
  EXPECT_TRUE(migrations.versionMigrationList().empty());
  EXPECT_EQ(log.last().text, "[DBMigrationManager::release] Released.");
}

TEST_F(DBMigrationManagerTest, StepsWithoutAVersionNumberAreLeftOutWithALog) {
  // "v104" reads as 104 once upper-cased, but its order cannot be read from the name as written.
  auto& migrations = manager({{"V10x", nullptr}, {"v104", nullptr}, {"VV105", nullptr}, {"V101", nullptr}});
  // The capture has to exist before `initialize()`, since that is where the steps are left out and
  // logged.
  platform::LogCapture log;
  migrations.initialize(100000);
  EXPECT_EQ(names(migrations.versionMigrationList()), (std::vector<std::string>{"V101", "VV105"}));
  EXPECT_EQ(log.count(platform::LogLevel::Error), 2u);
  EXPECT_TRUE(log.contains("'V10x' is left out"));
  EXPECT_TRUE(log.contains("'v104' is left out"));
}

TEST_F(DBMigrationManagerTest, OnlyStepsOnTheRootCount) {
  // Built by hand because `manager()` takes only a flat list of steps, and this template needs a
  // child object. V102 is newer than 100, so its version cannot be the reason it is missing from
  // the chain.
  auto& migrations = platform::SceneObject::create("Migration").addComponent<Orvel::DBMigrationManager>();
  migrations.setVersionTemplate(platform::Template("Versions", [](platform::SceneObject& root) {
    root.addComponent<TestMigration>("V101");
    platform::SceneObject::create("Child", root.transform()).addComponent<TestMigration>("V102");
  }));
  migrations.initialize(100000);
  EXPECT_EQ(names(migrations.versionMigrationList()), (std::vector<std::string>{"V101"}));
}

TEST_F(DBMigrationManagerTest, FailingStepEndsMigrate) {
  auto& migrations = manager({{"V101", nullptr}});
  migrations.initialize(100000);
  // The exception leaves `migrate()` itself, so the caller receives no text from a chain that
  // broke off.
  EXPECT_THROW(migrations.migrate("{}", "DataSO"), Orvel::ConfigurationError);
}

TEST_F(DBMigrationManagerTest, WithoutATemplateTheChainIsEmpty) {
  auto& migrations = platform::SceneObject::create("Migration").addComponent<Orvel::DBMigrationManager>();
  // No template was set. Initializing, migrating and releasing must all still work, and the text
  // comes back unchanged.
  migrations.initialize(1);
  EXPECT_TRUE(migrations.versionMigrationList().empty());
  EXPECT_EQ(migrations.migrate("{}", "DataSO"), "{}");
  migrations.release();
}

// Steps ------------------------------------------------------------------------------------------

TEST_F(EngineFixture, MigrationStepsOrderByTheirVersionNumber) {
  auto& object = platform::SceneObject::create("Steps");
  auto& v101 = object.addComponent<TestMigration>("V101");
  // V99 tells numeric order from text order: compared as strings, "V99" would come after "V101".
  auto& v99 = object.addComponent<TestMigration>("V99");
  auto& lower = object.addComponent<TestMigration>("v102");
  EXPECT_TRUE(v99 < v101);
  EXPECT_FALSE(v101 < v99);
  // A step must not be less than itself, as sorting with `<` requires a strict order.
  EXPECT_FALSE(v101 < v101);
  // A lower-case v is not removed, so this name has no number and the comparison throws instead of
  // guessing an order. The cast to void only discards the unused result.
  EXPECT_THROW((void)(lower < v101), Orvel::ConfigurationError);
  // The text is the name of the scene object that holds the step, not the step's class name.
  EXPECT_EQ(v101.toString(), "Steps");
}

TEST(BaseMigrationTest, ToDoubleTakesEveryNumberType) {
  EXPECT_EQ(Orvel::BaseMigration::ToDouble(platform::FieldValue(7)), 7.0);
  // Too large for 32 bits but below 2^53, so a double holds it exactly.
  EXPECT_EQ(Orvel::BaseMigration::ToDouble(platform::FieldValue(1700000000123LL)), 1700000000123.0);
  // The float is widened as it is: the result is the nearest float to 0.1, which differs from the
  // double 0.1.
  EXPECT_EQ(Orvel::BaseMigration::ToDouble(platform::FieldValue(0.1f)), static_cast<double>(0.1f));
  EXPECT_EQ(Orvel::BaseMigration::ToDouble(platform::FieldValue(2.5)), 2.5);
  // A bool is not taken as 0 or 1, and a string is refused even when it spells a number.
  EXPECT_THROW(Orvel::BaseMigration::ToDouble(platform::FieldValue(true)), Orvel::ConfigurationError);
  EXPECT_THROW(Orvel::BaseMigration::ToDouble(platform::FieldValue(std::string("1"))), Orvel::ConfigurationError);
}

// `number` is compared only where `reads` is true; in the failing cases its 0 is a filler.
struct VersionName {
  const char* name;
  bool reads;
  int number;
};

void PrintTo(const VersionName& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class VersionNumberOfTest : public ::testing::TestWithParam<VersionName> {};

TEST_P(VersionNumberOfTest, RemovesEveryVThenReadsADecimalInteger) {
  const platform::Result<int> number = Orvel::BaseMigration::versionNumberOf(GetParam().name);
  ASSERT_EQ(number.ok(), GetParam().reads) << GetParam().name << ": " << number.error();
  if (number) {
    EXPECT_EQ(*number, GetParam().number);
  }
}

// "VV1V02" loses three capitals and leaves "102", while "V" leaves nothing to read. A minus sign
// is kept, so "V-3" gives -3. 2147483647 is the largest 32-bit int; one more is refused instead of
// wrapping round.
INSTANTIATE_TEST_SUITE_P(Names, VersionNumberOfTest,
                         ::testing::Values(VersionName{"V101", true, 101}, VersionName{"VV1V02", true, 102},
                                           VersionName{"V", false, 0}, VersionName{"v101", false, 0},
                                           VersionName{"V1.5", false, 0}, VersionName{"V-3", true, -3},
                                           VersionName{"V2147483647", true, 2147483647},
                                           VersionName{"V2147483648", false, 0},
                                           VersionName{"V99999999999999999999", false, 0}));

}  // namespace
