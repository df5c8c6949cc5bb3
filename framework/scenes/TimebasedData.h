#pragma once
// What the job conditions read: the player's level and the first-play time.
#include <cstdint>

namespace Orvel {

struct TimebasedData {
  std::int32_t level = 0;
  /// Unix seconds (UTC) of the first play.
  std::int64_t initialPlayTime = 0;
};

}  // namespace Orvel
