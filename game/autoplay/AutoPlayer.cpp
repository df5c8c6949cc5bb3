/*
 * Plays the game with scripted touches, advancing the engine a frame at a time and reading the
 * game's managers to decide what to touch next. A level runs in a fixed order: buy upgrades if
 * asked, tap to start, plug the parts together, press the race button and fly, and a step that
 * fails ends the level early. Waits poll a condition between frames, so a touch gets the frames it
 * needs to take effect. The play style changes how the board is built and how the finger is held
 * in the race, while the optional timing seed varies the heat limits and the novice's delays.
 */
#include "game/autoplay/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "game/autoplay/NetworkPlanner.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UpgradeSystem.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "game/race/Rocket.h"
#include "game/race/RocketAI.h"
#include "game/ui/UIGameMenuCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/time/Time.h"

using platform::Vector2;
using platform::Vector3;

namespace {

GamePhase recordedPhase() { return GameData::current().gameState().gamePhase; }

/// Where a finger touches in the race and for the start: the middle of the screen, away from
/// the board's parts.
Vector2 screenMiddle() {
  return Vector2(static_cast<float>(platform::Screen::width()) * 0.5f, static_cast<float>(platform::Screen::height()) * 0.5f);
}

/// The game screen's button at `path` under its panel, when it can be clicked now.
platform::Button* clickableButton(const char* path) {
  // Looked up afresh on each call, because a level load or a phase change between frames can
  // replace or hide the button. A missing screen, panel, path or component gives null, just like a
  // disabled button.
  UIGameMenuCanvas* screen = platform::findObjectOfType<UIGameMenuCanvas>();
  platform::RectTransform* panel = screen ? screen->menu() : nullptr;
  platform::Transform* found = panel ? panel->find(path) : nullptr;
  platform::Button* button = found ? found->sceneObject().getComponent<platform::Button>() : nullptr;
  if (!button || !button->isActiveAndEnabled() || !button->isInteractable()) return nullptr;
  return button;
}

/// The centre of a UI element in screen pixels (world units under the screen-space canvas).
Vector2 centreOf(const platform::Transform& element) {
  const auto* rect = dynamic_cast<const platform::RectTransform*>(&element);
  if (!rect) return Vector2(element.position().x, element.position().y);
  const auto corners = rect->worldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre wherever the pivot
  // is: (100, 40) and (300, 100) give (200, 70).
  return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
}

Vector2 onScreen(const platform::Camera& camera, Vector3 world) {
  const Vector3 point = camera.worldToScreenPoint(world);
  return Vector2(point.x, point.y);
}

/// The level waits for its first tap, with the upgrade panel showing.
bool initialPhaseReady() {
  GameplayManager* gameplay = GameplayManager::instance();
  // The recorded phase is not enough by itself: the rocket must exist and the manager must have
  // finished what it was busy with before a tap is sent.
  return gameplay && gameplay->rocket() && !gameplay->isBusy() && recordedPhase() == GamePhase::InitialPhase;
}

}  // namespace

AutoPlayer::AutoPlayer(platform::Engine& engine, PipeCatalog catalog) : AutoPlayer(engine, std::move(catalog), Options{}) {}

// Without a timing seed the generator still gets the default seed, but drawn, releaseHeat and
// pressHeat then return fixed values and take nothing from it.
AutoPlayer::AutoPlayer(platform::Engine& engine, PipeCatalog catalog, Options options)
    : engine_(engine),
      input_(std::make_unique<platform::ScriptedInput>(engine)),
      catalog_(std::move(catalog)),
      options_(options),
      timing_(options.timingSeed.value_or(platform::Random::kDefaultSeed)) {}
// The match is exact and case-sensitive; an unknown name gives no value, so the caller can tell it
// from a real style.
std::optional<AutoPlayer::Style> AutoPlayer::styleNamed(const std::string& name) {
  if (name == "steady") return Style::Steady;
  if (name == "reckless") return Style::Reckless;
  if (name == "fickle") return Style::Fickle;
  if (name == "novice") return Style::Novice;
  return std::nullopt;
}

