/*
 * Checks that a data directory has one holder at a time, and that the lock goes away with its
 * holder, whether that is an object leaving scope or a killed process. A refusal because of
 * another holder is Unavailable and names the process, while a path that cannot be locked at all
 * is Invalid. The tests use fork, signals and pipes, so the web build leaves them out.
 */
#include "platform/storage/DataDirectoryLock.h"

#include <gtest/gtest.h>

#include <string>

#ifndef __EMSCRIPTEN__
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ChildWithPipe.h"
#endif

#include "platform/storage/TemporaryDirectory.h"

namespace platform {
namespace {

#ifndef __EMSCRIPTEN__

TEST(DataDirectoryLockTest, ASecondHolderIsRefusedNamingTheDirectoryAndTheProcessUntilTheFirstLetsGo) {
  TemporaryDirectory directory;
  const std::string data = directory.file("data");  // made by the first acquire
  {
    Result<DataDirectoryLock> first = DataDirectoryLock::acquire(data);
    ASSERT_TRUE(first) << first.error();
    // Taken from the same process as the first, which must be refused too, and so the message
    // carries this process's own id.
    const Result<DataDirectoryLock> second = DataDirectoryLock::acquire(data);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.failureKind(), FailureKind::Unavailable);
    EXPECT_NE(second.error().find("'" + data + "' is in use by another game (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.error();
  }
  EXPECT_TRUE(DataDirectoryLock::acquire(data)) << "free again once the first holder let go";
}

TEST(DataDirectoryLockTest, AProcessThatEndsLetsGoHoweverItEnds) {
  TemporaryDirectory directory;
  const ChildWithPipe holder = forkWithPipe([&](int ready) {
    const Result<DataDirectoryLock> lock = DataDirectoryLock::acquire(directory.path());
    const char byte = lock ? 1 : 0;
    // Tells the parent that the attempt is over and whether it worked. The parent's read blocks
    // until then, so it cannot try the lock too early.
    if (::write(ready, &byte, 1) != 1) ::_exit(2);
    ::pause();  // until killed
  });
  ASSERT_GE(holder.pid, 0);
  char byte = 0;
  ASSERT_EQ(::read(holder.readEnd, &byte, 1), 1);
  ::close(holder.readEnd);
  ASSERT_EQ(byte, 1) << "the child could not take the lock";

  const Result<DataDirectoryLock> refused = DataDirectoryLock::acquire(directory.path());
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("(process " + std::to_string(holder.pid) + ")"), std::string::npos) << refused.error();

  ::kill(holder.pid, SIGKILL);
  int status = 0;
  // Waits until the killed child is really gone; without this the next acquire could run while the
  // child still holds the lock. SIGKILL runs no destructors, so the release cannot depend on one.
  ASSERT_EQ(::waitpid(holder.pid, &status, 0), holder.pid);
  EXPECT_TRUE(DataDirectoryLock::acquire(directory.path()));
}

TEST(DataDirectoryLockTest, APathThatIsNoDirectoryCannotBeLockedAtAll) {
  TemporaryDirectory directory;
  directory.write("a-file", "x");
  // Writing this file creates its parent folders, which leaves a directory at the lock file's own
  // path.
  directory.write("data/piperocket.lock/inside", "a folder where the lock file belongs");
  for (const std::string& path : {directory.file("a-file"), directory.file("data")}) {
    const Result<DataDirectoryLock> lock = DataDirectoryLock::acquire(path);
    ASSERT_FALSE(lock) << path;
    EXPECT_EQ(lock.failureKind(), FailureKind::Invalid) << lock.error();
  }
}

#endif

}  // namespace
}  // namespace platform
