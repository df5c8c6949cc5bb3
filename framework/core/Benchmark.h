#pragma once
// Named stopwatches for quick measurements in a running game: start("load"), ..., stop("load").
#include <map>
#include <string>

namespace Orvel {

class Benchmark {
 public:
  /// Starts a stopwatch; a name already running is logged and keeps its old start.
  static void start(const std::string& name);
  /// Logs and returns the elapsed milliseconds of `name` and forgets it; 0 for an unknown name.
  static double stop(const std::string& name);

 private:
  /// Seconds of the running engine's clock (or a monotonic clock without an engine).
  static double now();
  static inline std::map<std::string, double> s_started;
};

}  // namespace Orvel
