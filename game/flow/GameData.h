#pragma once
// The run's data objects: every authored asset under assets/data, loaded at start and kept until
// the engine shuts down. The engine owns it as a module, so components reach it from anywhere:
//
//   engine.addModule(GameData::load(platform::TextAssets(root)));   // the app, before any scene
//   UpgradeSystem& upgrades = object.addComponent<UpgradeSystem>();
//   upgrades.setDataSO(GameData::current().data());
//   database.setSaveData(GameData::current().saveData());
//
// Files: Config.json, GameState.json, Data.json (the player record), InputAI.json,
// RocketMarket.json, Levels.json (level names in play order, each levels/<name>.json) and
// Rockets.json (rocket tuning names, each rockets/<name>.json). A file that is missing or
// malformed, or content the game cannot run with (an unknown enumerator, a configured rocket
// without a catalogue entry, an empty level list, a non-positive expected version), raises
// Orvel::ConfigurationError naming the file.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/persistence/BaseDataObject.h"
#include "game/flow/ConfigSO.h"
#include "game/flow/DataSO.h"
#include "game/flow/GameStateSO.h"
#include "game/flow/InputAISO.h"
#include "game/flow/LevelSO.h"
#include "game/flow/RocketMarketSO.h"
#include "game/flow/RocketSO.h"
#include "platform/core/Ref.h"
#include "platform/engine/EngineModule.h"
#include "platform/storage/TextAssets.h"

class GameData final : public platform::EngineModule {
 public:
  /// Loads and checks every asset below `assets`' root.
  static std::unique_ptr<GameData> load(const platform::TextAssets& assets);
  /// The running engine's game data; ConfigurationError when the app added none.
  static GameData& current();

  // The assets -----------------------------------------------------------------------------------

  ConfigSO& config() const { return *config_; }
  GameStateSO& gameState() const { return *gameState_; }
  /// The player record; its authored `version` is the save version this build expects.
  DataSO& data() const { return *data_; }
  InputAISO& inputAI() const { return *inputAI_; }
  RocketMarketSO& rocketMarket() const { return *rocketMarket_; }
  /// In play order.
  std::vector<LevelSO*> levels() const;
  /// The rocket tuning authored as rockets/<name>.json; ConfigurationError for an unknown name.
  RocketSO& rocket(std::string_view name) const;
  /// The names of the rocket tunings, in authored order.
  std::vector<std::string> rocketNames() const;

  /// The data objects the save database keeps, in file order: the player record first.
  std::vector<platform::Ref<Orvel::BaseDataObject>> saveData() const;

  /// Takes the authored values of `assets` into these data objects, after loading and checking
  /// every file as at start: on any fault it throws the same error and nothing has changed. The
  /// player record and the game state are the player's, not authored, and keep their values; the
  /// lists of levels and rockets must name the same files (adding one takes a restart).
  /// `check`, when given, looks at the freshly loaded data first and may throw to refuse it.
  void reloadAuthored(const platform::TextAssets& assets, const std::function<void(const GameData& fresh)>& check = {});

  /// Unloading the assets puts the game state back to InitialPhase.
  void shutdown() override;

 private:
  GameData() = default;
  /// Content the game cannot run with; throws naming the file.
  void validate() const;

  std::unique_ptr<ConfigSO> config_ = std::make_unique<ConfigSO>();
  std::unique_ptr<GameStateSO> gameState_ = std::make_unique<GameStateSO>();
  std::unique_ptr<DataSO> data_ = std::make_unique<DataSO>();
  std::unique_ptr<InputAISO> inputAI_ = std::make_unique<InputAISO>();
  std::unique_ptr<RocketMarketSO> rocketMarket_ = std::make_unique<RocketMarketSO>();
  std::vector<std::unique_ptr<LevelSO>> levels_;
  std::vector<std::string> levelNames_;
  std::vector<std::unique_ptr<RocketSO>> rockets_;
  std::vector<std::string> rocketNames_;
};
