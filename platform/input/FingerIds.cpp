/*
 * Gives each new finger the next number from 0, never reusing one after release.
 */
#include "platform/input/FingerIds.h"

namespace platform {

int FingerIds::idOf(std::int64_t finger) {
  const auto found = ids_.find(finger);
  if (found != ids_.end()) return found->second;
  const int id = next_++;
  ids_.emplace(finger, id);
  return id;
}

}  // namespace platform
