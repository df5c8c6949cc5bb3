// From exec to the first frame on the screen: the game started in a window for one frame, next
// to the least SDL2 + OpenGL ES 3 program that shows one (bench/peer/FirstFrame.cpp). Each
// iteration runs the program to its end, so the time includes its exit; "peak_rss_mb" is the
// largest resident size of a run. Without a display the benchmark starts its own Xvfb.
//
//   BM_FirstFrameFloor   the trivial program
//   BM_GameFirstFrame    build/piperocket --frames 1, its saves in a directory of its own
//   BM_GameWindowMemory  the same for 600 frames (ten seconds at 60 a second): its peak_rss_mb is
//                        the game's resident memory in a window; the time is the run's

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

/// A virtual display for the run when there is none: Xvfb picks a free number and reports it.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (std::getenv("DISPLAY")) return;
    int report[2];
    if (pipe(report) != 0) return;
    server_ = fork();
    if (server_ == 0) {
      close(report[0]);
      const std::string fd = std::to_string(report[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(report[1]);
    std::string number;
    char c = 0;
    while (server_ > 0 && read(report[0], &c, 1) == 1 && c != '\n') number += c;
    close(report[0]);
    if (!number.empty()) setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  ~VirtualDisplay() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

 private:
  pid_t server_ = -1;
};

struct Run {
  bool ok = false;
  double seconds = 0.0;
  long peakKilobytes = 0;
};

Run runToEnd(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto begin = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // Quiet: what the programs print (the sound system's complaints under Xvfb) is not measured.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Run run;
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakKilobytes = usage.ru_maxrss;
  return run;
}

void measure(benchmark::State& state, const std::vector<std::string>& arguments) {
  static VirtualDisplay display;
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display, and Xvfb did not start");
    return;
  }
  long peak = 0;
  for (auto _ : state) {
    const Run run = runToEnd(arguments);
    if (!run.ok) {
      state.SkipWithError(("'" + arguments[0] + "' failed").c_str());
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["peak_rss_mb"] = static_cast<double>(peak) / 1024.0;
}

void BM_FirstFrameFloor(benchmark::State& state) { measure(state, {FIRST_FRAME_PROGRAM}); }

/// The game for `frames` frames, its saves in a directory of its own.
void measureGame(benchmark::State& state, int frames) {
  const std::string data = (std::filesystem::temp_directory_path() / ("piperocket-startup-" + std::to_string(getpid()))).string();
  measure(state, {GAME_PROGRAM, "--frames", std::to_string(frames), "--data-dir", data});
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
}

void BM_GameFirstFrame(benchmark::State& state) { measureGame(state, 1); }
void BM_GameWindowMemory(benchmark::State& state) { measureGame(state, 600); }

}  // namespace

BENCHMARK(BM_FirstFrameFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameWindowMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
