/*
 * Checks the queue that writes save files, either at once on the caller's thread or on a
 * background thread. A write names a path, the bytes and the caller to blame in the log; a later
 * write to a path still queued replaces the earlier one. drain() waits for the queue and reports
 * failures, and an engine that owns the writer drains it at quit, pause, focus loss and shutdown.
 * Tests swap in their own write function to record calls or fake a full disk, and use a Hold to
 * keep the background thread from taking work while they fill the queue.
 */
#include "platform/storage/FileWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

/// Both modes where the platform has threads; the web build has only the immediate one.
std::vector<FileWriter::Mode> modes() {
  // Where the platform runs immediately there is no background mode to test, so loops over this
  // list still cover what exists.
  if (FileWriter::platformMode() == FileWriter::Mode::Immediate) return {FileWriter::Mode::Immediate};
  return {FileWriter::Mode::Background, FileWriter::Mode::Immediate};
}

const char* nameOf(FileWriter::Mode mode) { return mode == FileWriter::Mode::Background ? "background" : "immediate"; }

/// What the writer asked the disk for, in order, while writing for real.
struct WriteLog {
  std::vector<std::pair<std::string, std::string>> writes;
  std::mutex mutex;

  FileWriter::WriteFunction function() {
    // Captures this, so the log must outlive the writer that calls it; tests declare the log
    // first, and the writer is then destroyed before it.
    return [this](const std::string& path, std::string_view bytes) {
      {
        // The call comes from the writer's thread in background mode. The lock covers only the
        // list and is released before the slower disk write.
        const std::lock_guard<std::mutex> lock(mutex);
        writes.emplace_back(FileSystem::fileNameOf(path), std::string(bytes));
      }
      return FileWriter::replaceFile(path, bytes);
    };
  }
};

TEST(FileWriterTest, TwoWritesOfOneFileInARowLandTheSecond) {
  for (const FileWriter::Mode mode : modes()) {
    TemporaryDirectory directory;
    {
      FileWriter writer(mode);
      writer.write(directory.file("savedata/a.sdata"), "first", "Test::save");
      writer.write(directory.file("savedata/a.sdata"), "second", "Test::save");
      // In background mode the file may not exist before this returns, so the read and the counts
      // below must follow it.
      writer.drain();
      EXPECT_EQ(directory.read("savedata/a.sdata"), "second") << nameOf(mode);
      EXPECT_EQ(writer.pendingWrites(), 0u);
      EXPECT_EQ(writer.failedWrites(), 0) << nameOf(mode);
    }
    // Nothing but the file: no temporary file is left beside it.
    EXPECT_EQ(directory.entries("savedata"), std::vector<std::string>{"a.sdata"}) << nameOf(mode);
  }
}

TEST(FileWriterTest, AQueuedFileIsWrittenOnceWithItsLatestBytesInThePlaceOfItsLatestRequest) {
  if (FileWriter::platformMode() == FileWriter::Mode::Immediate) GTEST_SKIP() << "no writer thread here";
  TemporaryDirectory directory;
  WriteLog log;
  FileWriter writer(FileWriter::Mode::Background, log.function());
  {
    // Without the hold the thread could write a1 before a2 is queued, and the order and count
    // below would depend on timing.
    const FileWriter::Hold hold(writer);
    writer.write(directory.file("a"), "a1", "Test::save");
    writer.write(directory.file("b"), "b1", "Test::save");
    writer.write(directory.file("a"), "a2", "Test::save");
    writer.write(directory.file("c"), "c1", "Test::save");
    writer.write(directory.file("b"), "b2", "Test::save");
    // Five requests name three files, and a repeated file does not add to the queue.
    EXPECT_EQ(writer.pendingWrites(), 3u);
  }
  writer.drain();
  using Writes = std::vector<std::pair<std::string, std::string>>;
  // A repeated request moves its file to the back: a, b becomes b, a when a2 arrives, then b, a,
  // c, and b2 turns that into a, c, b.
  EXPECT_EQ(log.writes, (Writes{{"a", "a2"}, {"c", "c1"}, {"b", "b2"}}));
  EXPECT_EQ(writer.writesDone(), 3u);
  EXPECT_EQ(directory.read("a"), "a2");
  EXPECT_EQ(directory.read("b"), "b2");
}

