/*
 * Exercises the static file operations of FileSystem against the real disk: path splitting,
 * reading, queries, changes, atomic replacement and the clean-up of leftover temporary files.
 * Tests that touch files build their starting state through a TemporaryDirectory, call FileSystem,
 * then read the directory back through that same helper, so a result is checked apart from the
 * code under test. Failures are judged by their FailureKind and by fragments of the message, not
 * by its whole text. Some tests change process-wide state such as resource limits, which has to be
 * put back before the test goes on.
 */
#include "platform/storage/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/FileSizeLimit.h"
#include "platform/storage/TemporaryDirectory.h"

namespace platform {
namespace {

using Names = std::vector<std::string>;

// The test framework builds a new fixture object for each test, so no test sees files left by
// another and their order does not matter.
class FileSystemTest : public testing::Test {
 protected:
  TemporaryDirectory directory_;
};

// Paths ------------------------------------------------------------------------------------------

TEST(FileSystemPathTest, SplitsAndJoinsAtTheLastSlash) {
  // The expected parent and name for one path; the path is also printed when a check fails.
  struct Case {
    std::string path, parent, name;
  };
  // Covers the edges of the split: no slash gives the parent ".", a slash at the very start stays
  // as the parent "/", and a trailing slash leaves an empty name.
  for (const Case& c : {Case{"a/b/c.json", "a/b", "c.json"}, Case{"c.json", ".", "c.json"},
                        Case{"/c.json", "/", "c.json"}, Case{"/data/dir/", "/data/dir", ""}}) {
    EXPECT_EQ(FileSystem::parentOf(c.path), c.parent) << c.path;
    EXPECT_EQ(FileSystem::fileNameOf(c.path), c.name) << c.path;
  }
  EXPECT_EQ(FileSystem::join("/data", "prefs.json"), "/data/prefs.json");
  // A directory that already ends in a slash must not get a second one.
  EXPECT_EQ(FileSystem::join("/data/", "prefs.json"), "/data/prefs.json");
  // An empty directory adds no slash, because "/prefs.json" would point at the root instead of a
  // relative file.
  EXPECT_EQ(FileSystem::join("", "prefs.json"), "prefs.json");
}

// Takes the candidate names one after the other, so each call must step past one more: the plain
// name, then ".1", then ".2".
TEST_F(FileSystemTest, UnusedPathLikeNumbersAfterTheNamesTaken) {
  const std::string base = directory_.file("save.corrupt");
  EXPECT_EQ(FileSystem::unusedPathLike(base), base);
  directory_.write("save.corrupt", "first");
  EXPECT_EQ(FileSystem::unusedPathLike(base), base + ".1");
  ASSERT_EQ(::symlink("nowhere", (base + ".1").c_str()), 0);  // a dangling link takes its name too
  // A check that follows links would find no target behind ".1" and call the name free, so the
  // link itself has to be looked at.
  EXPECT_EQ(FileSystem::unusedPathLike(base), base + ".2");
}

// Reading ----------------------------------------------------------------------------------------

TEST_F(FileSystemTest, ReadsEveryByteAsItIs) {
  // The length is given because the literal holds a zero byte; without it the string would stop
  // after "head", 4 bytes instead of 14. The bytes after it would show up text decoding or
  // line-ending conversion.
  const std::string bytes("head\0\xff\xfe\r\n tail", 14);
  directory_.write("binary.dat", bytes);
  directory_.write("empty.txt", "");

  Result<std::string> read = FileSystem::readFile(directory_.file("binary.dat"));
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(*read, bytes);
  // An empty file is a successful read of nothing, which callers can tell from a failed one.
  EXPECT_EQ(FileSystem::readFile(directory_.file("empty.txt")).value(), "");
  EXPECT_EQ(FileSystem::fileSize(directory_.file("binary.dat")).value(), bytes.size());
}

// Separates three kinds of failure: Missing when the path leads to nothing, Invalid when what is
// there cannot be read as a file, and Unavailable when the system refused for a reason that says
// nothing about the content.
TEST_F(FileSystemTest, ReadFailuresSayWhetherTheFileOrReachingItIsAtFault) {
  directory_.write("folder/inside.txt", "x");
  directory_.write("good.txt", "good");
  ASSERT_EQ(::symlink("/dev/zero", directory_.file("zero").c_str()), 0);
  ASSERT_EQ(::symlink("loop", directory_.file("loop").c_str()), 0);
  struct Case {
    const char* what;
    std::string path;
    FailureKind kind;
    // Only a part of the message, searched for within the whole text.
    std::string reason;
  };
  // A file used as a folder counts as Missing, since nothing can exist below it. The link to a
  // device shows that the type is judged after following links, and the self-link ends in ELOOP
  // rather than in an endless walk.
  const std::vector<Case> cases = {
      {"nothing there", directory_.file("missing.txt"), FailureKind::Missing, std::strerror(ENOENT)},
      {"a file where a folder should be", directory_.file("folder/inside.txt/deeper"), FailureKind::Missing,
       std::strerror(ENOTDIR)},
      {"a directory", directory_.file("folder"), FailureKind::Invalid, "it is a directory, not a regular file"},
      {"a link to a device", directory_.file("zero"), FailureKind::Invalid, "it is a character device"},
      {"a link to itself", directory_.file("loop"), FailureKind::Invalid, std::strerror(ELOOP)},
  };
  for (const Case& c : cases) {
    const Result<std::string> read = FileSystem::readFile(c.path);
    ASSERT_FALSE(read) << c.what;
    EXPECT_EQ(read.failureKind(), c.kind) << c.what;
    EXPECT_NE(read.error().find("'" + c.path + "'"), std::string::npos) << read.error();
    EXPECT_NE(read.error().find(c.reason), std::string::npos) << read.error();
  }
  for (const int error : {EACCES, EIO, EMFILE}) {
    // Lives for one pass of the loop, so each error is simulated alone and has ended before the
    // next one starts.
    const FileSystem::SimulatedReadError simulated(directory_.file("good.txt"), error);
    const Result<std::string> read = FileSystem::readFile(directory_.file("good.txt"));
    ASSERT_FALSE(read) << error;
    EXPECT_EQ(read.failureKind(), FailureKind::Unavailable) << error;
    EXPECT_NE(read.error().find(std::strerror(error)), std::string::npos) << read.error();
  }
  // With the simulation out of scope the same file reads normally again, so the failures above
  // came from it and not from the file.
  EXPECT_EQ(FileSystem::readFile(directory_.file("good.txt")).value(), "good");
  EXPECT_FALSE(FileSystem::fileSize(directory_.file("folder")));
  EXPECT_FALSE(FileSystem::fileSize(directory_.file("missing.txt")));
}

// The limit is inclusive: 1000 bytes pass a limit of 1000, while a limit of 999 gives a failure
// instead of the first 999 bytes.
TEST_F(FileSystemTest, ReadsUpToTheLimitAndRefusesMore) {
  directory_.write("exact.dat", std::string(1000, 'x'));
  EXPECT_EQ(FileSystem::readFile(directory_.file("exact.dat"), 1000).value().size(), 1000u);
  const Result<std::string> over = FileSystem::readFile(directory_.file("exact.dat"), 999);
  ASSERT_FALSE(over);
  EXPECT_EQ(over.failureKind(), FailureKind::Invalid);
  EXPECT_NE(over.error().find("more than the 999 bytes"), std::string::npos) << over.error();
}

#ifndef __EMSCRIPTEN__
TEST_F(FileSystemTest, EndlessDevicesAndFifosAreRefusedWithoutWaiting) {
  // /dev/zero reports no size; a FIFO without a writer would block an ordinary open for ever.
  ASSERT_EQ(::mkfifo(directory_.file("fifo").c_str(), 0644), 0);
  // Both elements are spelled as std::string because a braced list in a range loop needs one
  // common type.
  for (const std::string& path : {std::string("/dev/zero"), directory_.file("fifo")}) {
    const Result<std::string> read = FileSystem::readFile(path, FileSystem::kMaximumDataFileBytes);
    ASSERT_FALSE(read) << path;
    EXPECT_EQ(read.failureKind(), FailureKind::Invalid) << read.error();
  }
}

// Running out of descriptors must be reported as Unavailable, so that a caller does not take a
// good file for a broken one.
TEST_F(FileSystemTest, TooManyOpenFilesIsAReadErrorNotDamage) {
  directory_.write("good.txt", "good");
  // A real EMFILE: the limit on descriptors set to the lowest free one, which binds root too.
  const int lowestFree = ::dup(0);
  // dup returns the lowest free descriptor number, and closing it frees that number again for the
  // next open.
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit lowered = saved;
  // The limit is one above the highest number allowed. If 5 is the lowest free one, a limit of 5
  // permits 0 to 4, so the next open fails. Only the soft limit moves, which lets the process
  // raise it again without privileges.
  lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  const Result<std::string> read = FileSystem::readFile(directory_.file("good.txt"));
  // Restored before any assertion, because a failing ASSERT returns at once and would leave the
  // rest of the test program unable to open files.
  setrlimit(RLIMIT_NOFILE, &saved);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.failureKind(), FailureKind::Unavailable);
  EXPECT_NE(read.error().find(std::strerror(EMFILE)), std::string::npos) << read.error();
}

TEST_F(FileSystemTest, PermissionDeniedIsAReadErrorNotDamage) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permissions; see SimulatedReadError";
  directory_.write("private.txt", "secret");
  // Mode 0 takes the read permission from the owner as well, which is the user running the test.
  ASSERT_EQ(::chmod(directory_.file("private.txt").c_str(), 0), 0);
  const Result<std::string> read = FileSystem::readFile(directory_.file("private.txt"));
  ASSERT_FALSE(read);
  EXPECT_EQ(read.failureKind(), FailureKind::Unavailable);
}
#endif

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

