#pragma once
// Authoring aid (the desktop's --watch-assets): watches the JSON files under the assets' data/
// folder while the game runs. When one changes, the game data is loaded and checked again as at
// start, and so is every level's pipe bag; when all is sound, the live data objects take the new
// values and the current level is built again from them. When an edit is bad, the log names the
// file and the field at fault and the game keeps playing on the last good data.
//
//   engine.addModule(std::make_unique<AssetWatcher>(platform::TextAssets(root)));

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/EngineModule.h"
#include "platform/storage/TextAssets.h"

class AssetWatcher final : public platform::EngineModule {
 public:
  /// Looks at the files every `framesBetweenLooks` frames (the first look takes their stamps).
  explicit AssetWatcher(platform::TextAssets assets, int framesBetweenLooks = 30);

  void frameEnd() override;

  /// Looks at the files now: true when one changed and the new data was taken.
  bool look();
  /// Changes seen, taken and refused since the start.
  int reloads() const { return reloads_; }
  int refusals() const { return refusals_; }

 private:
  /// A file's size and modification time, which change with every save of it.
  struct Stamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::map<std::string, Stamp> stampFiles() const;
  /// Loads and checks everything, takes it into the game data and rebuilds the level; throws
  /// the configuration error of the first fault before anything changed.
  void apply();

  platform::TextAssets assets_;
  int framesBetweenLooks_;
  int framesToLook_ = 0;
  std::map<std::string, Stamp> stamps_;
  bool stamped_ = false;
  int reloads_ = 0;
  int refusals_ = 0;
};