TEST(FileWriterTest, TheEngineDrainsTheQueueAtQuitPauseFocusLossAndShutdown) {
  if (FileWriter::platformMode() == FileWriter::Mode::Immediate) GTEST_SKIP() << "no writer thread here";
  struct Case {
    const char* event;
    std::function<void(Engine&)> happen;
  };
  const Case cases[] = {
      {"quit", [](Engine& engine) { engine.quit(); }},
      {"pause", [](Engine& engine) { engine.setPaused(true); }},
      {"focus loss", [](Engine& engine) { engine.setFocused(false); }},
  };
  for (const Case& each : cases) {
    TemporaryDirectory directory;
    Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
    FileWriter& writer = engine.addModule(std::make_unique<FileWriter>(FileWriter::Mode::Background));
    // Twenty files make it likely that some are still queued when the event comes, so that the
    // event has something to wait for.
    for (int i = 0; i < 20; ++i) writer.write(directory.file("f" + std::to_string(i)), "saved", "Test::save");
    each.happen(engine);
    // Pending must already be 0 when the call returns, with no drain() in the test itself.
    EXPECT_EQ(writer.pendingWrites(), 0u) << each.event;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(directory.read("f" + std::to_string(i)), "saved") << each.event << " " << i;
  }
  // Resuming and regaining focus wait for nothing.
  TemporaryDirectory directory;
  {
    Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
    FileWriter& writer = engine.addModule(std::make_unique<FileWriter>(FileWriter::Mode::Background));
    {
      // The held write must still be pending after both calls, which shows that neither of them
      // drained the queue.
      const FileWriter::Hold hold(writer);
      writer.write(directory.file("later"), "saved", "Test::save");
      engine.setPaused(false);
      engine.setFocused(true);
      EXPECT_EQ(writer.pendingWrites(), 1u);
    }
    // Queued just before the block ends, so only the engine's destruction can get them to disk.
    // The reads come after the block for that reason.
    for (int i = 0; i < 20; ++i) writer.write(directory.file("g" + std::to_string(i)), "saved", "Test::save");
  }
  for (int i = 0; i < 20; ++i) EXPECT_EQ(directory.read("g" + std::to_string(i)), "saved") << "shutdown " << i;
  EXPECT_EQ(directory.read("later"), "saved");
}

TEST(FileWriterTest, AFailingDiskIsLoggedCountedAndKeptForThePlayerToSee) {
  for (const FileWriter::Mode mode : modes()) {
    TemporaryDirectory directory;
    // A regular file named like a folder makes the first write below fail for real, since its
    // parent directories cannot be created.
    directory.write("file", "a regular file where the save folder should be");
    LogCapture log;
    Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
    int calls = 0;
    FileWriter& writer = engine.addModule(std::make_unique<FileWriter>(
        mode, [&calls, &directory](const std::string& path, std::string_view bytes) -> Result<void> {
          ++calls;
          // Stands in for a full disk, which a test cannot easily produce; the other paths go to
          // the real replaceFile.
          if (FileSystem::fileNameOf(path) == "full") return Failure{"cannot write '" + path + "': No space left on device"};
          return FileWriter::replaceFile(path, bytes);
        }));
    writer.write(directory.file("file/savedata/a.sdata"), "lost", "Database::saveGame");
    writer.write(directory.file("full"), "lost", "Database::saveGame");
    writer.write(directory.file("fine"), "kept", "Database::saveGame");
    // No frame is advanced here, so in background mode it is this call that has to count and log
    // the failures from the thread.
    writer.drain();
    // Counts as a failure without any write being tried. That is why there are 3 calls, one of
    // which succeeds, and also 3 failures: two failed writes and this report.
    writer.reportFailure("Database::saveGame", "'x' is not saved in this run");
    EXPECT_EQ(calls, 3) << nameOf(mode);
    EXPECT_EQ(writer.failedWrites(), 3) << nameOf(mode);
    ASSERT_TRUE(writer.firstFailure()) << nameOf(mode);
    // Only the first failure is kept, so the text must still be about the blocked folder and not
    // about the later full disk.
    EXPECT_NE(writer.firstFailure()->find(directory.file("file")), std::string::npos) << *writer.firstFailure();
    EXPECT_NE(writer.firstFailure()->find("is in the way and is not a directory"), std::string::npos)
        << *writer.firstFailure();
    EXPECT_EQ(log.count(LogLevel::Error), 3u) << nameOf(mode);
    EXPECT_TRUE(log.contains("[Database::saveGame] Error: cannot write '" + directory.file("full") +
                             "': No space left on device"));
    EXPECT_TRUE(log.contains("[Database::saveGame] Error: 'x' is not saved in this run"));
    EXPECT_EQ(directory.read("fine"), "kept") << "the other files are still written";
  }
}

TEST(FileWriterTest, AFailureOnTheWriterThreadIsReportedAtTheEndOfTheNextFrame) {
  if (FileWriter::platformMode() == FileWriter::Mode::Immediate) GTEST_SKIP() << "no writer thread here";
  TemporaryDirectory directory;
  directory.write("file", "in the way");
  LogCapture log;
  Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
  FileWriter& writer = engine.addModule(std::make_unique<FileWriter>(FileWriter::Mode::Background));
  writer.write(directory.file("file/a"), "lost", "Test::save");
  while (writer.pendingWrites() > 0) std::this_thread::yield();  // done on its thread, not yet told
  // The write has failed by now, but the count and the log change only when the engine's thread
  // collects the result, which happens in the frame below.
  EXPECT_EQ(writer.failedWrites(), 0);
  engine.advance(1.0 / 60.0);
  EXPECT_EQ(writer.failedWrites(), 1);
  EXPECT_TRUE(log.contains("[Test::save] Error: cannot write '" + directory.file("file/a") + "'"));
}

TEST(FileWriterTest, AnEngineWithoutAWriterGetsAnImmediateOne) {
  TemporaryDirectory directory;
  Engine engine(EngineOptions{}, std::make_unique<ManualClock>());
  FileWriter& writer = FileWriter::current();
  EXPECT_EQ(writer.mode(), FileWriter::Mode::Immediate);
  // The first call installs the writer in the engine, and later calls must return that same one.
  EXPECT_EQ(&FileWriter::current(), &writer);
  writer.write(directory.file("a"), "at once", "Test::save");
  // Read without a drain: in immediate mode the file is on disk when write() returns.
  EXPECT_EQ(directory.read("a"), "at once");
}

}  // namespace
}  // namespace platform
