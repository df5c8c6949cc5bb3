/*
 * Takes write requests, runs each through one write function, and carries failures back to the
 * thread that reports them. In Background mode `write` queues a request, `run` takes it on the
 * writer thread and `perform` stores the outcome; in Immediate mode `write` calls `perform`
 * itself. Failures wait in `failures_` until `reportFailures` passes them to `note`, which counts
 * and logs them. One mutex guards the queue, flags and outcomes, and one condition variable
 * signals their changes to both the writer thread and `drain`.
 */
#include "platform/storage/FileWriter.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/FileSystem.h"

namespace platform {

Result<void> FileWriter::replaceFile(const std::string& path, std::string_view bytes) {
  const std::string folder = FileSystem::parentOf(path);
  if (!FileSystem::isDirectory(folder)) {
    Result<void> created = FileSystem::createDirectories(folder);
    // The folder's failure is wrapped so that the message names the file that was asked for.
    if (!created) return Failure{"cannot write '" + path + "': " + created.error()};
  }
  return FileSystem::writeFileAtomically(path, bytes);
}

// Construction -----------------------------------------------------------------------------------

FileWriter::Mode FileWriter::platformMode() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return Mode::Immediate;
#else
  return Mode::Background;
#endif
}

FileWriter::FileWriter(Mode mode, WriteFunction writeFunction)
    : mode_(mode), writeFunction_(writeFunction ? std::move(writeFunction) : WriteFunction(replaceFile)) {
  if (mode_ == Mode::Background) thread_ = std::thread([this] { run(); });
}

FileWriter::~FileWriter() {
  drain();
  // Immediate mode starts no thread, so there is nothing to join. A thread still joinable when
  // destroyed would terminate the program.
  if (thread_.joinable()) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
}

FileWriter& FileWriter::current() {
  Engine& engine = Engine::current();
  if (FileWriter* installed = engine.module<FileWriter>()) return *installed;
  return engine.addModule(std::make_unique<FileWriter>(Mode::Immediate));
}

// Writing ----------------------------------------------------------------------------------------

void FileWriter::write(std::string path, std::string bytes, std::string origin) {
  Request request{std::move(path), std::move(bytes), std::move(origin)};
  if (mode_ == Mode::Immediate) {
    perform(request);
    reportFailures();
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Not yet begun: its bytes are out of date, and its place is now this request's.
    const auto earlier = std::find_if(queue_.begin(), queue_.end(),
                                      [&request](const Request& queued) { return queued.path == request.path; });
    // Each path is queued at most once, so one erase is enough: with A, B queued, a new A leaves
    // B, A. A request already taken by `run` is no longer here, so the newer bytes are written
    // after it.
    if (earlier != queue_.end()) queue_.erase(earlier);
    queue_.push_back(std::move(request));
  }
  changed_.notify_all();
}

void FileWriter::reportFailure(const std::string& origin, const std::string& message) {
  // `note` keeps only the first message, so failures already waiting must reach it before this
  // one.
  reportFailures();  // earlier ones first
  note(origin, message);
}

void FileWriter::drain() {
  if (mode_ == Mode::Background) {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: `run` removes a request before writing it, and `writing_`
    // covers that gap.
    changed_.wait(lock, [this] { return queue_.empty() && !writing_; });
  }
  reportFailures();
}

// Outcome ----------------------------------------------------------------------------------------

std::uint64_t FileWriter::writesDone() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return writesDone_;
}

std::size_t FileWriter::pendingWrites() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + (writing_ ? 1 : 0);
}

// Engine hooks -----------------------------------------------------------------------------------

void FileWriter::applicationPaused(bool paused) {
  if (paused) drain();
}

void FileWriter::applicationFocused(bool focused) {
  if (!focused) drain();
}

// Testing ----------------------------------------------------------------------------------------

FileWriter::Hold::Hold(FileWriter& writer) : writer_(writer) {
  const std::lock_guard<std::mutex> lock(writer_.mutex_);
  ++writer_.holds_;
}

FileWriter::Hold::~Hold() {
  {
    const std::lock_guard<std::mutex> lock(writer_.mutex_);
    // A count rather than a flag, so overlapping holds block the writer until the last one ends.
    --writer_.holds_;
  }
  writer_.changed_.notify_all();
}

// The writer thread ------------------------------------------------------------------------------

void FileWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || (!queue_.empty() && holds_ == 0); });
    if (queue_.empty() || holds_ > 0) {
      if (stopping_) return;  // the destructor drained first
      continue;
    }
    Request request = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    // `perform` locks the same non-recursive mutex, and callers of `write` must not wait for the
    // disk.
    lock.unlock();
    perform(request);
    lock.lock();
    // Cleared only after `perform` has stored the outcome, so a `drain` woken here finds any
    // failure to report.
    writing_ = false;
    changed_.notify_all();
  }
}

void FileWriter::perform(const Request& request) {
  const Result<void> written = writeFunction_(request.path, request.bytes);
  const std::lock_guard<std::mutex> lock(mutex_);
  if (written) {
    ++writesDone_;
  } else {
    failures_.push_back({request.origin, written.error()});
  }
}

void FileWriter::reportFailures() {
  std::vector<Outcome> failures;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (failures_.empty()) return;
    // Taking the whole list under the lock reports each failure once and leaves the logging
    // outside the lock.
    failures.swap(failures_);
  }
  for (const Outcome& failure : failures) note(failure.origin, failure.message);
}

void FileWriter::note(const std::string& origin, const std::string& message) {
  ++failedWrites_;
  if (!firstFailure_) firstFailure_ = message;
  Log::error("[{0}] Error: {1}", origin, message);
}

}  // namespace platform
