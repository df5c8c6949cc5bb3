#pragma once
// `piperocket --balance-report DIR`: the bot plays every authored level with several seeds in
// three upgrade regimes, each run a new game on an engine of its own, and DIR gets report.md, its
// CSV files and the PNG charts, drawn by tools/balance_charts.py over matplotlib.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Engine;
}

struct BalanceRun {
  std::string directory;
  int seeds = 10;
  /// The seeds are firstSeed, firstSeed + 1, ...
  std::uint64_t firstSeed = 1;
  /// A new, empty data directory for one run's saves (removed after the run).
  std::function<std::string()> freshDirectory;
  /// Adds the game's modules to an engine whose saves go to the directory given.
  std::function<void(platform::Engine&, const std::string&)> addModules;

  /// 0 when the report, its CSV files and the charts were written; 1 when the charts or a file
  /// could not be (the message says which, and what was written).
  int run() const;
};
