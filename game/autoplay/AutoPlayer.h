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
#include "game/ui/IRaceView.h"
#include "platform/core/Random.h"
#include "platform/math/Vector2.h"

struct NetworkPlan;
class Rocket;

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

  /// Where `playUntil` leaves the first level: the puzzle begun with the bag full, the board
  /// built, the race's start sequence half run with the finger down, halfway up the race with the
  /// finger as it was, the level won with its NEXT button showing, or lost to the heat with RETRY
  /// showing.
  enum class Stage { Bag, Puzzle, Ignition, Race, End, Failed };
  /// "bag", "puzzle", "ignition", "race", "end" or "failed"; none for another name.
  static std::optional<Stage> stageNamed(const std::string& name);

  /// How the bot plays: `Steady` as above; `Reckless` never lets go in the race, so the rocket
  /// overheats and the level is lost; `Fickle` pulls its first part back off the board once the
  /// network is built (unplugging it and what hangs on it), then plugs the network in again;
  /// `Novice` plays like a newcomer: its clicks press and release within one frame, its first hold
  /// in the race is shorter than the start sequence (it lets go, sees the rocket stand, holds
  /// again), and it lets go once somewhere mid-climb for a moment before flying on.
  enum class Style { Steady, Reckless, Fickle, Novice };
  /// "steady", "reckless", "fickle" or "novice"; none for another name.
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

  /// The novice's first hold and its wait before holding again, its mid-climb release (as a share
  /// of the target height) and how long it stays off then; drawn from the timing generator.
  static constexpr float NOVICE_FIRST_HOLD_SECONDS[2] = {0.2f, 1.0f};
  static constexpr float NOVICE_WAIT_SECONDS[2] = {0.3f, 1.5f};
  static constexpr float NOVICE_LET_GO_CLIMB[2] = {0.2f, 0.7f};
  static constexpr float NOVICE_LET_GO_SECONDS[2] = {0.5f, 1.5f};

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
    /// How the level ended: Won, Overheated, Crashed, or None when the race never ended.
    IRaceView::Ending ending = IRaceView::Ending::None;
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
  /// How long a tap stays down: released in the frame after its press, or within its own frame
  /// (a quick mouse click, a touchpad tap).
  enum class Press { AcrossFrames, SameFrame };
  /// Waits for the game screen's button at `path` (under its panel) to be clickable, then taps its
  /// centre; false when it did not show within `seconds`.
  bool click(const char* path, double seconds, Press press = Press::AcrossFrames);
  /// Taps RACE and waits for the race phase.
  bool startRace();
  /// Flies the race to the finish and waits for the NEXT button; false when the level was lost.
  bool flyToFinish();
  /// Puts the finger down in the middle of the screen (the race's hold) and keeps it there for
  /// `frames` frames; `liftFinger` takes it away.
  void holdFor(int frames);
  void liftFinger();

  /// The bot's buying policy: the cheaper upgrade, speed when both cost the same (so the two
  /// levels stay even and the overheat time stays at its base), or none when the money does not
  /// pay for it.
  static Upgrade nextUpgrade(float money, float speedCost, float coolerCost);
  /// Taps the upgrade panel's buttons by `nextUpgrade` while it shows; returns how many it bought.
  int buyUpgrades();

  /// "won", "overheated", "crashed", or "lost" for a race that never ended.
  static const char* endingName(IRaceView::Ending ending);
  /// "level=3 power=12 result=won race_s=31.4 money=450"; a lost level says how: result=overheated
  /// or result=crashed.
  static std::string line(const Result& result);
  /// "autoplay: levels=10 won=10 lost=0 race_s=412.3 money=20000".
  static std::string summary(const std::vector<Result>& results);

 private:
  void frame();
  void frames(int count);
  void tap(platform::Vector2 point, Press press);
  /// Runs frames until `done` holds; false when `seconds` of game time passed first.
  bool waitFor(const std::function<bool()>& done, double seconds);
  Result playLevel();
  /// Flies until the rocket is `heightFraction` of the way to the target; below 1 it returns
  /// there with the finger as it is.
  bool fly(Result& result, float heightFraction = 1.0f);
  float releaseHeat();
  float pressHeat();
  float drawn(const float (&range)[2]);
  Press clickPress() const { return options_.style == Style::Novice ? Press::SameFrame : Press::AcrossFrames; }
  /// The novice's first hold: held shorter than the start sequence, let go, held again once the
  /// rocket stands ready.
  void fumbleTheStart(Rocket& rocket);
  /// Drags the parts of the plan that are not plugged in yet onto their OUT points; false when
  /// the board is not as the plan expects.
  bool plugParts(const NetworkPlan& plan);

  platform::Engine& engine_;
  std::unique_ptr<platform::ScriptedInput> input_;
  PipeCatalog catalog_;
  Options options_;
  platform::Random timing_;
};
