// The game's executable: parses the options, builds the engine and its first scene, and hands
// the frame loop to a backend.

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace {

int runHeadless(const AppOptions& options) {
  auto clock = std::make_unique<platform::ManualClock>();
  platform::ManualClock& manualClock = *clock;
  platform::Engine engine({}, std::move(clock));
  engine.createScene("Main");
  platform::HeadlessBackend::Options backendOptions;
  if (options.frames) backendOptions.frames = *options.frames;
  const int frames = platform::HeadlessBackend(manualClock, backendOptions).run(engine);
  platform::Log::info("[piperocket] Ran {0} frames headless", frames);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions options;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (const auto error = AppOptions::parse(arguments, options)) {
    std::fprintf(stderr, "piperocket: %s\n\n%s", error->c_str(), AppOptions::usage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(AppOptions::usage().c_str(), stdout);
    return 0;
  }
  try {
    // No window backend yet: every run is headless.
    return runHeadless(options);
  } catch (const std::logic_error& error) {
    // Configuration and programming errors end the run with their message.
    platform::Log::error("{0}", error.what());
    return 1;
  } catch (const std::exception& error) {
    platform::Log::error("[piperocket] {0}", error.what());
    return 1;
  }
}
