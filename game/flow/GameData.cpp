/*
 * Reads the JSON assets into typed objects, checks them as one set and hands them out by
 * reference. Loading fills a new instance, first the fixed files, then each name list followed by
 * one file per listed name, and validates at the end, so a caller gets either a checked set or an
 * exception. Reloading runs that same path on a throwaway instance and then reads the files again
 * into the objects already held, which keeps references handed out earlier valid. Names and
 * objects sit in parallel vectors, and lookups, reloads and error messages all rely on equal
 * indices belonging together.
 */
#include "game/flow/GameData.h"

#include <cmath>

#include "framework/core/ConfigurationError.h"
#include "game/flow/DataAssets.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kConfig = "data/Config.json";
constexpr const char* kGameState = "data/GameState.json";
constexpr const char* kData = "data/Data.json";
constexpr const char* kInputAI = "data/InputAI.json";
constexpr const char* kRocketMarket = "data/RocketMarket.json";
constexpr const char* kLevels = "data/Levels.json";
constexpr const char* kRockets = "data/Rockets.json";

std::string levelAsset(const std::string& name) { return "data/levels/" + name + ".json"; }
std::string rocketAsset(const std::string& name) { return "data/rockets/" + name + ".json"; }

/// Raises the configuration error for `asset` unless `holds`.
void require(bool holds, std::string_view asset, const std::string& problem) {
  if (!holds) throw Orvel::ConfigurationError("[GameData::load] " + std::string(asset) + ": " + problem);
}

/// Enumerations run from 0 to their last enumerator without gaps.
template <typename Enum>
bool isEnumerator(Enum value, Enum last) {
  // Compared as a number, since an enum variable can hold a value that no enumerator has. With a
  // last enumerator of 2, the values 0 to 2 pass and -1 and 3 fail.
  const int number = static_cast<int>(value);
  return number >= 0 && number <= static_cast<int>(last);
}

/// "type 12 is not a RocketType (0 to 9)".
template <typename Enum>
std::string notAnEnumerator(const char* field, Enum value, Enum last, const char* typeName) {
  return std::string(field) + " " + std::to_string(static_cast<int>(value)) + " is not a " + typeName + " (0 to " +
         std::to_string(static_cast<int>(last)) + ")";
}

// Accepts equal ends, so (0, 0) passes. Callers that need a positive upper end test y as well. A
// NaN in either field fails, because its comparisons are false.
bool isRange(platform::Vector2 range) { return range.x >= 0.0f && range.x <= range.y; }

// The upgrade levels are stored as floats, so wholeness has to be tested: 3.0 passes, 2.5 fails
// because it truncates to 2, and 0 fails the lower bound.
bool isWholeLevel(float level) { return level >= 1.0f && std::trunc(level) == level; }

}  // namespace

std::unique_ptr<GameData> GameData::load(const platform::TextAssets& assets) {
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  std::unique_ptr<GameData> data(new GameData());
  const DataAssets loader(assets);
  loader.load(kConfig, *data->config_);
  loader.load(kGameState, *data->gameState_);
  loader.load(kData, *data->data_);
  loader.load(kInputAI, *data->inputAI_);
  loader.load(kRocketMarket, *data->rocketMarket_);
  data->config_->setName("Config");
  data->gameState_->setName("GameState");
  data->data_->setName("Data");
  data->inputAI_->setName("InputAI");
  data->rocketMarket_->setName("RocketMarket");

  data->levelNames_ = loader.loadNames(kLevels, "levels");
  // List order becomes play order. Unlike the rocket loop below, this one does not compare names:
  // a name that comes twice gets two separate objects read from the same file.
  for (const std::string& name : data->levelNames_) {
    auto level = std::make_unique<LevelSO>();
    loader.load(levelAsset(name), *level);
    level->setName(name);
    data->levels_.push_back(std::move(level));
  }
  data->rocketNames_ = loader.loadNames(kRockets, "rockets");
  for (std::size_t i = 0; i < data->rocketNames_.size(); ++i) {
    const std::string& name = data->rocketNames_[i];
    // Compares each name with those before it: for A, B, A the third entry matches the first and
    // raises the error. Lookup by name stops at the first match, so a second object of that name
    // could not be reached.
    for (std::size_t j = 0; j < i; ++j)
      require(data->rocketNames_[j] != name, kRockets, "'" + name + "' is listed twice");
    auto rocket = std::make_unique<RocketSO>();
    loader.load(rocketAsset(name), *rocket);
    rocket->setName(name);
    data->rockets_.push_back(std::move(rocket));
  }
  // Runs only once everything is loaded, because some checks span files, such as the configured
  // rocket type against the rocket market.
  data->validate();
  return data;
}

void GameData::reloadAuthored(const platform::TextAssets& assets, const std::function<void(const GameData&)>& check) {
  // A fault in any file throws here, while the live objects are still untouched. The refusals from
  // `check` and the two list comparisons must also stay ahead of the first in-place load.
  const std::unique_ptr<GameData> fresh = load(assets);
  if (check) check(*fresh);
  // Compares count, names and order, so a mere reordering is refused too. The loops below depend
  // on this: they pair the old names with the old objects by index.
  require(fresh->levelNames_ == levelNames_, kLevels, "the list of levels changed: restart the game to play it");
  require(fresh->rocketNames_ == rocketNames_, kRockets, "the list of rockets changed: restart the game to use it");
  // The same files again, into the live objects that components hold: they passed just now.
  const DataAssets loader(assets);
  loader.load(kConfig, *config_);
  loader.load(kInputAI, *inputAI_);
  loader.load(kRocketMarket, *rocketMarket_);
  for (std::size_t i = 0; i < levels_.size(); ++i) loader.load(levelAsset(levelNames_[i]), *levels_[i]);
  for (std::size_t i = 0; i < rockets_.size(); ++i) loader.load(rocketAsset(rocketNames_[i]), *rockets_[i]);
}

