#pragma once
// The sprites a running engine has made by code, by the name of their texture: what asks for a
// picture it already made gets the same sprite, one texture on the CPU and one on the GPU, however
// many images show it. The cache does not keep a sprite alive: once no image holds it, it is made
// again when asked for.
//
//   auto disc = SpriteCache::made("ui/circle_64", [] { return drawCircle(64); });

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/engine/EngineModule.h"
#include "platform/ui/Sprite.h"

namespace platform {

class SpriteCache final : public EngineModule {
 public:
  /// The running engine's cache, installed on first use; null when no engine runs.
  static SpriteCache* current();

  /// The live sprite made under `name`, or null.
  std::shared_ptr<Sprite> find(const std::string& name) const;
  /// Keeps `sprite` under `name`, in place of one that is gone.
  void add(const std::string& name, const std::shared_ptr<Sprite>& sprite);

  /// The sprite of `name` from the running engine's cache, or `make()`'s, which the cache then
  /// keeps. Without a running engine every call makes its own.
  template <typename Make>
  static std::shared_ptr<Sprite> made(const std::string& name, Make&& make) {
    SpriteCache* cache = current();
    if (cache == nullptr) return std::forward<Make>(make)();
    if (std::shared_ptr<Sprite> found = cache->find(name)) return found;
    std::shared_ptr<Sprite> sprite = std::forward<Make>(make)();
    if (sprite) cache->add(name, sprite);
    return sprite;
  }

 private:
  std::unordered_map<std::string, std::weak_ptr<Sprite>> sprites_;
};

}  // namespace platform
