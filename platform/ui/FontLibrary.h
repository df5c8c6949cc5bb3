#pragma once
// The fonts of the running engine: the default font is read once per run, on first use. When it
// cannot be read the error is logged once and texts measure with the fixed-width fallback.

#include <memory>
#include <string>

#include "platform/engine/EngineModule.h"
#include "platform/ui/Font.h"

namespace platform {

class FontLibrary final : public EngineModule {
 public:
  /// The running engine's library, installed on first use. Throws std::logic_error when no engine
  /// runs.
  static FontLibrary& current();

  /// The font texts use unless they are given another.
  std::shared_ptr<const Font> defaultFont();
  /// Reads the default font from `path` from now on (tools, tests); Font::defaultPath() otherwise.
  void setDefaultPath(std::string path);

 private:
  std::string path_;
  std::shared_ptr<const Font> default_;
};

}  // namespace platform