GameData& GameData::current() {
  GameData* data = platform::Engine::current().module<GameData>();
  if (!data) throw Orvel::ConfigurationError("[GameData::current] The engine has no game data: add GameData::load()");
  return *data;
}

// The pointers do not own the levels and stay valid while this object lives, reloads included. The
// vector itself is built anew on each call.
std::vector<LevelSO*> GameData::levels() const {
  std::vector<LevelSO*> all;
  for (const auto& level : levels_) all.push_back(level.get());
  return all;
}

RocketSO& GameData::rocket(std::string_view name) const {
  // The index found among the names selects the object, so both vectors must be filled in step, as
  // load does.
  for (std::size_t i = 0; i < rockets_.size(); ++i) {
    if (rocketNames_[i] == name) return *rockets_[i];
  }
  throw Orvel::ConfigurationError("[GameData::rocket] No rocket tuning named '" + std::string(name) + "' in " +
                                  kRockets);
}

std::vector<std::string> GameData::rocketNames() const { return rocketNames_; }

std::vector<platform::Ref<Orvel::BaseDataObject>> GameData::saveData() const {
  return {platform::Ref<Orvel::BaseDataObject>(data_.get())};
}

void GameData::shutdown() { gameState_->reset(); }

// Checks file by file and throws at the first failure, so an author sees one problem per attempt.
// It changes nothing and needs every list to be loaded already.
void GameData::validate() const {
  const ConfigSO& config = *config_;
  require(isEnumerator(config.type, RocketType::Rocket10), kConfig,
          notAnEnumerator("type", config.type, RocketType::Rocket10, "RocketType"));
  require(isEnumerator(config.skyboxType, SkyboxType::SkyboxBlue), kConfig,
          notAnEnumerator("skyboxType", config.skyboxType, SkyboxType::SkyboxBlue, "SkyboxType"));
  require(isEnumerator(config.followCameraType, FollowCameraType::FarAway), kConfig,
          notAnEnumerator("followCameraType", config.followCameraType, FollowCameraType::FarAway, "FollowCameraType"));
  require(config.accelerator > 0.0f, kConfig, "accelerator must be positive");
  // The separate test of y refuses (0, 0), which isRange alone would accept. (0, 2) passes and (2,
  // 1) fails.
  require(isRange(config.holdTimeRange) && config.holdTimeRange.y > 0.0f, kConfig,
          "holdTimeRange must run from x >= 0 up to a positive y");
  // GameManager::loadLevel dereferences the result of this lookup without testing it, so a type
  // without an entry has to be refused beforehand.
  require(rocketMarket_->bringRocketData(config.type).has_value(), kConfig,
          "the rocket type " + std::to_string(static_cast<int>(config.type)) + " has no entry in " + kRocketMarket);

  require(isEnumerator(gameState_->gamePhase, GamePhase::EndPhase), kGameState,
          notAnEnumerator("gamePhase", gameState_->gamePhase, GamePhase::EndPhase, "GamePhase"));

  const DataSO& record = *data_;
  // A saved version of 0 or less reads as a first installation, so the expected one is above it.
  require(record.version > 0, kData, "version, the save version this build expects, must be positive");
  require(record.level >= 1, kData, "level counts from 1");
  require(isWholeLevel(record.speedUpgradeLevel) && isWholeLevel(record.coolerUpgradeLevel), kData,
          "the upgrade levels are whole numbers from 1");
  require(record.money >= 0.0f, kData, "money cannot be negative");

  const InputAISO& ai = *inputAI_;
  require(isRange(ai.holdElapsedTimeThreshold) && ai.holdElapsedTimeThreshold.y > 0.0f, kInputAI,
          "holdElapsedTimeThreshold must run from x >= 0 up to a positive y");
  // Both delays may be zero, so (0, 0) is valid here, unlike the hold threshold above.
  require(isRange(ai.holdInDelay), kInputAI, "holdInDelay must run from x >= 0 up to y >= x");
  require(isRange(ai.randomStartDelay), kInputAI, "randomStartDelay must run from x >= 0 up to y >= x");

  for (const RocketEntityData& entry : rocketMarket_->rocketEntityDataList) {
    require(!entry.name.empty() && !entry.rocketTemplate.empty(), kRocketMarket,
            "every entry needs a name and a template");
  }

  require(!levels_.empty(), kLevels, "the level list is empty");
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    const LevelSO& level = *levels_[i];
    const std::string asset = levelAsset(levelNames_[i]);
    require(!level.levelTemplate.empty() && !level.pipeBagTemplate.empty(), asset,
            "levelTemplate and pipeBagTemplate must name templates");
    // GameplayManager ends the race at this height and divides by it for the climb shares; at
    // zero, a rocket at height 0 would already have finished.
    require(level.targetDistance > 0.0f, asset, "targetDistance must be positive");
    require(level.priceRank1 >= 0.0f && level.priceRank2 >= 0.0f && level.priceRank3 >= 0.0f &&
                level.priceRankOthers >= 0.0f,
            asset, "rewards cannot be negative");
  }

  // An empty rocket list passes, unlike an empty level list. GameData::rocket then throws for
  // every name.
  for (std::size_t i = 0; i < rockets_.size(); ++i) {
    const std::string asset = rocketAsset(rocketNames_[i]);
    require(rockets_[i]->maxSpeed > 0.0f, asset, "maxSpeed must be positive");
    require(rockets_[i]->heatDecreaseFactor > 0.0f, asset, "heatDecreaseFactor must be positive");
  }
}
