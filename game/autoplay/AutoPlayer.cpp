#include "game/autoplay/AutoPlayer.h"

#include <fmt/format.h>

#include <memory>

#include "game/autoplay/NetworkPlanner.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "game/race/Rocket.h"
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
  return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
}

Vector2 onScreen(const platform::Camera& camera, Vector3 world) {
  const Vector3 point = camera.worldToScreenPoint(world);
  return Vector2(point.x, point.y);
}

}  // namespace

AutoPlayer::AutoPlayer(platform::Engine& engine, PipeCatalog catalog)
    : engine_(engine), input_(std::make_unique<platform::ScriptedInput>(engine)), catalog_(std::move(catalog)) {}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::frame() { engine_.advance(SECONDS_PER_FRAME); }

void AutoPlayer::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

bool AutoPlayer::waitFor(const std::function<bool()>& done, double seconds) {
  const int limit = static_cast<int>(seconds / SECONDS_PER_FRAME) + 1;
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

std::vector<AutoPlayer::Result> AutoPlayer::play(int levels, const std::function<void(const Result&)>& onLevel) {
  std::vector<Result> results;
  for (int i = 0; i < levels; ++i) {
    const Result result = playLevel();
    results.push_back(result);
    if (onLevel) onLevel(result);
    const int loads = GameManager::instance() ? GameManager::instance()->loads() : 0;
    if (!click(result.won ? "NextButton" : "RetryButton", 5.0)) break;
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
  if (!click("DataPanel/RaceButton", 2.0)) return false;
  if (!waitFor([] {
        GameplayManager* gameplay = GameplayManager::instance();
        return gameplay && recordedPhase() == GamePhase::RacePhase && !gameplay->isBusy();
      }, 3.0)) {
    platform::Log::error("[AutoPlayer::startRace] The race did not begin");
    return false;
  }
  return true;
}

bool AutoPlayer::click(const char* path, double seconds) {
  if (!waitFor([path] { return clickableButton(path) != nullptr; }, seconds)) {
    platform::Log::error("[AutoPlayer::click] The button '{0}' did not show", path);
    return false;
  }
  input_->press(centreOf(clickableButton(path)->transform()));
  frame();
  input_->release();
  frame();
  return true;
}

AutoPlayer::Result AutoPlayer::playLevel() {
  Result result;
  if (!tapToStart()) {
    platform::Log::error("[AutoPlayer::playLevel] The level did not start");
    return result;
  }
  if (LevelManager* levels = LevelManager::instance()) result.level = levels->level();
  result.power = buildNetwork();
  if (!startRace()) return result;
  result.won = fly(result);
  if (InventoryManager* inventory = InventoryManager::instance()) result.money = inventory->money();
  return result;
}

bool AutoPlayer::playUntil(Stage stage) {
  if (!tapToStart()) return false;
  const float power = buildNetwork();
  if (stage == Stage::Puzzle) return power > 0.0f;
  if (!startRace()) return false;
  Result result;
  if (stage == Stage::Race) return fly(result, 0.5f);
  return fly(result) && waitFor([] { return clickableButton("NextButton") != nullptr; }, 3.0);
}

bool AutoPlayer::tapToStart() {
  const auto ready = [] {
    GameplayManager* gameplay = GameplayManager::instance();
    return gameplay && gameplay->rocket() && !gameplay->isBusy() && recordedPhase() == GamePhase::InitialPhase;
  };
  if (!waitFor(ready, 5.0)) return false;
  input_->press(screenMiddle());
  frame();
  input_->release();
  frame();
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
  if (pipes.size() != bag.parts.size() + 1) {
    platform::Log::error("[AutoPlayer::buildNetwork] The board holds {0} parts, the bag {1}", pipes.size() - 1,
                         bag.parts.size());
    return panel->power();
  }
  for (const NetworkPlan::Step& step : plan.steps) {
    platform::Camera* camera = panel->camera();
    Pipe* part = pipes[static_cast<std::size_t>(step.part) + 1];
    Pipe* parent = pipes[static_cast<std::size_t>(step.parent) + 1];
    const std::vector<ConnectPoint*> outs = parent->OUTs();
    if (!camera || static_cast<std::size_t>(step.out) >= outs.size()) break;
    // Press on the part, then carry its IN point straight onto the OUT point and let go.
    input_->press(onScreen(*camera, part->transform().position()));
    frames(3);
    input_->moveTo(onScreen(*camera, outs[static_cast<std::size_t>(step.out)]->transform().position()));
    frames(4);
    input_->release();
    frames(20);
    if (!part->isConnected()) {
      platform::Log::warning("[AutoPlayer::buildNetwork] '{0}' did not plug in", part->name());
    }
  }
  return panel->power();
}

bool AutoPlayer::fly(Result& result, float heightFraction) {
  GameplayManager* gameplay = GameplayManager::instance();
  Rocket* rocket = gameplay ? gameplay->rocket() : nullptr;
  Level* level = gameplay ? gameplay->level() : nullptr;
  if (!rocket || !level) return false;
  const platform::Ref<Rocket> flying(rocket);
  const double start = platform::Time::timeAsDouble();
  input_->press(screenMiddle());
  bool holding = true;
  bool crossed = false;
  const float stopHeight = level->targetDistance() * heightFraction;
  bool ended = false;
  while (flying && platform::Time::timeAsDouble() - start < LONGEST_RACE_SECONDS) {
    frame();
    if (!flying || flying->hasExploded()) {
      ended = true;
      break;
    }
    if (flying->transform().position().y >= stopHeight) {
      crossed = true;
      break;
    }
    const float heat = flying->heat();
    if (holding && heat >= RELEASE_HEAT) {
      input_->release();
      holding = false;
    } else if (!holding && heat <= PRESS_HEAT) {
      input_->press(screenMiddle());
      holding = true;
    }
  }
  result.raceSeconds = static_cast<float>(platform::Time::timeAsDouble() - start);
  if (!ended && !crossed) {
    platform::Log::error("[AutoPlayer::fly] The race did not end within {0} s of game time", LONGEST_RACE_SECONDS);
  }
  if (crossed && heightFraction < 1.0f) return true;
  if (holding) input_->release();
  if (crossed) {
    return waitFor([gameplay] { return recordedPhase() == GamePhase::EndPhase && gameplay->rewardPaid(); }, 3.0);
  }
  frames(static_cast<int>(1.2 / SECONDS_PER_FRAME));  // "LEVEL_FAILED" comes a second later
  return false;
}

std::string AutoPlayer::line(const Result& result) {
  return fmt::format("level={0} power={1} result={2} race_s={3:.1f} money={4}", result.level, result.power,
                     result.won ? "won" : "lost", result.raceSeconds, result.money);
}

std::string AutoPlayer::summary(const std::vector<Result>& results) {
  int won = 0;
  double seconds = 0.0;
  float money = 0.0f;
  for (const Result& result : results) {
    if (result.won) ++won;
    seconds += result.raceSeconds;
    money = result.money;
  }
  return fmt::format("autoplay: levels={0} won={1} lost={2} race_s={3:.1f} money={4}", results.size(), won,
                     static_cast<int>(results.size()) - won, seconds, money);
}
