#pragma once
// A bot that plays the game through the same input a player uses: a scripted pointer, one engine
// frame at a time. For each level it taps to start, builds the network of highest power the
// level's bag allows (NetworkPlanner) by dragging the parts onto the board, starts the race, and
// flies by holding until the heat nears a margin and releasing until it has cooled. A lost level
// is retried. The race, next and retry are taps on the game screen's buttons, found by their
// names and clicked through the UI event system like a finger would. Optionally it buys upgrades
// on the upgrade panel before each level and varies its timing like a person would.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/content/PipeCatalog.h"
#include "platform/core/Random.h"

struct NetworkPlan;

namespace platform {
class Engine;
class ScriptedInput;
}  // namespace platform

class AutoPlayer {
 public:
  /// Heat at which the bot lets go, and heat below which it presses again.
  static constexpr float RELEASE_HEAT = 0.9f;
  static constexpr float PRESS_HEAT = 0.4f;
  static constexpr double SECONDS_PER_FRAME = 1.0 / 60.0;
  /// Game seconds after which a race that neither reached the target nor exploded counts as one
  /// that never ends: an error, and the level is lost. The authored races take 20 to 60 s.
  static constexpr double LONGEST_RACE_SECONDS = 180.0;

  /// Thrown from the bot's next frame once the engine quits (the application quit, or a signal
  /// stopped the run): nothing the bot waits for can happen any more.
  struct EngineQuit : std::runtime_error {
    EngineQuit() : std::runtime_error("the engine quit while the bot played") {}
  };

  /// Where `playUntil` leaves the first level: the board built, halfway up the race with the
  /// finger as it was, or the level won with its NEXT button showing.
  enum class Stage { Puzzle, Race, End };

  /// How the bot plays: `Steady` as above; `Reckless` never lets go in the race, so the rocket
  /// overheats and the level is lost; `Fickle` pulls its first part back off the board once the
  /// network is built (unplugging it and what hangs on it), then plugs the network in again.
  enum class Style { Steady, Reckless, Fickle };
  /// "steady", "reckless" or "fickle"; none for another name.
  static std::optional<Style> styleNamed(const std::string& name);

  struct Options {
    Style style = Style::Steady;
    /// Before each level, tap the upgrade panel's buttons as `nextUpgrade` says while the money
    /// pays for it. Off by default: the bot's table is the game without upgrades.
    bool buyUpgrades = false;
    /// With a seed, each burst lets go at a heat drawn from RELEASE_HEAT_RANGE and presses again
    /// at one drawn from PRESS_HEAT_RANGE, from a generator of the bot's own (the game's sequence
    /// is untouched). Without one the bot keeps RELEASE_HEAT and PRESS_HEAT.
    std::optional<std::uint64_t> timingSeed;
    /// Keep a sample of the player rocket at every frame of each race (Result::race).
    bool recordRace = false;
    /// Game seconds after which a race counts as one that never ends (LONGEST_RACE_SECONDS).
    double longestRaceSeconds = LONGEST_RACE_SECONDS;
  };

  /// Where a person lets go and presses again when the bot's timing varies.
  static constexpr float RELEASE_HEAT_RANGE[2] = {0.8f, 0.95f};
  static constexpr float PRESS_HEAT_RANGE[2] = {0.25f, 0.5f};

  enum class Upgrade { None, Speed, Cooler };

  /// One frame of a race, from its first touch.
  struct RaceSample {
    float seconds = 0.0f;
    float height = 0.0f;
    float speed = 0.0f;
    float heat = 0.0f;
    bool holding = false;
  };

  struct Result {
    /// The saved level number the level was played as.
    int level = 0;
    float power = 0.0f;
    bool won = false;
    /// Game seconds from the race's first touch to the finish or the explosion.
    float raceSeconds = 0.0f;
    /// Money after the level.
    float money = 0.0f;
    /// Place at the finish among the level's rockets (1: ahead of every AI rocket); 0 when the
    /// player did not finish.
    int place = 0;
    int opponents = 0;
    /// The upgrade levels the race was flown with.
    int speedLevel = 1;
    int coolerLevel = 1;
    /// With Options::recordRace.
    std::vector<RaceSample> race;
  };

  /// `engine` runs on a manual clock with the game's first scene loading or loaded.
  AutoPlayer(platform::Engine& engine, PipeCatalog catalog);
  AutoPlayer(platform::Engine& engine, PipeCatalog catalog, Options options);
  ~AutoPlayer();

  /// Plays `levels` levels (a retry counts as one).
  std::vector<Result> play(int levels);

  /// Plays the current level up to `stage` and leaves the game there (for screenshots); false
  /// when the level did not get that far.
  bool playUntil(Stage stage);

  // The steps of a level, each through the scripted pointer (tests drive a level with them too).

  /// Waits for the initial phase and taps the middle of the screen; true once the puzzle is on.
  bool tapToStart();
  /// Drags the parts of the planned network onto the board; returns the board's power.
  float buildNetwork();
  /// Waits for the game screen's button at `path` (under its panel) to be clickable, then taps its
  /// centre; false when it did not show within `seconds`.
  bool click(const char* path, double seconds);

  /// The bot's buying policy: the cheaper upgrade, speed when both cost the same (so the two
  /// levels stay even and the overheat time stays at its base), or none when the money does not
  /// pay for it.
  static Upgrade nextUpgrade(float money, float speedCost, float coolerCost);
  /// Taps the upgrade panel's buttons by `nextUpgrade` while it shows; returns how many it bought.
  int buyUpgrades();

  /// "level=3 power=12 result=won race_s=31.4 money=450".
  static std::string line(const Result& result);
  /// "autoplay: levels=10 won=10 lost=0 race_s=412.3 money=20000".
  static std::string summary(const std::vector<Result>& results);

 private:
  void frame();
  void frames(int count);
  /// Runs frames until `done` holds; false when `seconds` of game time passed first.
  bool waitFor(const std::function<bool()>& done, double seconds);
  Result playLevel();
  /// Taps RACE and waits for the race phase.
  bool startRace();
  /// Flies until the rocket is `heightFraction` of the way to the target; below 1 it returns
  /// there with the finger as it is.
  bool fly(Result& result, float heightFraction = 1.0f);
  float releaseHeat();
  float pressHeat();
  /// Drags the parts of the plan that are not plugged in yet onto their OUT points; false when
  /// the board is not as the plan expects.
  bool plugParts(const NetworkPlan& plan);

  platform::Engine& engine_;
  std::unique_ptr<platform::ScriptedInput> input_;
  PipeCatalog catalog_;
  Options options_;
  platform::Random timing_;
};
