/*
 * Keeps one default font for the running engine, loading it when first asked for and handing out
 * shared ownership of it.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {

FontLibrary& FontLibrary::current() {
  Engine& engine = Engine::current();
  if (FontLibrary* installed = engine.module<FontLibrary>()) return *installed;
  return engine.addModule(std::make_unique<FontLibrary>());
}

std::shared_ptr<const Font> FontLibrary::defaultFont() {
  if (default_) return default_;
  const std::string path = path_.empty() ? Font::defaultPath() : path_;
  Result<std::shared_ptr<const Font>> loaded = Font::load(path);
  if (loaded) {
    default_ = *loaded;
  } else {
    Log::error("[FontLibrary::defaultFont] {0}; texts are measured with a fixed-width estimate", loaded.error());
    // The fallback is cached like a loaded font, so a failed read is not tried again until
    // setDefaultPath clears it.
    default_ = Font::fallback();
  }
  return default_;
}

void FontLibrary::setDefaultPath(std::string path) {
  path_ = std::move(path);
  // Texts that already hold the old font keep it alive through their own pointer.
  default_.reset();
}

}  // namespace platform
