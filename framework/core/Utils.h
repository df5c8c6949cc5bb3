#pragma once
// Time stamps, colour texts and sprite pixels.
#include <chrono>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace Orvel::Utility {

class Utils {
 public:
  using DateTime = std::chrono::system_clock::time_point;

  /// Whole seconds since 1970-01-01 00:00 UTC, by the running engine's wall clock.
  static std::int64_t timestamp();
  /// The instant `seconds` after the Unix epoch (which is UTC, whatever the local zone).
  static DateTime UnixTimeStampToDateTime(double seconds);
  /// The minutes part (-59 to 59) of the time elapsed since `timestamp`.
  static std::int32_t getMinutesFrom(std::int64_t timestamp);
  /// The seconds part (-59 to 59) of the time elapsed since `timestamp`.
  static std::int32_t getSecondsFrom(std::int64_t timestamp);
  /// Whole minutes elapsed since `timestamp`, hours included: what thresholds compare against.
  static std::int64_t getTotalMinutesFrom(std::int64_t timestamp);

  /// "#0FFF00" (and anything after the six digits) as a colour with alpha 1; black otherwise.
  static platform::Color hexToColor(std::string_view text);
  /// "#RRGGBB" of the channels clamped to [0, 1]; alpha is ignored.
  static std::string colorToHex(platform::Color color);

  /// The sprite's own texture when the sprite spans its whole width; otherwise a new texture of
  /// the sprite's size holding the pixels of its rectangle.
  static std::shared_ptr<platform::Texture> textureFromSprite(const platform::Sprite& sprite);

  /// "0x" and the address in upper-case hexadecimal.
  static std::string memoryAddress(const void* object);

 private:
  /// Whole seconds elapsed since `timestamp`, by the wall clock.
  static std::int64_t secondsFrom(std::int64_t timestamp);
};

}  // namespace Orvel::Utility
