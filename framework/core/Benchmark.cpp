/*
 * Times named spans by storing a start in seconds and subtracting it from the time at stop. Both
 * ends must read the same clock, so an engine should not start or end between them.
 */
#include "framework/core/Benchmark.h"

#include <chrono>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"

namespace Orvel {

double Benchmark::now() {
  if (const platform::Engine* engine = platform::Engine::currentOrNull()) return engine->clock().now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Benchmark::start(const std::string& name) {
  if (s_started.count(name) != 0) {
    platform::Log::info("[Benchmark::start] Performance watcher with name {0} already exist.", name);
    return;
  }
  s_started.emplace(name, now());
}

double Benchmark::stop(const std::string& name) {
  auto found = s_started.find(name);
  if (found == s_started.end()) return 0.0;
  const double seconds = now() - found->second;
  // Erasing the name lets it be started again.
  s_started.erase(found);
  const long long milliseconds = std::llround(seconds * 1000.0);
  // Ticks of 100 nanoseconds, the usual stopwatch resolution.
  const long long ticks = std::llround(seconds * 1e7);
  // For 2.345 seconds the whole-number division prints 2.00s, followed by 2345ms and 23450000
  // ticks.
  platform::Log::info("[Benchmark::{0}] Elapsed Time: {1}.00s {2}ms tick: {3}", name, milliseconds / 1000,
                      milliseconds, ticks);
  return static_cast<double>(milliseconds);
}

}  // namespace Orvel
