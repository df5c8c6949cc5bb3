/*
 * Couples a name with a width and height in pixels, stored as given; the constructor moves the
 * name in.
 */
#pragma once
// A named screen size.
#include <cstdint>
#include <string>
#include <utility>

namespace Orvel {

struct PhoneResolution {
  PhoneResolution(std::string resolutionName, std::int32_t pixelsWide, std::int32_t pixelsHigh)
      : name(std::move(resolutionName)), width(pixelsWide), height(pixelsHigh) {}

  std::string name;
  std::int32_t width;
  std::int32_t height;
};

}  // namespace Orvel
