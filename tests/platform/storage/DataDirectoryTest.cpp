/*
 * Checks how the path of the data directory is chosen, how the directory is created and how it is
 * looked up. The choice runs through resolve with an environment built from a table, so the
 * variables of the machine running the tests play no part. Creation works inside a temporary
 * directory, and the last test reaches the directory through an engine that holds it as a module.
 * Failures come back as Result errors whose wording is checked too, while a lookup with no module
 * added throws.
 */
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/storage/FileSystem.h"
#include "platform/storage/TemporaryDirectory.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using Variables = std::map<std::string, std::string>;

// All three variables are set, so a source that wins here wins by precedence and not because the
// others are absent.
const Variables kEverything{{"PIPEROCKET_DATA_DIR", "/env/data"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}};

TEST(DataDirectoryTest, OptionBeatsOwnVariableBeatsXdgBeatsHome) {
  struct Case {
    const char* what;
    // nullopt means the option was not given and the search moves on to the environment; an empty
    // string counts as given and is an error.
    std::optional<std::string> option;
    Variables environment;
    std::string expected;
  };
  // The option and our own variable are used as they stand, while the other two are bases: /xdg
  // gains /piperocket, and /home/player gains /.local/share/piperocket.
  const Case cases[] = {
      {"the option wins over everything", "/flag/data", kEverything, "/flag/data"},
      {"a relative option is kept as given", "saves", kEverything, "saves"},
      {"then our own variable", std::nullopt, kEverything, "/env/data"},
      {"then the XDG data home", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}}, "/xdg/piperocket"},
      {"XDG with a trailing slash", std::nullopt, {{"XDG_DATA_HOME", "/xdg/"}}, "/xdg/piperocket"},
      {"then the home directory", std::nullopt, {{"HOME", "/home/player"}}, "/home/player/.local/share/piperocket"},
      {"an empty own variable counts as unset",
       std::nullopt,
       {{"PIPEROCKET_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}},
       "/xdg/piperocket"},
      {"a relative XDG data home is ignored",
       std::nullopt,
       {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/player"}},
       "/home/player/.local/share/piperocket"},
      {"an empty XDG data home is ignored",
       std::nullopt,
       {{"XDG_DATA_HOME", ""}, {"HOME", "/home/player"}},
       "/home/player/.local/share/piperocket"},
  };
  for (const Case& c : cases) {
    Result<std::string> resolved = DataDirectory::resolve(c.option, Environment::fromTable(c.environment));
    ASSERT_TRUE(resolved) << c.what << ": " << resolved.error();
    EXPECT_EQ(*resolved, c.expected) << c.what;
  }
}

TEST(DataDirectoryTest, NothingUsableIsAnErrorThatSaysWhatToSet) {
  struct Case {
    std::optional<std::string> option;
    Variables environment;
    std::string mentions;
  };
  // A relative HOME is refused rather than resolved against the working directory. The empty
  // option fails even with kEverything behind it, so a blank option never falls through to the
  // environment.
  for (const Case& c : {Case{std::nullopt, {}, "--data-dir"}, Case{std::nullopt, {{"HOME", "relative/home"}}, "HOME"},
                        Case{std::string(), kEverything, "--data-dir"}}) {
    Result<std::string> resolved = DataDirectory::resolve(c.option, Environment::fromTable(c.environment));
    ASSERT_FALSE(resolved) << resolved.value();
    EXPECT_NE(resolved.error().find(c.mentions), std::string::npos) << resolved.error();
  }
}

TEST(DataDirectoryTest, EnsureExistsCreatesTheDirectoryOnDemand) {
  TemporaryDirectory temporary;
  const DataDirectory directory(temporary.file("share/piperocket"));
  // Constructing the object touches nothing on disk; only ensureExists creates the path, here with
  // both of its levels missing.
  EXPECT_FALSE(FileSystem::exists(directory.path()));
  ASSERT_TRUE(directory.ensureExists());
  EXPECT_TRUE(FileSystem::isDirectory(directory.path()));
  EXPECT_TRUE(directory.ensureExists());
  EXPECT_EQ(directory.pathOf("savedata"), temporary.file("share/piperocket/savedata"));
}

TEST(DataDirectoryTest, EnsureExistsNamesAFileInTheWay) {
  TemporaryDirectory temporary;
  temporary.write("share", "not a directory");
  Result<void> ensured = DataDirectory(temporary.file("share/piperocket")).ensureExists();
  ASSERT_FALSE(ensured);
  // The error names the ancestor that blocks the path, share, and not the full share/piperocket
  // that was asked for.
  EXPECT_NE(ensured.error().find("'" + temporary.file("share") + "' is in the way"), std::string::npos)
      << ensured.error();
}

class DataDirectoryModuleTest : public EngineFixture {};

TEST_F(DataDirectoryModuleTest, IsFoundThroughTheEngine) {
  // This has to run before addModule, because it checks the state in which the engine holds no
  // data directory.
  EXPECT_THROW(DataDirectory::current(), std::logic_error);
  engine.addModule(std::make_unique<DataDirectory>("/some/data"));
  EXPECT_EQ(DataDirectory::current().path(), "/some/data");
}

}  // namespace
}  // namespace platform
