// Saving the game's save list with the database's crash-safe saveGame. BM_SaveGame is what the
// frame thread pays for a save as the game runs it (the bytes made and handed to the writer
// thread): the aim is at most 0.1 ms, so that no frame waits for the disk. BM_SaveGameWritten
// waits for the writer too, the whole cost of a save on the disk; against it, the floor of writing
// the same bytes with a plain write and rename (safe against a crash of the game, not against a
// power cut), and write, flush the file to the device and rename (the floor of a replace that
// survives a power cut with the old or the new bytes).
// Each reports the median and the 99th percentile of one save in microseconds (p50_us, p99_us).
//
//   build/bench/bench_SaveBench --benchmark_min_time=2

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/persistence/StringRecord.h"
#include "game/flow/Database.h"
#include "game/flow/GameData.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Environment.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/TextAssets.h"
#include "platform/time/Clock.h"

namespace {

using Clock = std::chrono::steady_clock;

/// A data directory of its own, removed afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "piperocket-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch directory");
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// The game as it runs: its data assets and a started database over its save list.
struct SavingGame {
  SavingGame() : engine(platform::EngineOptions{}, std::make_unique<platform::ManualClock>()) {
    platform::Log::setSink([](platform::LogLevel, const std::string&) {});
    engine.createScene("Main");
    engine.addModule(std::make_unique<platform::DataDirectory>(scratch.path()));
    writer = &engine.addModule(std::make_unique<platform::FileWriter>());
    data = &engine.addModule(GameData::load(platform::TextAssets(platform::TextAssets::rootFrom(platform::Environment::process()))));
    platform::SceneObject& object = platform::SceneObject::create("Database");
    object.setActive(false);
    database = &object.addComponent<Database>();
    database->setSaveData(data->saveData());
    object.setActive(true);
    writer->drain();  // the first installation's files are there
  }
  ~SavingGame() { platform::Log::setSink(nullptr); }

  /// The save files' paths and bytes, as saveGame would write them now.
  std::vector<std::pair<std::string, std::string>> files() const {
    std::vector<std::pair<std::string, std::string>> all;
    for (std::size_t i = 0; i < database->saveData().size(); ++i) {
      all.emplace_back(database->saveFilePath(i), Orvel::StringRecord::write(database->saveData()[i]->toJson()));
    }
    return all;
  }

  ScratchDirectory scratch;
  platform::Engine engine;
  platform::FileWriter* writer = nullptr;
  GameData* data = nullptr;
  Database* database = nullptr;
};

void reportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double fraction) { return micros[static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

template <typename Save>
void timeEach(benchmark::State& state, Save&& save) {
  std::vector<double> micros;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    save();
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
  }
  reportPercentiles(state, micros);
}

void writeAll(int descriptor, const std::string& bytes) {
  if (::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("short write");
  }
}

/// The plain floor: write a temporary file, rename it over the save file.
void writeAndRename(const std::string& path, const std::string& bytes, bool flush) {
  const std::string temporary = path + ".bench";
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) throw std::runtime_error("cannot open " + temporary);
  writeAll(descriptor, bytes);
  if (flush) ::fsync(descriptor);
  ::close(descriptor);
  if (::rename(temporary.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot rename " + temporary);
}

void BM_SaveGame(benchmark::State& state) {
  SavingGame game;
  timeEach(state, [&] {
    game.data->data().money += 1.0f;  // every save writes new bytes, as in play
    game.database->saveGame();
  });
}
BENCHMARK(BM_SaveGame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SaveGameWritten(benchmark::State& state) {
  SavingGame game;
  timeEach(state, [&] {
    game.data->data().money += 1.0f;
    game.database->saveGame();
    game.writer->drain();
  });
}
BENCHMARK(BM_SaveGameWritten)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlainWriteAndRename(benchmark::State& state) {
  SavingGame game;
  timeEach(state, [&] {
    game.data->data().money += 1.0f;
    for (const auto& [path, bytes] : game.files()) writeAndRename(path, bytes, false);
  });
}
BENCHMARK(BM_PlainWriteAndRename)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FlushedWriteAndRename(benchmark::State& state) {
  SavingGame game;
  timeEach(state, [&] {
    game.data->data().money += 1.0f;
    for (const auto& [path, bytes] : game.files()) writeAndRename(path, bytes, true);
  });
}
BENCHMARK(BM_FlushedWriteAndRename)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// What saveGame spends before the file system: the JSON text and its record.
void BM_SaveRecordBytes(benchmark::State& state) {
  SavingGame game;
  timeEach(state, [&] {
    game.data->data().money += 1.0f;
    benchmark::DoNotOptimize(game.files());
  });
}
BENCHMARK(BM_SaveRecordBytes)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