// Checks that hidden files are included, while the directory "sub" and the file inside it are not.
TEST_F(FileSystemTest, ListsOnlyTheFilesOfADirectoryInByteOrder) {
  directory_.write("b.sdata", "");
  directory_.write("a.sdata", "");
  directory_.write("B.sdata", "");
  directory_.write(".hidden", "");
  directory_.write("sub/c.sdata", "");

  Result<Names> names = FileSystem::listFiles(directory_.path());
  ASSERT_TRUE(names) << names.error();
  // Byte order puts "." before capitals and capitals before small letters, so "B.sdata" comes
  // ahead of "a.sdata" whatever the locale.
  EXPECT_EQ(*names, (Names{".hidden", "B.sdata", "a.sdata", "b.sdata"}));
  EXPECT_FALSE(FileSystem::listFiles(directory_.file("missing")));
}

// The dangling link marks the difference between the two listings: it is an entry of the
// directory, but not a file.
TEST_F(FileSystemTest, ListsEverythingInADirectoryWhenAsked) {
  directory_.write("b.sdata", "");
  directory_.write("sub/c.sdata", "");
  ASSERT_EQ(::symlink("nowhere", directory_.file("a.sdata").c_str()), 0);
  EXPECT_EQ(FileSystem::listEntries(directory_.path()).value(), (Names{"a.sdata", "b.sdata", "sub"}));
  EXPECT_EQ(FileSystem::listFiles(directory_.path()).value(), Names{"b.sdata"});
  EXPECT_EQ(FileSystem::listEntries(directory_.file("missing")).failureKind(), FailureKind::Missing);
}

