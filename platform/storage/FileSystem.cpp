#include "platform/storage/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

namespace platform {
namespace {

// Room left for the temporary file's suffix within the usual 255-byte limit of a file name.
constexpr std::size_t kTemporaryBaseLength = 200;
// Temporary names already taken (left over from a crash, or another process) are skipped.
constexpr int kTemporaryAttempts = 100;
constexpr std::string_view kTemporaryMarker = ".tmp-";
// Copies kept aside are numbered up to this: "x.corrupt", "x.corrupt.1", ... "x.corrupt.999".
constexpr int kNumberedPaths = 1000;

const FileSystem::SimulatedReadError* simulatedReadError = nullptr;

std::string reason(int error) { return std::strerror(error); }

/// What a system error says about the thing at the path: that nothing is there, that what is
/// there can never be read as a file, or only that it cannot be reached just now.
FailureKind kindOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FailureKind::Missing;
    case ELOOP:   // links that lead round in a circle
    case ENXIO:   // a socket, or a FIFO opened for writing without a reader
    case ENODEV:  // a device without a driver
      return FailureKind::Invalid;
    default:
      return FailureKind::Unavailable;
  }
}

Failure failure(std::string_view action, const std::string& path, int error) {
  return Failure{std::string(action) + " '" + path + "': " + reason(error), kindOf(error)};
}

const char* describeEntry(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something other than a file";
}

Failure tooLarge(const std::string& path, std::uint64_t maximumBytes) {
  return Failure{"cannot read '" + path + "': it holds more than the " + std::to_string(maximumBytes) +
                     " bytes a file of its kind may hold",
                 FailureKind::Invalid};
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

Result<std::vector<std::string>> listDirectory(const std::string& directory, bool filesOnly) {
  DIR* listing = ::opendir(directory.c_str());
  if (!listing) return failure("cannot list", directory, errno);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // d_type is not filled in on every file system, so ask the file itself.
    if (!filesOnly || FileSystem::isFile(FileSystem::join(directory, name))) names.push_back(name);
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

bool statPath(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info) == 0; }

// Closes the descriptor when it goes out of scope, unless `close` already did and said how it went.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return descriptor_; }
  /// 0 on success, otherwise errno.
  int close() {
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int descriptor_;
};

/// 0 on success, otherwise errno.
int writeAll(int descriptor, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

/// 0 on success, otherwise errno.
int syncDescriptor(int descriptor) {
  while (::fsync(descriptor) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

// Paths ------------------------------------------------------------------------------------------

std::string FileSystem::join(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string FileSystem::parentOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string FileSystem::fileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> FileSystem::unusedPathLike(const std::string& path) {
  for (int n = 0; n < kNumberedPaths; ++n) {
    std::string candidate = n == 0 ? path : path + "." + std::to_string(n);
    struct stat info {};
    if (::lstat(candidate.c_str(), &info) != 0 && errno == ENOENT) return candidate;
  }
  return std::nullopt;
}

// Queries ----------------------------------------------------------------------------------------

bool FileSystem::exists(const std::string& path) {
  struct stat info {};
  return statPath(path, info);
}

bool FileSystem::isFile(const std::string& path) {
  struct stat info {};
  return statPath(path, info) && S_ISREG(info.st_mode);
}

bool FileSystem::isDirectory(const std::string& path) {
  struct stat info {};
  return statPath(path, info) && S_ISDIR(info.st_mode);
}

Result<std::uint64_t> FileSystem::fileSize(const std::string& path) {
  struct stat info {};
  if (!statPath(path, info)) return failure("cannot read the size of", path, errno);
  if (!S_ISREG(info.st_mode)) return Failure{"cannot read the size of '" + path + "': it is not a file"};
  return static_cast<std::uint64_t>(info.st_size);
}

Result<std::vector<std::string>> FileSystem::listFiles(const std::string& directory) {
  return listDirectory(directory, true);
}

Result<std::vector<std::string>> FileSystem::listEntries(const std::string& directory) {
  return listDirectory(directory, false);
}

// Reading ----------------------------------------------------------------------------------------

Result<std::string> FileSystem::readFile(const std::string& path, std::uint64_t maximumBytes) {
  if (simulatedReadError && simulatedReadError->path() == path) {
    return failure("cannot read", path, simulatedReadError->error());
  }
  int descriptor = -1;
  do {
    descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return failure("cannot read", path, errno);
  FileDescriptor file(descriptor);

  // Asked of the open descriptor, so nothing can be swapped in between the question and the read.
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return failure("cannot read", path, errno);
  if (!S_ISREG(info.st_mode)) {
    return Failure{"cannot read '" + path + "': it is " + describeEntry(info.st_mode) + ", not a regular file",
                   FailureKind::Invalid};
  }
  const std::uint64_t size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  if (size > maximumBytes) return tooLarge(path, maximumBytes);

  try {
    std::string content;
    content.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
      if (count < 0) {
        if (errno == EINTR) continue;
        return failure("cannot read", path, errno);
      }
      if (count == 0) break;
      // A file may grow while it is read, or report no size at all.
      if (content.size() + static_cast<std::uint64_t>(count) > maximumBytes) return tooLarge(path, maximumBytes);
      content.append(buffer, static_cast<std::size_t>(count));
    }
    return content;
  } catch (const std::bad_alloc&) {
    return Failure{"cannot read '" + path + "': not enough memory for its " + std::to_string(size) + " bytes",
                   FailureKind::Unavailable};
  } catch (const std::length_error&) {
    return Failure{"cannot read '" + path + "': its " + std::to_string(size) + " bytes do not fit in memory",
                   FailureKind::Unavailable};
  }
}

// Changing ---------------------------------------------------------------------------------------

Result<void> FileSystem::createDirectories(const std::string& path) {
  if (path.empty()) return Failure{"cannot create a directory without a name"};
  // Every prefix that ends before a slash, then the whole path.
  std::vector<std::string> prefixes;
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    if (path[slash - 1] != '/') prefixes.push_back(path.substr(0, slash));
  }
  if (path.back() != '/') prefixes.push_back(path);

  for (const std::string& prefix : prefixes) {
    struct stat info {};
    if (statPath(prefix, info)) {
      if (S_ISDIR(info.st_mode)) continue;
      return Failure{"cannot create directory '" + path + "': '" + prefix + "' is in the way and is not a directory"};
    }
    if (::mkdir(prefix.c_str(), 0777) != 0 && !(errno == EEXIST && isDirectory(prefix))) {
      return Failure{"cannot create directory '" + path + "': '" + prefix + "': " + reason(errno)};
    }
  }
  return {};
}

Result<void> FileSystem::remove(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {};
    return failure("cannot remove", path, errno);
  }
  const int result = S_ISDIR(info.st_mode) ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
  if (result != 0 && errno != ENOENT) return failure("cannot remove", path, errno);
  return {};
}

Result<void> FileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return Failure{"cannot rename '" + from + "' to '" + to + "': " + reason(errno)};
  }
  return {};
}

Result<void> FileSystem::writeFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string name = fileNameOf(path);
  if (name.empty() || name == "." || name == "..") {
    return Failure{"cannot write '" + path + "': the path does not name a file"};
  }
  const std::string directory = parentOf(path);
  auto fail = [&](std::string_view step, int error) {
    return Failure{"cannot write '" + path + "': " + std::string(step) + ": " + reason(error)};
  };

  // A hidden name in the same directory, so the final rename never crosses file systems.
  const std::string base =
      "." + name.substr(0, kTemporaryBaseLength) + std::string(kTemporaryMarker) + std::to_string(::getpid());
  std::string temporary;
  int descriptor = -1;
  for (int attempt = 0; attempt < kTemporaryAttempts && descriptor < 0; ++attempt) {
    temporary = join(directory, base + "-" + std::to_string(attempt));
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno != EEXIST) return fail("cannot create a temporary file beside it", errno);
  }
  if (descriptor < 0) return fail("cannot create a temporary file beside it", EEXIST);
  FileDescriptor file(descriptor);
  auto failAndClean = [&](std::string_view step, int error) {
    if (file.get() >= 0) file.close();
    ::unlink(temporary.c_str());
    return fail(step, error);
  };

  if (const int error = writeAll(descriptor, bytes)) return failAndClean("writing the temporary file", error);
  struct stat old {};
  if (statPath(path, old) && S_ISREG(old.st_mode)) ::fchmod(descriptor, old.st_mode & 07777);
  if (const int error = syncDescriptor(descriptor)) return failAndClean("flushing the temporary file", error);
  if (const int error = file.close()) return failAndClean("closing the temporary file", error);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    return failAndClean("renaming the temporary file over it", errno);
  }
  // The directory is not flushed: a power cut right after the rename may bring the old content
  // back, but never a mix, and saving stays well inside a frame.
  return {};
}

