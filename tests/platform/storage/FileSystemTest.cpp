#include "platform/storage/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "platform/storage/TemporaryDirectory.h"

namespace platform {
namespace {

using Names = std::vector<std::string>;

class FileSystemTest : public testing::Test {
 protected:
  TemporaryDirectory directory_;
};

// Paths ------------------------------------------------------------------------------------------

TEST(FileSystemPathTest, SplitsAndJoinsAtTheLastSlash) {
  struct Case {
    std::string path, parent, name;
  };
  for (const Case& c : {Case{"a/b/c.json", "a/b", "c.json"}, Case{"c.json", ".", "c.json"},
                        Case{"/c.json", "/", "c.json"}, Case{"/data/dir/", "/data/dir", ""}}) {
    EXPECT_EQ(FileSystem::parentOf(c.path), c.parent) << c.path;
    EXPECT_EQ(FileSystem::fileNameOf(c.path), c.name) << c.path;
  }
  EXPECT_EQ(FileSystem::join("/data", "prefs.json"), "/data/prefs.json");
  EXPECT_EQ(FileSystem::join("/data/", "prefs.json"), "/data/prefs.json");
  EXPECT_EQ(FileSystem::join("", "prefs.json"), "prefs.json");
}

// Reading ----------------------------------------------------------------------------------------

TEST_F(FileSystemTest, ReadsEveryByteAsItIs) {
  const std::string bytes("head\0\xff\xfe\r\n tail", 14);
  directory_.write("binary.dat", bytes);
  directory_.write("empty.txt", "");

  Result<std::string> read = FileSystem::readFile(directory_.file("binary.dat"));
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(*read, bytes);
  EXPECT_EQ(FileSystem::readFile(directory_.file("empty.txt")).value(), "");
  EXPECT_EQ(FileSystem::fileSize(directory_.file("binary.dat")).value(), bytes.size());
}

TEST_F(FileSystemTest, ReadingWhatIsNotAFileFailsWithTheReason) {
  directory_.write("folder/inside.txt", "x");
  struct Case {
    std::string path, reason;
  };
  for (const Case& c : {Case{directory_.file("missing.txt"), std::strerror(ENOENT)},
                        Case{directory_.file("folder"), "is a directory"},
                        Case{directory_.file("folder/inside.txt/deeper"), std::strerror(ENOTDIR)}}) {
    Result<std::string> read = FileSystem::readFile(c.path);
    ASSERT_FALSE(read) << c.path;
    EXPECT_NE(read.error().find("'" + c.path + "'"), std::string::npos) << read.error();
    EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
  }
  EXPECT_FALSE(FileSystem::fileSize(directory_.file("folder")));
  EXPECT_FALSE(FileSystem::fileSize(directory_.file("missing.txt")));
}

// Queries ----------------------------------------------------------------------------------------

TEST_F(FileSystemTest, QueriesTellFilesFromDirectories) {
  directory_.write("folder/a.txt", "a");
  EXPECT_TRUE(FileSystem::exists(directory_.file("folder")));
  EXPECT_TRUE(FileSystem::isDirectory(directory_.file("folder")));
  EXPECT_FALSE(FileSystem::isFile(directory_.file("folder")));
  EXPECT_TRUE(FileSystem::isFile(directory_.file("folder/a.txt")));
  EXPECT_FALSE(FileSystem::isDirectory(directory_.file("folder/a.txt")));
  EXPECT_FALSE(FileSystem::exists(directory_.file("nothing")));
}

TEST_F(FileSystemTest, ListsOnlyTheFilesOfADirectoryInByteOrder) {
  directory_.write("b.sdata", "");
  directory_.write("a.sdata", "");
  directory_.write("B.sdata", "");
  directory_.write(".hidden", "");
  directory_.write("sub/c.sdata", "");

  Result<Names> names = FileSystem::listFiles(directory_.path());
  ASSERT_TRUE(names) << names.error();
  EXPECT_EQ(*names, (Names{".hidden", "B.sdata", "a.sdata", "b.sdata"}));
  EXPECT_FALSE(FileSystem::listFiles(directory_.file("missing")));
}

// Changing ---------------------------------------------------------------------------------------

TEST_F(FileSystemTest, CreatesMissingParentsAndAcceptsWhatExists) {
  const std::string nested = directory_.file("one/two/three");
  ASSERT_TRUE(FileSystem::createDirectories(nested));
  EXPECT_TRUE(FileSystem::isDirectory(nested));
  EXPECT_TRUE(FileSystem::createDirectories(nested));
  EXPECT_TRUE(FileSystem::createDirectories(directory_.file("one/two/")));
}

TEST_F(FileSystemTest, CreatingThroughAFileNamesTheFileInTheWay) {
  directory_.write("blocker", "keep me");
  Result<void> created = FileSystem::createDirectories(directory_.file("blocker/inner"));
  ASSERT_FALSE(created);
  EXPECT_NE(created.error().find("'" + directory_.file("blocker") + "' is in the way"), std::string::npos)
      << created.error();
  EXPECT_EQ(directory_.read("blocker"), "keep me");
}

TEST_F(FileSystemTest, RemovesFilesAndEmptyDirectories) {
  directory_.write("file.txt", "x");
  directory_.write("full/inside.txt", "x");
  ASSERT_TRUE(FileSystem::createDirectories(directory_.file("empty")));

  EXPECT_TRUE(FileSystem::remove(directory_.file("file.txt")));
  EXPECT_TRUE(FileSystem::remove(directory_.file("empty")));
  EXPECT_TRUE(FileSystem::remove(directory_.file("never-was")));
  EXPECT_FALSE(FileSystem::remove(directory_.file("full")));
  EXPECT_EQ(directory_.entries(), Names{"full"});
}

TEST_F(FileSystemTest, RenameReplacesTheTargetAndNamesBothPathsOnFailure) {
  directory_.write("new", "new content");
  directory_.write("old", "old content");
  ASSERT_TRUE(FileSystem::rename(directory_.file("new"), directory_.file("old")));
  EXPECT_EQ(directory_.entries(), Names{"old"});
  EXPECT_EQ(directory_.read("old"), "new content");

  Result<void> renamed = FileSystem::rename(directory_.file("gone"), directory_.file("old"));
  ASSERT_FALSE(renamed);
  EXPECT_NE(renamed.error().find(directory_.file("gone")), std::string::npos) << renamed.error();
  EXPECT_NE(renamed.error().find(directory_.file("old")), std::string::npos) << renamed.error();
}

// Atomic replace ---------------------------------------------------------------------------------

TEST_F(FileSystemTest, AtomicWriteCreatesOrReplacesAndLeavesNoTemporaryFile) {
  const std::string target = directory_.file("save.json");
  ASSERT_TRUE(FileSystem::writeFileAtomically(target, "a longer first content"));
  EXPECT_EQ(directory_.read("save.json"), "a longer first content");

  ASSERT_TRUE(FileSystem::writeFileAtomically(target, std::string("short\0", 6)));
  EXPECT_EQ(directory_.read("save.json"), std::string("short\0", 6));
  ASSERT_TRUE(FileSystem::writeFileAtomically(target, ""));
  EXPECT_EQ(directory_.read("save.json"), "");
  EXPECT_EQ(directory_.entries(), Names{"save.json"});
}

TEST_F(FileSystemTest, AtomicWriteKeepsThePermissionsOfTheReplacedFile) {
  const std::string target = directory_.file("private.json");
  directory_.write("private.json", "old");
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  ASSERT_TRUE(FileSystem::writeFileAtomically(target, "new"));
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Every way to fail leaves the directory as it was: no temporary file, the old content in place.
TEST_F(FileSystemTest, FailedAtomicWriteKeepsWhatWasThereAndCleansUp) {
  directory_.write("blocker", "a file, not a folder");
  directory_.write("folder.json/inside.txt", "old");
  const std::string tooLong(300, 'n');
  struct Case {
    std::string target, reason;
  };
  for (const Case& c : {Case{directory_.file("blocker/save.json"), std::strerror(ENOTDIR)},
                        Case{directory_.file("folder.json"), "renaming the temporary file over it"},
                        Case{directory_.file(tooLong), std::strerror(ENAMETOOLONG)}}) {
    Result<void> written = FileSystem::writeFileAtomically(c.target, "new content");
    ASSERT_FALSE(written) << c.target;
    EXPECT_NE(written.error().find("cannot write '" + c.target + "'"), std::string::npos) << written.error();
    EXPECT_NE(written.error().find(c.reason), std::string::npos) << written.error();
    EXPECT_EQ(directory_.entries(), (Names{"blocker", "folder.json"}));
    EXPECT_EQ(directory_.entries("folder.json"), Names{"inside.txt"});
    EXPECT_EQ(directory_.read("blocker"), "a file, not a folder");
    EXPECT_EQ(directory_.read("folder.json/inside.txt"), "old");
  }
  EXPECT_FALSE(FileSystem::writeFileAtomically(directory_.path() + "/", "x"));
}

#ifndef __EMSCRIPTEN__
// Lowers the largest file this process may write, so a write fails half way as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // report EFBIG instead of ending the process
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(FileSystemTest, WriteThatFailsHalfWayKeepsTheOldFile) {
  directory_.write("save.json", "old save");
  Result<void> written = Result<void>();
  {
    FileSizeLimit limit(1024);
    written = FileSystem::writeFileAtomically(directory_.file("save.json"), std::string(64 * 1024, 'x'));
  }
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(std::string("writing the temporary file: ") + std::strerror(EFBIG)), std::string::npos)
      << written.error();
  EXPECT_EQ(directory_.read("save.json"), "old save");
  EXPECT_EQ(directory_.entries(), Names{"save.json"});
}
#endif

}  // namespace
}  // namespace platform
