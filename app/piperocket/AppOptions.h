#pragma once
// Command-line options of the game.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Screen.h"

struct AppOptions {
  bool headless = false;
  bool help = false;
  /// Frames to run, 1 to 2147483647 (the frame counter of a run is an int); without it a headless
  /// run plays a default length and a window runs until closed.
  std::optional<int> frames;
  /// Where saves and preferences go; without it the environment decides (see DataDirectory).
  std::optional<std::string> dataDirectory;
  /// Levels the bot plays headless; without it the game waits for a player.
  std::optional<int> autoplay;
  /// The engine's random seed; without it the engine's default.
  std::optional<std::uint64_t> seed;
  /// The largest window side: beyond it no renderer we run on has a frame buffer (and a
  /// screenshot of it would take gigabytes).
  static constexpr int kLargestWindow = 8192;
  /// The window's size in screen points, width then height; `window` says --window gave it.
  int windowWidth = 540;
  int windowHeight = 960;
  bool window = false;
  /// The scene to start on, loaded over "Main" (which keeps the bus and the save); without it
  /// "Main" alone. Whether the name is known is the catalog's to say (see main.cpp).
  std::optional<std::string> scene;
  /// Write the last frame as a PNG here when the run ends; the screenshot key writes here too.
  std::optional<std::string> screenshot;
  /// With a screenshot: the bot first plays the first level up to "puzzle", "race" or "end".
  std::optional<std::string> botUntil;
  /// The language tag the game plays in ("de", "de-DE", "de_DE"); without it the device's.
  std::optional<std::string> language;
  /// Lets the debug panel's gesture open it in a release build too.
  bool debugPanel = false;
  /// The directory the balance report goes to; the bot plays every level with several seeds.
  std::optional<std::string> balanceReport;
  /// Seeds per upgrade regime of the balance report (from --seed on, else from 1).
  int balanceSeeds = 10;
  /// Record the run's input here (see platform/input/InputRecording.h).
  std::optional<std::string> record;
  /// Play this recording back instead of a run of its own.
  std::optional<std::string> replay;
  /// Print (and, recording, store) the state digest every N frames.
  std::optional<int> digestEvery;
  /// With --autoplay: "steady", "reckless" or "fickle" (AutoPlayer::Style).
  std::optional<std::string> botStyle;
  /// With --autoplay: after each level's line, a line with the process's memory.
  bool memory = false;
  /// Insets of a phone's notch and home bar to simulate, in points.
  std::optional<platform::SafeAreaInsets> safeArea;
  /// Print the layout of every phase on a screen of this size in points, width then height.
  std::optional<std::pair<int, int>> layoutReport;
  /// Watch assets/data and take edits while the game runs (see game/content/AssetWatcher.h).
  bool watchAssets = false;

  /// Parses the arguments after the program name. Returns an error message for bad input.
  static std::optional<std::string> parse(const std::vector<std::string>& arguments, AppOptions& options);
  static std::string usage();
};
