/*
 * Starts the scene's managers and loads levels into them. Start-up checks the references and
 * templates first, then initializes the managers and loads the current level; the next and retry
 * requests go through the same loading path with a different or the same level data. Loading hands
 * results forward: the generated level supplies the spawn location, the builder makes the rocket
 * there, the gameplay manager receives both, and the event goes out last.
 */
#include "game/flow/GameManager.h"

#include <string>

#include "framework/core/ConfigurationError.h"
#include "framework/core/OrvelExtensions.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/Events.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelGenerator.h"
#include "game/flow/LevelManager.h"
#include "game/flow/RocketBuilder.h"
#include "game/flow/UpgradeSystem.h"
#include "game/ui/UIManager.h"
#include "platform/scene/SceneObject.h"

void GameManager::setReferences(const References& references) {
  _uiManager = references.uiManager;
  _cameraManager = references.cameraManager;
  _levelManager = references.levelManager;
  _levelGenerator = references.levelGenerator;
  _gameplayManager = references.gameplayManager;
  _inventoryManager = references.inventoryManager;
  _upgradeManager = references.upgradeManager;
  _rocketBuilder = references.rocketBuilder;
  _configSO = references.configSO;
  _rocketMarketSO = references.rocketMarketSO;
}

void GameManager::start() { initialize(); }

void GameManager::checkConfiguration() const {
  // Throws at the first reference that is not set, naming the field. These tests come before the
  // loops below because those already use the level manager, the generator and the market.
  const auto require = [](bool present, const char* name) {
    if (!present) throw Orvel::ConfigurationError(std::string("[GameManager::initialize] ") + name + " is not set");
  };
  require(static_cast<bool>(_uiManager), "_uiManager");
  require(static_cast<bool>(_cameraManager), "_cameraManager");
  require(static_cast<bool>(_levelManager), "_levelManager");
  require(static_cast<bool>(_levelGenerator), "_levelGenerator");
  require(static_cast<bool>(_gameplayManager), "_gameplayManager");
  require(static_cast<bool>(_upgradeManager), "_upgradeManager");
  require(static_cast<bool>(_rocketBuilder), "_rocketBuilder");
  require(static_cast<bool>(_configSO), "_configSO");
  require(static_cast<bool>(_rocketMarketSO), "_rocketMarketSO");
  // Every level's templates, not only the first one's: a level whose template is missing would
  // fail once reached, after its number was saved, and then at every start.
  for (const platform::Ref<LevelSO>& level : _levelManager->levels()) {
    if (!level) continue;
    _levelGenerator->checkTemplate(*level, "GameManager::initialize");
    // The template found is discarded: the lookup is made for the error it raises, so that
    // loadLevel can repeat it later without a surprise.
    TemplateLibrary::find(_pipeBagTemplates, level->pipeBagTemplate, "GameManager::initialize");
  }
  // loadLevel relies on this test when it dereferences the catalogue entry.
  if (!_rocketMarketSO->bringRocketData(_configSO->type)) {
    throw Orvel::ConfigurationError("[GameManager::initialize] The configured rocket type " +
                                    std::to_string(static_cast<int>(_configSO->type)) +
                                    " is not in the rocket catalogue!");
  }
}

void GameManager::initialize() {
  // Authoring faults surface here, at start, instead of as unrelated failures later.
  checkConfiguration();
  _uiManager->initalize();
  _cameraManager->initialize();
  _levelGenerator->initialize();
  _levelManager->initialize();
  _upgradeManager->initialize();
  // Comes last because loading uses the generator, the level manager and the other managers
  // initialized above.
  loadLevel(_levelManager->currentLevel());
}

Level& GameManager::loadLevel(LevelSO& levelSO) {
  Level& level = _levelGenerator->loadLevel(levelSO);
  // The type is read again at every load, so a configuration changed while running takes effect
  // with the next level or retry. The optional is dereferenced untested, which holds only while
  // the configured type has a catalogue entry.
  const RocketEntityData entry = *_rocketMarketSO->bringRocketData(_configSO->type);
  const platform::Template pipeBag =
      TemplateLibrary::find(_pipeBagTemplates, levelSO.pipeBagTemplate, "GameManager::loadLevel");
  _rocketBuilder->initialize(entry, level.spawnLocation(), pipeBag);
  // Fetched only after the builder has been initialized for this level, so that the gameplay
  // manager gets the new rocket and not the previous one.
  Rocket* rocket = _rocketBuilder->rocket();
  _gameplayManager->initialize(level, *rocket);
  // Counted before the event, so a listener that reads loads() already sees this level included. A
  // retry counts as well.
  ++_loads;
  Orvel::OrvelExtensions::dispatchEvent(
      *this, Orvel::Event<Events::Payload::LEVEL_LOADED>(Events::LEVEL_LOADED, this), false);
  return level;
}

void GameManager::nextLevel() {
  // Without a level manager the request is ignored, since it can come from a button before the
  // references are set.
  if (!_levelManager) return;
  loadLevel(_levelManager->nextLevel());
}

void GameManager::retryLevel() {
  if (!_levelManager) return;
  loadLevel(_levelManager->currentLevel());
}