std::optional<AutoPlayer::Stage> AutoPlayer::stageNamed(const std::string& name) {
  if (name == "bag") return Stage::Bag;
  if (name == "puzzle") return Stage::Puzzle;
  if (name == "ignition") return Stage::Ignition;
  if (name == "race") return Stage::Race;
  if (name == "end") return Stage::End;
  if (name == "failed") return Stage::Failed;
  return std::nullopt;
}

// Defaulted here, where ScriptedInput is a complete type, which unique_ptr needs in order to
// delete it.
AutoPlayer::~AutoPlayer() = default;

// The waits and touches in this class advance the game through here. Nothing in these methods
// catches EngineQuit, so a quitting game unwinds out of whatever wait or race is in progress.
void AutoPlayer::frame() {
  engine_.advance(SECONDS_PER_FRAME);
  if (engine_.isQuitting()) throw EngineQuit();
}

void AutoPlayer::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

// Checks before each frame and once more after the last, so a condition that already holds costs
// no frame. If a frame were 0.25 s, a wait of 1 s would allow 4 + 1 = 5 frames and six checks.
bool AutoPlayer::waitFor(const std::function<bool()>& done, double seconds) {
  const int limit = static_cast<int>(seconds / SECONDS_PER_FRAME) + 1;
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

std::vector<AutoPlayer::Result> AutoPlayer::play(int levels) {
  std::vector<Result> results;
  for (int i = 0; i < levels; ++i) {
    const Result result = playLevel();
    // Stored before the click, so a level whose button does not show is still reported. The list
    // can therefore be shorter than `levels`.
    results.push_back(result);
    // Read before the click, since the load may happen within the frames the tap itself runs; a
    // count taken afterwards could already include it, and the wait would then time out.
    const int loads = GameManager::instance() ? GameManager::instance()->loads() : 0;
    if (!click(result.won ? "NextButton" : "RetryButton", 5.0, clickPress())) break;
    // The level loads from the click: wait for it so the next tap lands on the new level.
    if (!waitFor([loads] { return GameManager::instance() && GameManager::instance()->loads() > loads; }, 3.0)) {
      platform::Log::error("[AutoPlayer::play] No level loaded after the click");
      break;
    }
  }
  return results;
}

bool AutoPlayer::startRace() {
  // The race button shows from a power of 2.
  if (!click("DataPanel/RaceButton", 2.0, clickPress())) return false;
  // Both conditions are needed: the race phase may already be recorded while the manager is still
  // busy, and fly presses as soon as this returns.
  if (!waitFor([] {
        GameplayManager* gameplay = GameplayManager::instance();
        return gameplay && recordedPhase() == GamePhase::RacePhase && !gameplay->isBusy();
      }, 3.0)) {
    platform::Log::error("[AutoPlayer::startRace] The race did not begin");
    return false;
  }
  return true;
}

bool AutoPlayer::click(const char* path, double seconds, Press press) {
  if (!waitFor([path] { return clickableButton(path) != nullptr; }, seconds)) {
    platform::Log::error("[AutoPlayer::click] The button '{0}' did not show", path);
    return false;
  }
  // waitFor returns straight after a successful check, with no frame in between, so this second
  // lookup finds the button again and is not null.
  tap(centreOf(clickableButton(path)->transform()), press);
  return true;
}

// Both kinds of press take two frames. AcrossFrames runs one with the finger down and one after
// the release; SameFrame presses and releases before the game sees a frame, then runs two.
void AutoPlayer::tap(Vector2 point, Press press) {
  input_->press(point);
  if (press == Press::AcrossFrames) frame();
  input_->release();
  frame();
  if (press == Press::SameFrame) frame();
}

AutoPlayer::Result AutoPlayer::playLevel() {
  Result result;
  if (options_.buyUpgrades) buyUpgrades();
  const DataSO& record = GameData::current().data();
  // Read after the purchases, so the result shows the upgrade levels this race is flown with.
  result.speedLevel = static_cast<int>(record.speedUpgradeLevel);
  result.coolerLevel = static_cast<int>(record.coolerUpgradeLevel);
  if (!tapToStart()) {
    platform::Log::error("[AutoPlayer::playLevel] The level did not start");
    return result;
  }
  if (LevelManager* levels = LevelManager::instance()) result.level = levels->level();
  result.power = buildNetwork();
  if (!startRace()) return result;
  result.won = fly(result);
  // Read after the flight, because fly waits for the reward to be paid once the finish is crossed.
  if (InventoryManager* inventory = InventoryManager::instance()) result.money = inventory->money();
  return result;
}

// Follows the same path as playLevel but buys no upgrades and stops at the asked stage, leaving
// the game there. The result says whether the stage was reached; some stages return with the
// finger still down, which liftFinger ends.
bool AutoPlayer::playUntil(Stage stage) {
  if (!tapToStart()) return false;
  if (stage == Stage::Bag) {
    frames(40);  // the camera arrives, the parts settle in their homes
    return true;
  }
  const float power = buildNetwork();
  if (stage == Stage::Puzzle) return power > 0.0f;
  if (!startRace()) return false;
  if (stage == Stage::Ignition || stage == Stage::Failed) {
    GameplayManager* gameplay = GameplayManager::instance();
    // Held as a Ref because the rocket may be destroyed during the frames below; the test in the
    // wait then sees it as gone.
    const platform::Ref<Rocket> rocket(gameplay ? gameplay->rocket() : nullptr);
    if (!rocket) return false;
    input_->press(screenMiddle());
    if (stage == Stage::Ignition) {
      frames(45);
      // Ignition means held but not yet lifted off, so a rocket that has already started within
      // these 45 frames counts as a miss.
      return !rocket->isStarted();
    }
    // The finger stays down so that the heat is not relieved, until the rocket blows up or 20 s
    // pass.
    waitFor([rocket] { return !rocket || rocket->hasExploded(); }, 20.0);
    input_->release();
    return waitFor([] { return clickableButton("RetryButton") != nullptr; }, 3.0);
  }
  if (stage == Stage::End) return flyToFinish();
  Result result;
  // Flying to half the target height returns in mid-race, without the release and the wait for the
  // reward.
  return fly(result, 0.5f);
}

// Leaves the finger down afterwards, so calls can follow one another as one long hold until
// liftFinger.
void AutoPlayer::holdFor(int count) {
  input_->press(screenMiddle());
  frames(count);
}

void AutoPlayer::liftFinger() {
  input_->release();
  frame();
}

bool AutoPlayer::flyToFinish() {
  Result result;
  return fly(result) && waitFor([] { return clickableButton("NextButton") != nullptr; }, 3.0);
}

// Waits up to 5 s for the level to be ready and, after the tap, up to 3 s for the board. The panel
// must be active as well as the phase recorded, since buildNetwork drags parts on it next.
bool AutoPlayer::tapToStart() {
  if (!waitFor(initialPhaseReady, 5.0)) return false;
  tap(screenMiddle(), clickPress());
  return waitFor([] {
    GameplayManager* gameplay = GameplayManager::instance();
    PipePanel* panel = gameplay ? gameplay->pipePanel() : nullptr;
    return panel && panel->isActive() && recordedPhase() == GamePhase::PuzzlePhase;
  }, 3.0);
}

float AutoPlayer::buildNetwork() {
  GameplayManager* gameplay = GameplayManager::instance();
  PipePanel* panel = gameplay ? gameplay->pipePanel() : nullptr;
  Level* level = gameplay ? gameplay->level() : nullptr;
  if (!panel || !level || !level->levelSO()) return 0.0f;
  frames(30);  // the parts settle in their homes
  const PipeBagSpec bag = catalog_.bag(level->levelSO()->pipeBagTemplate);
  const NetworkPlan plan = NetworkPlanner(catalog_).plan(bag);
  const std::vector<Pipe*> pipes = panel->pipes();  // the root, then the bag in its order
  // The plan names parts by their place in the bag, and the board's list has the root in front, so
  // part 0 is pipe 1. With a different count that shift would pick the wrong pipes, so the board
  // is left as it is.
  if (pipes.size() != bag.parts.size() + 1) {
    platform::Log::error("[AutoPlayer::buildNetwork] The board holds {0} parts, the bag {1}", pipes.size() - 1,
                         bag.parts.size());
    return panel->power();
  }
  if (!plugParts(plan)) return panel->power();
  if (options_.style == Style::Fickle && !plan.steps.empty()) {
    // Pulled well below the board: the part comes out of its OUT point, what hangs on it goes home.
    Pipe* first = pipes[static_cast<std::size_t>(plan.steps.front().part) + 1];
    if (platform::Camera* camera = panel->camera()) {
      const Vector2 from = onScreen(*camera, first->transform().position());
      input_->press(from);
      frames(3);
      // Screen y grows upwards, so subtracting moves the finger down: on a screen 2000 high, a
      // part at y 900 is dragged to y 300.
      input_->moveTo(Vector2(from.x, from.y - static_cast<float>(platform::Screen::height()) * 0.3f));
      frames(4);
      input_->release();
      frames(20);
      if (first->isConnected()) platform::Log::warning("[AutoPlayer::buildNetwork] '{0}' did not come off", first->name());
    }
    // The second pass skips the parts that are still connected and plugs in again those that came
    // off.
    plugParts(plan);
  }
  return panel->power();
}

bool AutoPlayer::plugParts(const NetworkPlan& plan) {
  GameplayManager* gameplay = GameplayManager::instance();
  PipePanel* panel = gameplay ? gameplay->pipePanel() : nullptr;
  if (!panel) return false;
  const std::vector<Pipe*> pipes = panel->pipes();
  // The camera and the OUT points are fetched anew for each step, because frames run between
  // steps. A missing camera or an OUT index beyond the parent's list gives up on the plan, while a
  // part that fails to plug in is only warned about.
  for (const NetworkPlan::Step& step : plan.steps) {
    platform::Camera* camera = panel->camera();
    Pipe* part = pipes[static_cast<std::size_t>(step.part) + 1];
    // The same shift by one as for the part, so a parent of -1 comes to index 0, the root.
    Pipe* parent = pipes[static_cast<std::size_t>(step.parent) + 1];
    const std::vector<ConnectPoint*> outs = parent->OUTs();
    if (!camera || static_cast<std::size_t>(step.out) >= outs.size()) return false;
    if (part->isConnected()) continue;
    // Press on the part, then carry its IN point straight onto the OUT point and let go.
    input_->press(onScreen(*camera, part->transform().position()));
    // Press, drag and release each get frames of their own, so the game sees them as separate
    // steps of a drag; the longer wait after the release lets the part settle before it is
    // checked.
    frames(3);
    input_->moveTo(onScreen(*camera, outs[static_cast<std::size_t>(step.out)]->transform().position()));
    frames(4);
    input_->release();
    frames(20);
    if (!part->isConnected()) {
      platform::Log::warning("[AutoPlayer::buildNetwork] '{0}' did not plug in", part->name());
    }
  }
  return true;
}

// Steers the rocket with one finger until it reaches `heightFraction` of the target distance,
// explodes, disappears or runs out of time, and fills in the race part of `result`. For a full
// flight, true means that the reward was paid, not merely that the line was crossed.
bool AutoPlayer::fly(Result& result, float heightFraction) {
  GameplayManager* gameplay = GameplayManager::instance();
  Rocket* rocket = gameplay ? gameplay->rocket() : nullptr;
  Level* level = gameplay ? gameplay->level() : nullptr;
  if (!rocket || !level) return false;
  // The Ref turns false when the rocket is destroyed, which the loop tests after each frame before
  // touching it.
  const platform::Ref<Rocket> flying(rocket);
  input_->press(screenMiddle());
  frame();  // the touch lands in this frame, and the race's clock starts with it
  const double start = platform::Time::timeAsDouble();
  const bool novice = options_.style == Style::Novice;
  if (novice) fumbleTheStart(*flying);
  float letGoClimb = novice ? drawn(NOVICE_LET_GO_CLIMB) : 2.0f;  // beyond the target: never
  double pressAgainAt = -1.0;
  bool holding = true;
  bool crossed = false;
  float letGoAt = releaseHeat();
  float pressAt = pressHeat();
  const float stopHeight = level->targetDistance() * heightFraction;
  const std::vector<RocketAI*> opponents = level->aiVehicles();
  result.opponents = static_cast<int>(opponents.size());
  bool ended = false;
  while (flying && platform::Time::timeAsDouble() - start < options_.longestRaceSeconds) {
    frame();
    if (!flying) {
      ended = true;
      break;
    }
    if (options_.recordRace) {
      result.race.push_back({static_cast<float>(platform::Time::timeAsDouble() - start), flying->transform().position().y,
                             flying->velocity().y, flying->heat(), holding});
    }
    // Tested before the height, so a rocket that explodes in the frame in which it reaches the
    // line counts as ended, not crossed.
    if (flying->hasExploded()) {
      ended = true;
      break;
    }
    if (flying->transform().position().y >= stopHeight) {
      crossed = true;
      break;
    }
    const float heat = flying->heat();
    // A reckless player keeps the finger down all the way and ignores the heat.
    if (options_.style == Style::Reckless) continue;
    const double now = platform::Time::timeAsDouble();
    // A time of zero or more means that a novice's pause is running; until it is over the heat
    // rules below are skipped, so a cool rocket does not bring the finger back early.
    if (pressAgainAt >= 0.0) {
      if (now < pressAgainAt) continue;
      pressAgainAt = -1.0;
      input_->press(screenMiddle());
      holding = true;
      continue;
    }
    // The climb is a fraction of the target distance: with 0.6 drawn and a target of 500, the
    // finger lifts at height 300.
    if (flying->transform().position().y >= level->targetDistance() * letGoClimb) {
      letGoClimb = 2.0f;  // once
      if (holding) input_->release();
      holding = false;
      pressAgainAt = now + drawn(NOVICE_LET_GO_SECONDS);
      continue;
    }
    // Two separate limits keep the finger from flickering: it lifts at the release heat and
    // returns once the rocket has cooled to the press heat. Each limit is drawn again after use,
    // so a seeded player does not repeat the same timing.
    if (holding && heat >= letGoAt) {
      input_->release();
      holding = false;
      letGoAt = releaseHeat();
    } else if (!holding && heat <= pressAt) {
      input_->press(screenMiddle());
      holding = true;
      pressAt = pressHeat();
    }
  }
  result.raceSeconds = static_cast<float>(platform::Time::timeAsDouble() - start);
  if (!ended && !crossed) {
    platform::Log::error("[AutoPlayer::fly] The race did not end within {0} s of game time", options_.longestRaceSeconds);
  }
  if (crossed) {
    // Rockets that crossed in the same frame count as ahead: the player has to beat them clearly.
    const Level* finish = level;
    // With two of three opponents at or past the line, the player is placed 1 + 2 = 3.
    result.place = 1 + static_cast<int>(std::count_if(opponents.begin(), opponents.end(), [finish](RocketAI* ai) {
      return ai && ai->transform().position().y >= finish->targetDistance();
    }));
  }
  if (ended) result.ending = gameplay->ending();
  if (crossed) result.ending = IRaceView::Ending::Won;
  // A part flight stops here with the finger as it was, so the caller can carry on from mid-race.
  if (crossed && heightFraction < 1.0f) return true;
  if (holding) input_->release();
  if (crossed) {
    // If the reward is not paid within 3 s this returns false although the ending is already Won;
    // line reports such a level as lost.
    return waitFor([gameplay] { return recordedPhase() == GamePhase::EndPhase && gameplay->rewardPaid(); }, 3.0);
  }
  frames(static_cast<int>(1.2 / SECONDS_PER_FRAME));  // "LEVEL_FAILED" comes a second later
  return false;
}

// Expects the finger to be down and hands it back down, as fly's own `holding` assumes. In between
// it lets go after a short hold, waits up to 5 s for the rocket to start or be lost, and lingers
// before pressing again.
void AutoPlayer::fumbleTheStart(Rocket& rocket) {
  const platform::Ref<Rocket> flying(&rocket);
  frames(static_cast<int>(drawn(NOVICE_FIRST_HOLD_SECONDS) / SECONDS_PER_FRAME));
  input_->release();
  waitFor([flying] { return !flying || flying->isStarted() || flying->hasExploded(); }, 5.0);
  frames(static_cast<int>(drawn(NOVICE_WAIT_SECONDS) / SECONDS_PER_FRAME));
  input_->press(screenMiddle());
  frame();
}

// Without a seed this gives the middle of the range, so runs repeat: {0.2, 0.6} gives 0.4.
float AutoPlayer::drawn(const float (&range)[2]) {
  return options_.timingSeed ? timing_.range(range[0], range[1]) : 0.5f * (range[0] + range[1]);
}

float AutoPlayer::releaseHeat() {
  return options_.timingSeed ? timing_.range(RELEASE_HEAT_RANGE[0], RELEASE_HEAT_RANGE[1]) : RELEASE_HEAT;
}

float AutoPlayer::pressHeat() {
  return options_.timingSeed ? timing_.range(PRESS_HEAT_RANGE[0], PRESS_HEAT_RANGE[1]) : PRESS_HEAT;
}

// Picks the cheaper upgrade, speed on a tie. If that one costs more than the money, so does the
// other. With 70 to spend, a speed cost of 80 and a cooler cost of 60 give Cooler; with 50 they
// give None.
AutoPlayer::Upgrade AutoPlayer::nextUpgrade(float money, float speedCost, float coolerCost) {
  const bool speed = speedCost <= coolerCost;
  const float cost = speed ? speedCost : coolerCost;
  if (cost > money) return Upgrade::None;
  return speed ? Upgrade::Speed : Upgrade::Cooler;
}

int AutoPlayer::buyUpgrades() {
  if (!waitFor(initialPhaseReady, 5.0)) return 0;
  int bought = 0;
  // Each purchase raises a price, so the money runs out; the bound only guards a panel that
  // takes taps without selling.
  for (int attempt = 0; attempt < 100; ++attempt) {
    UpgradeSystem* upgrades = UpgradeSystem::instance();
    InventoryManager* inventory = InventoryManager::instance();
    if (!upgrades || !inventory) break;
    const Upgrade next = nextUpgrade(inventory->money(), upgrades->speedUpgradeCost(), upgrades->coolerUpgradeCost());
    if (next == Upgrade::None) break;
    const char* path = next == Upgrade::Speed ? "UpgradePanel/SpeedUpgrade" : "UpgradePanel/CoolerUpgrade";
    const DataSO& record = GameData::current().data();
    // The sum rises whichever upgrade is bought, so one comparison after the click covers both.
    // `record` is a reference, so the later reading sees the new levels.
    const float levelsBefore = record.speedUpgradeLevel + record.coolerUpgradeLevel;
    if (!click(path, 1.0, clickPress())) break;
    if (record.speedUpgradeLevel + record.coolerUpgradeLevel <= levelsBefore) {
      platform::Log::warning("[AutoPlayer::buyUpgrades] The tap on '{0}' bought nothing", path);
      break;
    }
    ++bought;
  }
  return bought;
}

const char* AutoPlayer::endingName(IRaceView::Ending ending) {
  switch (ending) {
    case IRaceView::Ending::Won: return "won";
    case IRaceView::Ending::Overheated: return "overheated";
    case IRaceView::Ending::Crashed: return "crashed";
    // None leaves the switch and shares "lost" with a race that ended without a recorded cause.
    case IRaceView::Ending::None: break;
  }
  return "lost";
}

std::string AutoPlayer::line(const Result& result) {
  // A level is won by its reward, not by crossing the line alone.
  IRaceView::Ending ending = result.won ? IRaceView::Ending::Won : result.ending;
  if (ending == IRaceView::Ending::Won && !result.won) ending = IRaceView::Ending::None;
  return fmt::format("level={0} power={1} result={2} race_s={3:.1f} money={4}", result.level, result.power,
                     endingName(ending), result.raceSeconds, result.money);
}

std::string AutoPlayer::summary(const std::vector<Result>& results) {
  int won = 0;
  double seconds = 0.0;
  float money = 0.0f;
  for (const Result& result : results) {
    if (result.won) ++won;
    seconds += result.raceSeconds;
    // Overwritten rather than added up, since each result holds the balance after its level; the
    // summary shows the last one.
    money = result.money;
  }
  // Losses are what remains: five results with three won give lost=2, which includes levels that
  // did not start.
  return fmt::format("autoplay: levels={0} won={1} lost={2} race_s={3:.1f} money={4}", results.size(), won,
                     static_cast<int>(results.size()) - won, seconds, money);
}
