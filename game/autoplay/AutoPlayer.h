#pragma once
// A bot that plays the game through the same input a player uses: a scripted pointer, one engine
// frame at a time. For each level it taps to start, builds the network of highest power the
// level's bag allows (NetworkPlanner) by dragging the parts onto the board, starts the race, and
// flies by holding until the heat nears a margin and releasing until it has cooled. A lost level
// is retried. The race, next and retry are taps on the game screen's buttons, found by their
// names and clicked through the UI event system like a finger would.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/content/PipeCatalog.h"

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

  /// Where `playUntil` leaves the first level: the board built, halfway up the race with the
  /// finger as it was, or the level won with its NEXT button showing.
  enum class Stage { Puzzle, Race, End };

  struct Result {
    /// The saved level number the level was played as.
    int level = 0;
    float power = 0.0f;
    bool won = false;
    /// Game seconds from the race's first touch to the finish or the explosion.
    float raceSeconds = 0.0f;
    /// Money after the level.
    float money = 0.0f;
  };

  /// `engine` runs on a manual clock with the game's first scene loading or loaded.
  AutoPlayer(platform::Engine& engine, PipeCatalog catalog);
  ~AutoPlayer();

  /// Plays `levels` levels (a retry counts as one), reporting each as it ends.
  std::vector<Result> play(int levels, const std::function<void(const Result&)>& onLevel = {});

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

  platform::Engine& engine_;
  std::unique_ptr<platform::ScriptedInput> input_;
  PipeCatalog catalog_;
};