// Changing ---------------------------------------------------------------------------------------

TEST_F(FileSystemTest, CreatesMissingParentsAndAcceptsWhatExists) {
  const std::string nested = directory_.file("one/two/three");
  ASSERT_TRUE(FileSystem::createDirectories(nested));
  EXPECT_TRUE(FileSystem::isDirectory(nested));
  // Creating what is already there succeeds, so callers need not check first.
  EXPECT_TRUE(FileSystem::createDirectories(nested));
  EXPECT_TRUE(FileSystem::createDirectories(directory_.file("one/two/")));
}

// The message has to name the ancestor that blocks the way, "blocker", and not just the full path
// asked for.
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
  // Removing a name that does not exist counts as success, since the wanted state is already
  // reached.
  EXPECT_TRUE(FileSystem::remove(directory_.file("never-was")));
  // Removal is not recursive: a directory with something in it is refused and stays.
  EXPECT_FALSE(FileSystem::remove(directory_.file("full")));
  EXPECT_EQ(directory_.entries(), Names{"full"});
}

TEST_F(FileSystemTest, RenameReplacesTheTargetAndNamesBothPathsOnFailure) {
  directory_.write("new", "new content");
  directory_.write("old", "old content");
  ASSERT_TRUE(FileSystem::rename(directory_.file("new"), directory_.file("old")));
  // One entry is left, so the source name is gone and the target was replaced rather than kept
  // beside it.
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
  // The first content is longer than the next, so a write over the old bytes without shortening
  // the file would leave a visible tail.
  ASSERT_TRUE(FileSystem::writeFileAtomically(target, "a longer first content"));
  EXPECT_EQ(directory_.read("save.json"), "a longer first content");

  // Six bytes, the last of them zero, which must reach the disk too.
  ASSERT_TRUE(FileSystem::writeFileAtomically(target, std::string("short\0", 6)));
  EXPECT_EQ(directory_.read("save.json"), std::string("short\0", 6));
  ASSERT_TRUE(FileSystem::writeFileAtomically(target, ""));
  EXPECT_EQ(directory_.read("save.json"), "");
  EXPECT_EQ(directory_.entries(), Names{"save.json"});
}

