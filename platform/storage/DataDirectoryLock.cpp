/*
 * Takes an advisory flock on a file in the data directory and ties it to an open descriptor. The
 * acquire step opens the file, checks it, locks it and records the process id, then hands the
 * descriptor to the returned object. Moving passes the descriptor on and leaves -1 behind, so one
 * object closes it, and that close releases the lock.
 */
#include "platform/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/storage/FileSystem.h"

namespace platform {
namespace {

/// "process 1234" from the lock file's text, or "another process" when it says no number.
std::string holderOf(const std::string& path) {
  const Result<std::string> text = FileSystem::readFile(path, 64);
  if (text) {
    char* end = nullptr;
    const long pid = std::strtol(text->c_str(), &end, 10);
    // When strtol finds no digits, end stays at the start of the text. "1234\n" gives 1234; an
    // empty file, as between a new holder's truncate and write, falls through to the general
    // wording.
    if (end != text->c_str() && pid > 0) return "process " + std::to_string(pid);
  }
  return "another process";
}

}  // namespace

Result<DataDirectoryLock> DataDirectoryLock::acquire(const std::string& directory) {
  if (Result<void> created = FileSystem::createDirectories(directory); !created) {
    return Failure{"cannot lock the data directory: " + created.error(), FailureKind::Invalid};
  }
  const std::string path = FileSystem::join(directory, kFileName);
  int descriptor = -1;
  do {
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
    // lock after the game ends. O_NOFOLLOW refuses a symbolic link in the file's place, and
    // O_NONBLOCK keeps special files from stalling the open.
    descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    return Failure{"cannot lock the data directory '" + directory + "': " + std::strerror(errno), FailureKind::Invalid};
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    return Failure{"cannot lock the data directory '" + directory + "': '" + path + "' is not a regular file",
                   FailureKind::Invalid};
  }
  int locked = 0;
  do {
    locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Saved first because close may overwrite errno, which picks the message below.
    const int error = errno;
    ::close(descriptor);
    if (error == EWOULDBLOCK) {
      return Failure{"the data directory '" + directory + "' is in use by another game (" + holderOf(path) +
                         "); only one game at a time can keep its progress there",
                     FailureKind::Unavailable};
    }
    return Failure{"cannot lock the data directory '" + directory + "': " + std::strerror(error), FailureKind::Invalid};
  }
  // Who holds it, for the message of the next game that tries; the lock itself is what counts.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Runs only with the lock held, so a refused game leaves the holder's id intact. A failure here
  // costs only the id in that message.
  if (::ftruncate(descriptor, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, pid.data(), pid.size(), 0);
  }
  return DataDirectoryLock(descriptor);
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

DataDirectoryLock::~DataDirectoryLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace platform
