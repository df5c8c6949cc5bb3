#pragma once
// Clips loaded by resource path from the assets folder, kept for the run: the same path gives the
// same clip. A resource path is an asset name without its extension, such as "audio/engine_loop"
// for assets/audio/engine_loop.wav; a path that already ends in ".wav" is taken as it is. Paths
// are checked like every asset name (TextAssets): nothing outside the assets folder is read.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/storage/TextAssets.h"

namespace platform {

class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(std::string assetsRoot);

  /// The clip at `resourcePath`, read and decoded on first use. Null, with an error logged that
  /// names the file and the reason, when the path is invalid or the file missing or malformed; a
  /// failed load is tried again next time.
  std::shared_ptr<const AudioClip> load(std::string_view resourcePath);

  const std::string& assetsRoot() const { return assets_.root(); }

 private:
  TextAssets assets_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;  // by asset name
};

}  // namespace platform
