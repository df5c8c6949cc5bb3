/*
 * Polls the JSON files under the data folder and, when one is added, altered or removed, reloads
 * the game data and restarts the level. The frame hook spaces out the looks, each look compares
 * new file stamps with the remembered ones, and a difference leads to the reload. Data refused
 * with a configuration error is logged and counted, and watching goes on.
 */
#include "game/content/AssetWatcher.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "game/content/PipeCatalog.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

// An interval below 1 becomes 1, which means a look at every frame end.
AssetWatcher::AssetWatcher(platform::TextAssets assets, int framesBetweenLooks)
    : assets_(std::move(assets)), framesBetweenLooks_(framesBetweenLooks < 1 ? 1 : framesBetweenLooks) {}

void AssetWatcher::frameEnd() {
  if (--framesToLook_ > 0) return;
  // With an interval of 3, the counter runs 2, 1, 0 over the next frame ends, so the third one
  // looks again.
  framesToLook_ = framesBetweenLooks_;
  look();
}

std::map<std::string, AssetWatcher::Stamp> AssetWatcher::stampFiles() const {
  std::map<std::string, Stamp> stamps;
  const fs::path data = fs::path(assets_.root()) / "data";
  std::error_code error;
  for (fs::recursive_directory_iterator it(data, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() != ".json") continue;
    std::error_code fileError;
    Stamp stamp;
    stamp.size = it->file_size(fileError);
    stamp.modified = it->last_write_time(fileError).time_since_epoch().count();
    // A file half-way through being replaced reads as changed again at the next look.
    if (!fileError) stamps[fs::relative(it->path(), assets_.root(), fileError).generic_string()] = stamp;
  }
  return stamps;
}

// Returns true only when changed data was taken; the first look merely records the starting
// stamps.
bool AssetWatcher::look() {
  std::map<std::string, Stamp> now = stampFiles();
  if (!stamped_) {
    stamps_ = std::move(now);
    stamped_ = true;
    return false;
  }
  if (now == stamps_) return false;
  std::vector<std::string> changed;
  for (const auto& [name, stamp] : now) {
    const auto before = stamps_.find(name);
    if (before == stamps_.end() || !(before->second == stamp)) changed.push_back(name);
  }
  // The first pass cannot see deleted files, as it walks only the present ones.
  for (const auto& [name, stamp] : stamps_) {
    if (!now.count(name)) changed.push_back(name + " (removed)");
  }
  // Remembered before the reload is tried, so refused data is not retried and logged at every
  // look, but only after another file change.
  stamps_ = std::move(now);
  std::string names;
  for (const std::string& name : changed) names += (names.empty() ? "" : ", ") + name;

  try {
    apply();
  } catch (const Orvel::ConfigurationError& error) {
    ++refusals_;
    platform::Log::error("[AssetWatcher::look] {0} changed, and the new data is refused: {1}. The game keeps the "
                         "last good data.",
                         names, error.what());
    return false;
  }
  ++reloads_;
  platform::Log::info("[AssetWatcher::look] {0} changed: the data is taken and the level built again", names);
  return true;
}

void AssetWatcher::apply() {
  // The bags are read when a level is built: a bad one must be refused before anything is taken.
  const PipeCatalog catalog = PipeCatalog::load(assets_);
  GameData::current().reloadAuthored(assets_, [&catalog](const GameData& fresh) {
    std::set<std::string> bags;
    // A set, so a bag shared by several levels is looked up once.
    for (const LevelSO* level : fresh.levels()) bags.insert(level->pipeBagTemplate);
    for (const std::string& bag : bags) catalog.bag(bag);
  });
  // Without a game manager the data is still taken, but no level is restarted.
  if (GameManager* game = GameManager::instance()) game->retryLevel();
}
