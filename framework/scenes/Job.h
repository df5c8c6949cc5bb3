#pragma once
// An authored time-based job: when it is due (its condition and job scene), how it is remembered
// (its key), and its work, which calls the continuation it is given when it is done.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/scenes/JobScene.h"

namespace Orvel {

struct Condition {
  enum class Type { NONE, ONE_TIME, FREQUENCY };
  enum class OneTimeConditions { NONE, MIN_LEVEL, PLAY_TIME, AFTER_DAYS };
  enum class FrequencyConditions { NONE, LEVEL_BASED, PLAY_TIME, AFTER_DAYS };

  Type conditionType = Type::NONE;
  OneTimeConditions oneTimeCondition = OneTimeConditions::NONE;
  FrequencyConditions frequencyCondition = FrequencyConditions::NONE;
};

std::string toLogText(Condition::Type type);
std::string toLogText(Condition::OneTimeConditions condition);
std::string toLogText(Condition::FrequencyConditions condition);

struct Job {
  /// The job's work; it calls the continuation once it is done, and the next job starts then.
  using OnJobCompletedEvent = std::function<void(const std::function<void()>& continuation)>;

  Condition condition;
  JobScene jobScene = JobScene::MENU;
  std::string jobKey = "key_???";
  /// 0: no group; otherwise a level-based job is not queued while a queued job shares it.
  std::int32_t groupId = 0;
  /// Level threshold (one-time) or first level of the interval (level-based).
  std::int32_t minLevel = 0;
  /// Level-based jobs run only below it; 0 means no limit.
  std::int32_t maxLevel = 0;
  /// Minutes of play before a one-time play-time job is due.
  float minPlayTime = 0.0f;
  std::int32_t afterDays = 0;  // carried; no condition reads it yet
  /// Period in levels of a level-based job.
  std::int32_t levelInterval = 0;
  bool connectionNeeds = false;
  bool expend = false;  // carried; not evaluated
  OnJobCompletedEvent onJobComplete;
};

}  // namespace Orvel
