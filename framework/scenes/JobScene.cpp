/*
 * Turns the job enums into text. The condition texts are more than log output:
 * TimeBasedActionManager::GetKey builds them into the keys under which jobs are remembered, so
 * renaming one makes existing records unreachable.
 */
#include "framework/scenes/JobScene.h"

#include "framework/scenes/Job.h"

namespace Orvel {

std::string toLogText(JobScene scene) {
  switch (scene) {
    case JobScene::MENU: return "MENU";
    case JobScene::INGAME: return "INGAME";
    case JobScene::ENDGAME: return "ENDGAME";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number: 7 gives
  // "JobScene(7)".
  return "JobScene(" + std::to_string(static_cast<int>(scene)) + ")";
}

std::string toLogText(Condition::Type type) {
  switch (type) {
    case Condition::Type::NONE: return "NONE";
    case Condition::Type::ONE_TIME: return "ONE_TIME";
    case Condition::Type::FREQUENCY: return "FREQUENCY";
  }
  // Here, and in the two functions below, an unlisted value gives its bare number, which keeps the
  // texts of different values distinct.
  return std::to_string(static_cast<int>(type));
}

std::string toLogText(Condition::OneTimeConditions condition) {
  switch (condition) {
    case Condition::OneTimeConditions::NONE: return "NONE";
    case Condition::OneTimeConditions::MIN_LEVEL: return "MIN_LEVEL";
    case Condition::OneTimeConditions::PLAY_TIME: return "PLAY_TIME";
    case Condition::OneTimeConditions::AFTER_DAYS: return "AFTER_DAYS";
  }
  return std::to_string(static_cast<int>(condition));
}

std::string toLogText(Condition::FrequencyConditions condition) {
  switch (condition) {
    case Condition::FrequencyConditions::NONE: return "NONE";
    case Condition::FrequencyConditions::LEVEL_BASED: return "LEVEL_BASED";
    case Condition::FrequencyConditions::PLAY_TIME: return "PLAY_TIME";
    case Condition::FrequencyConditions::AFTER_DAYS: return "AFTER_DAYS";
  }
  return std::to_string(static_cast<int>(condition));
}

}  // namespace Orvel
