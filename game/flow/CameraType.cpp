/*
 * Names a camera for messages through a switch without a default, so that compiler warnings can
 * point out an enumerator left unnamed.
 */
#include "game/flow/CameraType.h"

std::string toLogText(CameraType type) {
  switch (type) {
    case CameraType::Transition: return "Transition";
    case CameraType::Main: return "Main";
    case CameraType::Puzzle: return "Puzzle";
    case CameraType::Far: return "Far";
    case CameraType::Race: return "Race";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}
