#include "framework/core/Utils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/time/Time.h"

namespace Orvel::Utility {

namespace {

int hexDigit(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  return -1;
}

}  // namespace

std::int64_t Utils::timestamp() { return static_cast<std::int64_t>(std::floor(platform::Time::wallClock())); }

Utils::DateTime Utils::UnixTimeStampToDateTime(double seconds) {
  const auto sinceEpoch = std::chrono::duration_cast<DateTime::duration>(std::chrono::duration<double>(seconds));
  return DateTime(sinceEpoch);
}

std::int64_t Utils::secondsFrom(std::int64_t timestamp) {
  const double elapsed = platform::Time::wallClock() - static_cast<double>(timestamp);
  return static_cast<std::int64_t>(std::trunc(elapsed));
}

std::int32_t Utils::getMinutesFrom(std::int64_t timestamp) {
  return static_cast<std::int32_t>(secondsFrom(timestamp) / 60 % 60);
}

std::int32_t Utils::getSecondsFrom(std::int64_t timestamp) { return static_cast<std::int32_t>(secondsFrom(timestamp) % 60); }

std::int64_t Utils::getTotalMinutesFrom(std::int64_t timestamp) { return secondsFrom(timestamp) / 60; }

platform::Color Utils::hexToColor(std::string_view text) {
  if (text.size() < 7 || text[0] != '#') return platform::Color::black();
  int bytes[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hexDigit(text[1 + 2 * i]);
    const int low = hexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return platform::Color::black();
    bytes[i] = high * 16 + low;
  }
  return {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, 1.0f};
}

std::string Utils::colorToHex(platform::Color color) {
  char text[8];
  const auto channel = [](float value) {
    // Clamped first: a channel outside [0, 1] (HDR colours, NaN) would not fit two digits.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    return static_cast<unsigned>(clamped * 255.0f);
  };
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
  return text;
}

std::shared_ptr<platform::Texture> Utils::textureFromSprite(const platform::Sprite& sprite) {
  const std::shared_ptr<platform::Texture>& source = sprite.texture();
  const platform::Rect rect = sprite.rect();
  if (static_cast<int>(rect.width) == source->width()) return source;
  const int left = static_cast<int>(rect.x);
  const int bottom = static_cast<int>(rect.y);
  auto copy = std::make_shared<platform::Texture>(source->name(), static_cast<int>(rect.width),
                                                  static_cast<int>(rect.height));
  for (int y = 0; y < copy->height(); ++y) {
    for (int x = 0; x < copy->width(); ++x) copy->setPixel(x, y, source->getPixel(left + x, bottom + y));
  }
  return copy;
}

std::string Utils::memoryAddress(const void* object) {
  char text[2 + 2 * sizeof(void*) + 1];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(object)));
  return text;
}

}  // namespace Orvel::Utility