// A file put in place by renaming brings its own mode with it, so the mode of the old file has to
// be carried over or a private file could become readable by others.
TEST_F(FileSystemTest, AtomicWriteKeepsThePermissionsOfTheReplacedFile) {
  const std::string target = directory_.file("private.json");
  directory_.write("private.json", "old");
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  ASSERT_TRUE(FileSystem::writeFileAtomically(target, "new"));
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds, leaving only the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Every way to fail leaves the directory as it was: no temporary file, the old content in place.
TEST_F(FileSystemTest, FailedAtomicWriteKeepsWhatWasThereAndCleansUp) {
  directory_.write("blocker", "a file, not a folder");
  directory_.write("folder.json/inside.txt", "old");
  // Longer than the 255 bytes that common file systems allow for a name, so the target itself is
  // impossible even if its temporary file gets a shorter name.
  const std::string tooLong(300, 'n');
  struct Case {
    std::string target, reason;
  };
  // The second case fails late, at the rename, when the temporary file already exists and has to
  // be removed; a file cannot be renamed over a directory.
  for (const Case& c : {Case{directory_.file("blocker/save.json"), std::strerror(ENOTDIR)},
                        Case{directory_.file("folder.json"), "renaming the temporary file over it"},
                        Case{directory_.file(tooLong), std::strerror(ENAMETOOLONG)}}) {
    Result<void> written = FileSystem::writeFileAtomically(c.target, "new content");
    ASSERT_FALSE(written) << c.target;
    EXPECT_NE(written.error().find("cannot write '" + c.target + "'"), std::string::npos) << written.error();
    EXPECT_NE(written.error().find(c.reason), std::string::npos) << written.error();
    // Checked after each case, so a leftover is blamed on the write that caused it.
    EXPECT_EQ(directory_.entries(), (Names{"blocker", "folder.json"}));
    EXPECT_EQ(directory_.entries("folder.json"), Names{"inside.txt"});
    EXPECT_EQ(directory_.read("blocker"), "a file, not a folder");
    EXPECT_EQ(directory_.read("folder.json/inside.txt"), "old");
  }
  // A path ending in a slash has no file name to write to.
  EXPECT_FALSE(FileSystem::writeFileAtomically(directory_.path() + "/", "x"));
}

#ifndef __EMSCRIPTEN__
TEST_F(FileSystemTest, WriteThatFailsHalfWayKeepsTheOldFile) {
  directory_.write("save.json", "old save");
  // Declared outside the block so that the result outlives the limit.
  Result<void> written = Result<void>();
  {
    // The limit is 1024 bytes and the content 65536, so the write has to stop part of the way. The
    // block ends the limit before the assertions, whose output may itself go to a file.
    storage_test::FileSizeLimit limit(1024);
    written = FileSystem::writeFileAtomically(directory_.file("save.json"), std::string(64 * 1024, 'x'));
  }
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find(std::string("writing the temporary file: ") + std::strerror(EFBIG)), std::string::npos)
      << written.error();
  EXPECT_EQ(directory_.read("save.json"), "old save");
  EXPECT_EQ(directory_.entries(), Names{"save.json"});
}
#endif

// Temporaries ------------------------------------------------------------------------------------

