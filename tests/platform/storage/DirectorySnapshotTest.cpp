/*
 * Checks that a directory tree can be read into a set of named file contents and written out again
 * elsewhere. The round trip compares both the names and the bytes, and a separate test covers
 * names that write must refuse.
 */
#include "platform/storage/DirectorySnapshot.h"

#include <gtest/gtest.h>

#include "platform/storage/FileSystem.h"
#include "platform/storage/TemporaryDirectory.h"

namespace {

using platform::DirectorySnapshot;

TEST(DirectorySnapshotTest, ReadsNestedFilesAndWritesThemIntoAnotherDirectory) {
  TemporaryDirectory source;
  source.write("prefs.json", "{\"a\":1}");
  // The explicit length of 9 keeps the whole content; without it the string would end at the
  // leading NUL byte. The path also puts the file one directory down, so reading has to descend.
  source.write("savedata/DataSO_0.sdata", std::string("\0\1binary\xff", 9));
  const platform::Result<DirectorySnapshot::Files> files = DirectorySnapshot::read(source.path());
  ASSERT_TRUE(files) << files.error();
  EXPECT_EQ(*files, (DirectorySnapshot::Files{{"prefs.json", "{\"a\":1}"},
                                              {"savedata/DataSO_0.sdata", std::string("\0\1binary\xff", 9)}}));

  TemporaryDirectory target;
  ASSERT_TRUE(DirectorySnapshot::write(target.path(), *files));
  const platform::Result<DirectorySnapshot::Files> copied = DirectorySnapshot::read(target.path());
  ASSERT_TRUE(copied);
  EXPECT_EQ(*copied, *files);
}

TEST(DirectorySnapshotTest, AMissingDirectoryHoldsNoFiles) {
  TemporaryDirectory root;
  const platform::Result<DirectorySnapshot::Files> files = DirectorySnapshot::read(root.file("none"));
  // A missing directory is a success with an empty result, so callers need no existence check
  // first.
  ASSERT_TRUE(files);
  EXPECT_TRUE(files->empty());
}

// The names come from a recording, which anyone can write: none may reach outside the directory.
TEST(DirectorySnapshotTest, RefusesNamesThatLeaveTheDirectoryAndWritesNothing) {
  // Names that stay inside but are not in plain form, such as a//b, ./a and a/, are refused along
  // with those that climb out.
  for (const char* bad : {"../escape", "/etc/passwd", "a/../../b", "", "a//b", "./a", "a/", "a\\b"}) {
    TemporaryDirectory target;
    const platform::Result<void> written = DirectorySnapshot::write(target.path(), {{"good.txt", "x"}, {bad, "y"}});
    EXPECT_FALSE(written) << bad;
    EXPECT_NE(written.error().find("leaves its directory"), std::string::npos) << written.error();
    EXPECT_FALSE(platform::FileSystem::exists(target.file("good.txt"))) << "nothing is written when a name is bad";
  }
}

}  // namespace
