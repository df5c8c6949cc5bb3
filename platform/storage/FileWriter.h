#pragma once
// Writes files off the frame thread, so that no frame waits for the disk. Each write is an atomic
// replace (FileSystem::writeFileAtomically, the file's folder created when missing), with the same
// durability: a reader, or the file after a crash, holds the old bytes or the new ones.
//
// One writer thread works through a queue of files. A file asked for again before its write began
// is written once, with the latest bytes, in the place of the latest request: files are written
// in the order their latest bytes were asked for, and the newest bytes of a file always land.
//
// Failures come back to the frame thread: they are logged there ("[<origin>] Error: <reason>"),
// counted for the run's exit status, and the first one is kept for the player to see. They are
// reported at the end of every frame and by `drain`.
//
// `drain` waits until every write asked for so far is done. The engine drains at quit, on pause
// and focus loss (a phone may end a paused app without a word) and at shutdown; the app drains
// at the end of a bot run. Without threads (the web build), or in Immediate mode, each write is
// done at once on the calling thread, behind the same interface.
//
// An engine the app gave no writer gets an Immediate one on first use (tools and most tests); the
// game adds a Background one.
//
//   Construction   FileWriter(mode), current
//   Writing        write, reportFailure, drain
//   Outcome        failedWrites, firstFailure, writesDone
//   Testing        Hold, WriteFunction

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/storage/Result.h"

namespace platform {

class FileWriter : public EngineModule {
 public:
  enum class Mode {
    /// A writer thread does the writes; `write` only queues.
    Background,
    /// Every write is done at once, on the calling thread.
    Immediate,
  };
  /// What does one write; the default creates the folder and replaces the file atomically.
  using WriteFunction = std::function<Result<void>(const std::string& path, std::string_view bytes)>;

  // Construction ---------------------------------------------------------------------------------

  /// Background where the platform has threads, Immediate otherwise.
  static Mode platformMode();
  /// The default WriteFunction: creates the file's folder when it is missing, then replaces the
  /// file atomically.
  static Result<void> replaceFile(const std::string& path, std::string_view bytes);
  explicit FileWriter(Mode mode = platformMode(), WriteFunction writeFunction = {});
  /// Drains, then stops the writer thread.
  ~FileWriter() override;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  /// The running engine's writer; an Immediate one is added when the app gave none.
  static FileWriter& current();

  Mode mode() const { return mode_; }

  // Writing --------------------------------------------------------------------------------------

  /// Replaces the file at `path` with `bytes`, now or on the writer thread. `origin` names the
  /// asker in the log line of a failure ("Database::saveGame").
  void write(std::string path, std::string bytes, std::string origin);
  /// A write its owner refused before asking (a file it must not overwrite): counted and
  /// logged like a failed one.
  void reportFailure(const std::string& origin, const std::string& message);
  /// Waits until every write asked for so far is done, then reports the failures.
  void drain();

  // Outcome --------------------------------------------------------------------------------------

  /// Writes that failed or were refused in this run, as reported so far.
  int failedWrites() const { return failedWrites_; }
  /// The reason of the first of them.
  const std::optional<std::string>& firstFailure() const { return firstFailure_; }
  /// Files written successfully so far (the latest bytes of a file count once).
  std::uint64_t writesDone() const;
  /// Writes asked for and not finished: queued, or under way.
  std::size_t pendingWrites() const;

  // Engine hooks ---------------------------------------------------------------------------------

  void frameEnd() override { reportFailures(); }
  void applicationQuitting() override { drain(); }
  void applicationPaused(bool paused) override;
  void applicationFocused(bool focused) override;
  void shutdown() override { drain(); }

  // Testing --------------------------------------------------------------------------------------

  /// While one lives, the writer thread starts no new write (one under way finishes): tests queue
  /// several writes and see what the queue makes of them. `drain` waits for the hold to end, so
  /// never drain from the thread that holds.
  class Hold {
   public:
    explicit Hold(FileWriter& writer);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    FileWriter& writer_;
  };

 private:
  struct Request {
    std::string path;
    std::string bytes;
    std::string origin;
  };
  struct Outcome {
    std::string origin;
    std::string message;
  };

  void run();
  void perform(const Request& request);
  /// Logs and counts what came back; frame thread only.
  void reportFailures();
  void note(const std::string& origin, const std::string& message);

  const Mode mode_;
  const WriteFunction writeFunction_;

  // Shared with the writer thread, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Request> queue_;
  bool writing_ = false;  // a request was taken and is being written
  bool stopping_ = false;
  int holds_ = 0;
  std::vector<Outcome> failures_;  // not yet reported
  std::uint64_t writesDone_ = 0;

  // Frame thread only.
  int failedWrites_ = 0;
  std::optional<std::string> firstFailure_;

  std::thread thread_;
};

}  // namespace platform