// Temporaries ------------------------------------------------------------------------------------

std::optional<int> FileSystem::temporaryFileWriter(std::string_view name, std::string_view target) {
  const std::size_t marker = name.rfind(kTemporaryMarker);
  if (name.size() < 2 || name.front() != '.' || marker == std::string_view::npos || marker < 2) return std::nullopt;
  const std::string_view numbers = name.substr(marker + kTemporaryMarker.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = numbers.substr(0, dash);
  // Nine digits at most: every process id fits, and so does the int it is read into.
  if (!allDigits(pid) || pid.size() > 9 || !allDigits(numbers.substr(dash + 1))) return std::nullopt;
  if (!target.empty() && name.substr(1, marker - 1) != target.substr(0, kTemporaryBaseLength)) return std::nullopt;
  return std::stoi(std::string(pid));
}

bool FileSystem::isProcessRunning(int pid) {
#ifdef __EMSCRIPTEN__
  // One program at a time works on the web's file system.
  return pid == ::getpid();
#else
  if (pid <= 0) return false;  // 0 and negative numbers name process groups
  return ::kill(pid, 0) == 0 || errno == EPERM;
#endif
}

Result<std::vector<std::string>> FileSystem::removeAbandonedTemporaryFiles(const std::string& directory,
                                                                            std::string_view target) {
  Result<std::vector<std::string>> names = listEntries(directory);
  if (!names) {
    if (names.failureKind() == FailureKind::Missing) return std::vector<std::string>{};
    return names.failure();
  }
  std::vector<std::string> removed;
  std::optional<Failure> firstFailure;
  for (const std::string& name : *names) {
    const std::optional<int> writer = temporaryFileWriter(name, target);
    if (!writer || isProcessRunning(*writer)) continue;
    const std::string path = join(directory, name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;  // not one we wrote
    if (::unlink(path.c_str()) == 0) {
      removed.push_back(name);
    } else if (errno != ENOENT && !firstFailure) {
      firstFailure = failure("cannot remove the abandoned temporary file", path, errno);
    }
  }
  if (firstFailure) return *firstFailure;
  return removed;
}

// Testing ----------------------------------------------------------------------------------------

FileSystem::SimulatedReadError::SimulatedReadError(std::string path, int error) : path_(std::move(path)), error_(error) {
  if (simulatedReadError) throw std::logic_error("FileSystem::SimulatedReadError: one at a time");
  simulatedReadError = this;
}

FileSystem::SimulatedReadError::~SimulatedReadError() { simulatedReadError = nullptr; }

}  // namespace platform
