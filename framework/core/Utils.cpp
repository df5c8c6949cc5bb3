/*
 * Stateless conversions behind static functions. The elapsed-time getters share one difference,
 * whole seconds between the engine's wall clock and a given stamp, and split it with integer
 * arithmetic. The colour functions go between hexadecimal text and float channels, and the sprite
 * function either shares the existing texture or copies pixels into a new one.
 */
#include "framework/core/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/time/Time.h"

namespace Orvel::Utility {

std::int64_t Utils::timestamp() { return static_cast<std::int64_t>(std::floor(platform::Time::wallClock())); }

Utils::DateTime Utils::UnixTimeStampToDateTime(double seconds) {
  // The cast drops any fraction finer than the clock's own tick.
  const auto sinceEpoch = std::chrono::duration_cast<DateTime::duration>(std::chrono::duration<double>(seconds));
  return DateTime(sinceEpoch);
}

std::int64_t Utils::secondsFrom(std::int64_t timestamp) {
  const double elapsed = platform::Time::wallClock() - static_cast<double>(timestamp);
  // Truncation goes toward zero, so a stamp 0.4 s in the future gives 0, and one further ahead
  // gives a negative count.
  return static_cast<std::int64_t>(std::trunc(elapsed));
}

std::int32_t Utils::getMinutesFrom(std::int64_t timestamp) {
  // With 3725 s elapsed, 3725 / 60 is 62 and 62 % 60 leaves 2. The seconds getter gives 5 and the
  // total 62.
  return static_cast<std::int32_t>(secondsFrom(timestamp) / 60 % 60);
}

std::int32_t Utils::getSecondsFrom(std::int64_t timestamp) { return static_cast<std::int32_t>(secondsFrom(timestamp) % 60); }

std::int64_t Utils::getTotalMinutesFrom(std::int64_t timestamp) { return secondsFrom(timestamp) / 60; }

platform::Color Utils::hexToColor(std::string_view text) {
  // "#" and six digits at the start; whatever follows them is not read.
  platform::Color color = platform::Color::black();
  // The length test comes first, so the index and the substring stay within the text.
  if (text.size() < 7 || text[0] != '#' || !platform::Color::fromHex(text.substr(0, 7), color)) {
    return platform::Color::black();
  }
  return color;
}

std::string Utils::colorToHex(platform::Color color) {
  char text[8];
  const auto channel = [](float value) {
    // Clamped first: a channel outside [0, 1] (HDR colours, NaN) would not fit two digits.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // Truncated, not rounded: 0.5 gives 127, written 7F.
    return static_cast<unsigned>(clamped * 255.0f);
  };
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
  return text;
}

std::shared_ptr<platform::Texture> Utils::textureFromSprite(const platform::Sprite& sprite) {
  const std::shared_ptr<platform::Texture>& source = sprite.texture();
  const platform::Rect rect = sprite.rect();
  // This branch shares the texture with the sprite, so writing to the result also changes what the
  // sprite shows.
  if (static_cast<int>(rect.width) == source->width()) return source;
  const int left = static_cast<int>(rect.x);
  const int bottom = static_cast<int>(rect.y);
  auto copy = std::make_shared<platform::Texture>(source->name(), static_cast<int>(rect.width),
                                                  static_cast<int>(rect.height));
  for (int y = 0; y < copy->height(); ++y) {
    // The copy starts at its own (0, 0), so the rectangle's corner is added to each source
    // position.
    for (int x = 0; x < copy->width(); ++x) copy->setPixel(x, y, source->getPixel(left + x, bottom + y));
  }
  return copy;
}

std::string Utils::memoryAddress(const void* object) {
  // Room for the prefix, two digits per byte and the terminator: 19 characters for an 8-byte
  // pointer.
  char text[2 + 2 * sizeof(void*) + 1];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(object)));
  return text;
}

}  // namespace Orvel::Utility
