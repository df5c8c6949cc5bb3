#include "platform/ui/SpriteCache.h"

#include "platform/engine/Engine.h"

namespace platform {

SpriteCache* SpriteCache::current() {
  Engine* engine = Engine::currentOrNull();
  if (engine == nullptr) return nullptr;
  if (SpriteCache* installed = engine->module<SpriteCache>()) return installed;
  return &engine->addModule(std::make_unique<SpriteCache>());
}

std::shared_ptr<Sprite> SpriteCache::find(const std::string& name) const {
  const auto found = sprites_.find(name);
  return found != sprites_.end() ? found->second.lock() : nullptr;
}

void SpriteCache::add(const std::string& name, const std::shared_ptr<Sprite>& sprite) {
  // Names of sprites that are gone go first, so the map keeps to what is shown.
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    it = it->second.expired() ? sprites_.erase(it) : std::next(it);
  }
  sprites_[name] = sprite;
}

}  // namespace platform
