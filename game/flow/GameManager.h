#pragma once
// The game's entry inside the game scene. When it starts it initializes the menu manager, the
// camera manager, the level generator, the level manager and the upgrade system, and loads the
// saved level: the level scene, the player rocket at its spawn point with the level's pipe bag,
// the gameplay phases, then "LEVEL_LOADED". The game screen's buttons call `nextLevel` after a
// success and `retryLevel` after a failure.

#include "framework/core/BaseSingleton.h"
#include "game/flow/ConfigSO.h"
#include "game/flow/RocketMarketSO.h"
#include "game/flow/TemplateLibrary.h"
#include "game/ui/ILevelNavigator.h"
#include "platform/core/Ref.h"

class CameraManager;
class GameplayManager;
class InventoryManager;
class Level;
class LevelGenerator;
class LevelManager;
class LevelSO;
class RocketBuilder;
class UIManager;
class UpgradeSystem;

class GameManager : public Orvel::BaseSingleton<GameManager>, public ILevelNavigator {
 public:
  // Authoring ----------------------------------------------------------------------------------

  struct References {
    UIManager* uiManager = nullptr;
    CameraManager* cameraManager = nullptr;
    LevelManager* levelManager = nullptr;
    LevelGenerator* levelGenerator = nullptr;
    GameplayManager* gameplayManager = nullptr;
    InventoryManager* inventoryManager = nullptr;
    UpgradeSystem* upgradeManager = nullptr;
    RocketBuilder* rocketBuilder = nullptr;
    ConfigSO* configSO = nullptr;
    RocketMarketSO* rocketMarketSO = nullptr;
  };
  void setReferences(const References& references);
  void setPipeBagTemplates(TemplateLibrary::Lookup pipeBags) { _pipeBagTemplates = std::move(pipeBags); }

  // Level flow ---------------------------------------------------------------------------------

  void nextLevel() override;
  void retryLevel() override;
  /// Levels loaded since the start, the first one included.
  int loads() const { return _loads; }

 protected:
  void start() override;

 private:
  void initialize();
  Level& loadLevel(LevelSO& levelSO);
  /// Each reference must be set; the configured rocket must be in the catalogue.
  void checkConfiguration() const;

  platform::Ref<UIManager> _uiManager;
  platform::Ref<CameraManager> _cameraManager;
  platform::Ref<LevelManager> _levelManager;
  platform::Ref<LevelGenerator> _levelGenerator;
  platform::Ref<GameplayManager> _gameplayManager;
  platform::Ref<InventoryManager> _inventoryManager;
  platform::Ref<UpgradeSystem> _upgradeManager;
  platform::Ref<RocketBuilder> _rocketBuilder;
  platform::Ref<ConfigSO> _configSO;
  platform::Ref<RocketMarketSO> _rocketMarketSO;
  TemplateLibrary::Lookup _pipeBagTemplates;
  int _loads = 0;
};