TEST(FileSystemTemporaryTest, TheWriterIsReadFromTheNamesOfTemporaryFilesOnly) {
  struct Case {
    // Empty accepts a temporary file of any target; otherwise the name must belong to this one.
    std::string name, target;
    std::optional<int> writer;
  };
  // In ".a.tmp-b.tmp-7-1" the marker also occurs inside the target, so the last one has to be
  // used: target "a.tmp-b", writer 7, attempt 1.
  const std::vector<Case> cases = {
      {".DataSO_0.sdata.tmp-4242-0", "", 4242},
      {".DataSO_0.sdata.tmp-4242-17", "DataSO_0.sdata", 4242},
      {".DataSO_0.sdata.tmp-4242-0", "Settings_1.sdata", std::nullopt},
      {".a.tmp-b.tmp-7-1", "a.tmp-b", 7},
      {"DataSO_0.sdata.tmp-4242-0", "", std::nullopt},   // not hidden
      {".DataSO_0.sdata.tmp-4242", "", std::nullopt},    // no attempt number
      {".DataSO_0.sdata.tmp--0", "", std::nullopt},      // no process id
      {".DataSO_0.sdata.tmp-42a-0", "", std::nullopt},
      {".DataSO_0.sdata.tmp-1234567890-0", "", std::nullopt},  // beyond any process id
      {"..tmp-5-0", "", std::nullopt},                   // no target name
      {".hidden", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FileSystem::temporaryFileWriter(c.name, c.target), c.writer) << c.name;
  // The name a long target's temporary file is given keeps only the start of it.
  const std::string longName(250, 'n');
  // Comparing with all 250 characters would fail; the first 200 are enough to match the target.
  EXPECT_EQ(FileSystem::temporaryFileWriter("." + longName.substr(0, 200) + ".tmp-5-0", longName), 5);
}

// Whether a file is abandoned depends on its writer: the process id in one name is this test's
// own, which is certainly running.
TEST_F(FileSystemTest, AbandonedTemporaryFilesAreRemovedAndThoseOfRunningWritersKept) {
  // 4194305 is above the largest process id Linux hands out: no such writer runs.
  const std::string running = ".save.json.tmp-" + std::to_string(::getpid()) + "-0";
  directory_.write(".save.json.tmp-4194305-0", "cut short");
  directory_.write(".save.json.tmp-4194305-1", "cut short");
  directory_.write(".other.json.tmp-4194305-0", "cut short");
  directory_.write(running, "being written");
  directory_.write("save.json", "saved");
  // A directory whose name fits the pattern must survive, because only files are cleaned up.
  ASSERT_TRUE(FileSystem::createDirectories(directory_.file(".dir.json.tmp-4194305-0")));

  // Naming a target limits the clean-up to its temporary files; the call returns the names it
  // removed.
  EXPECT_EQ(FileSystem::removeAbandonedTemporaryFiles(directory_.path(), "save.json").value(),
            (Names{".save.json.tmp-4194305-0", ".save.json.tmp-4194305-1"}));
  EXPECT_EQ(directory_.entries(), (Names{".dir.json.tmp-4194305-0", ".other.json.tmp-4194305-0", running, "save.json"}));
  // Without a target the remaining abandoned file goes too, while the running writer's file is
  // again left out.
  EXPECT_EQ(FileSystem::removeAbandonedTemporaryFiles(directory_.path()).value(), Names{".other.json.tmp-4194305-0"});
  // A directory that does not exist has nothing to clean and gives an empty list, not a failure.
  EXPECT_EQ(FileSystem::removeAbandonedTemporaryFiles(directory_.file("missing")).value(), Names{});
}

#ifndef __EMSCRIPTEN__
TEST(FileSystemTemporaryTest, AProcessThatEndedNoLongerRuns) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit skips exit handlers and the flushing of buffers copied from the parent, so the child
  // cannot print test output a second time.
  if (child == 0) ::_exit(0);
  int status = 0;
  // Until the parent collects it, an ended child keeps its process id and would still seem to
  // exist.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(FileSystem::isProcessRunning(child));
  EXPECT_TRUE(FileSystem::isProcessRunning(::getpid()));
  // Process 1 usually belongs to root, so an ordinary user may not signal it; a refusal for lack
  // of permission still means that it runs.
  EXPECT_TRUE(FileSystem::isProcessRunning(1));
  // To kill, 0 and negative numbers mean groups of processes, so passing them on unchecked could
  // report a running process where no single one is meant.
  EXPECT_FALSE(FileSystem::isProcessRunning(0));
  EXPECT_FALSE(FileSystem::isProcessRunning(-1));
}
#endif

}  // namespace
}  // namespace platform
