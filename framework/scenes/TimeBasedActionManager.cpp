/*
 * Picks the jobs that are due at a job scene and runs them one after another. A scene event
 * reaches checkJobs, which tests the authored jobs in order and queues the indices of those due;
 * CheckPendingJobs then takes them from the front, records each in the preferences and starts its
 * work. The work's continuation resumes the queue, guarded by _runningTicket. The recorded values
 * feed the next check, so GetKey must give a job the same key at both ends.
 */
#include "framework/scenes/TimeBasedActionManager.h"

#include <algorithm>

#include "framework/core/OrvelConstants.h"
#include "framework/core/OrvelExtensions.h"
#include "framework/core/Utils.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"

namespace Orvel {

namespace {

using Type = Condition::Type;
using OneTime = Condition::OneTimeConditions;
using Frequency = Condition::FrequencyConditions;

bool isLevelBased(const Job& job) {
  return job.condition.conditionType == Type::FREQUENCY && job.condition.frequencyCondition == Frequency::LEVEL_BASED;
}

bool isOneTime(const Job& job, OneTime condition) {
  return job.condition.conditionType == Type::ONE_TIME && job.condition.oneTimeCondition == condition;
}

}  // namespace

void TimeBasedActionManager::onEnable() {
  OrvelExtensions::addListener(*this, OrvelConstants::Events::ON_JOB_SCENE_CHANGE,
                               EventHandler<JobScene>::bind(this, &TimeBasedActionManager::onJobSceneChange));
}

void TimeBasedActionManager::onDisable() {
  OrvelExtensions::removeListener(*this, OrvelConstants::Events::ON_JOB_SCENE_CHANGE,
                                  EventHandler<JobScene>::bind(this, &TimeBasedActionManager::onJobSceneChange));
}

void TimeBasedActionManager::onJobSceneChange(platform::Object*, Event<JobScene>& event) { checkJobs(event.data); }

// The condition is part of the key, so a job "rate" at a minimum level ends in
// "rateONE_TIMEMIN_LEVEL", and changing its condition starts a fresh record.
std::string TimeBasedActionManager::GetKey(const Job& job) {
  std::string key = std::string(TAG) + job.jobKey + toLogText(job.condition.conditionType);
  if (job.condition.conditionType == Type::ONE_TIME) key += toLogText(job.condition.oneTimeCondition);
  if (job.condition.conditionType == Type::FREQUENCY) key += toLogText(job.condition.frequencyCondition);
  return key;
}

void TimeBasedActionManager::checkJobs(JobScene scene) {
  const platform::Preferences& preferences = platform::Preferences::current();
  for (std::size_t index = 0; index < jobs.size(); ++index) {
    const Job& job = jobs[index];
    if (job.jobScene != scene) continue;
    const int stored = preferences.getInt(GetKey(job));
    switch (job.condition.conditionType) {
      case Type::NONE:
        // Queued on every visit to its scene: level, interval, connection and record are not
        // consulted for this type.
        if (job.condition.frequencyCondition == Frequency::LEVEL_BASED) enqueue(index);
        break;
      case Type::ONE_TIME:
        if (job.condition.oneTimeCondition == OneTime::MIN_LEVEL) {
          // A stored 1 is what `record` writes for a one-time job, so the job is not queued again
          // after it has been started.
          if (stored != 1 && dataSo.level >= job.minLevel && passesConnectionTest(job)) enqueue(index);
        } else if (job.condition.oneTimeCondition == OneTime::PLAY_TIME) {
          // Total minutes played, hours included: a threshold of 60 or more must be reachable.
          const auto played = Utility::Utils::getTotalMinutesFrom(dataSo.initialPlayTime);
          if (stored != 1 && static_cast<double>(job.minPlayTime) <= static_cast<double>(played) &&
              passesConnectionTest(job)) {
            enqueue(index);
          }
        }
        break;
      case Type::FREQUENCY:
        if (isLevelBased(job) && passesIntervalTest(job) && passesConnectionTest(job)) enqueue(index);
        break;
    }
  }
  CheckPendingJobs();
}

void TimeBasedActionManager::enqueue(std::size_t job) {
  // A job already waiting keeps its place, so repeated scene events do not queue it twice.
  if (std::find(_pendingJobs.begin(), _pendingJobs.end(), job) == _pendingJobs.end()) _pendingJobs.push_back(job);
}

bool TimeBasedActionManager::passesConnectionTest(const Job& job) const {
  return !job.connectionNeeds ||
         platform::Device::current().info().reachability != platform::NetworkReachability::NotReachable;
}

bool TimeBasedActionManager::passesIntervalTest(const Job& job) const {
  const int level = dataSo.level;
  // Levels before the first one of the interval are never due, whatever their distance.
  if (level < job.minLevel) return false;
  const int distance = level - job.minLevel;
  // With minLevel 5 and interval 3 the job is due at 5, 8, 11 and so on: level 11 gives 6 % 3 = 0.
  // Interval 0 would divide by zero; the distance itself is used instead, which makes the job due
  // at minLevel only.
  const int remainder = job.levelInterval != 0 ? distance % job.levelInterval : distance;
  if (remainder != 0) return false;
  // The record holds the level of the last start, so returning to the scene at the same level does
  // not start the job again.
  if (platform::Preferences::current().getInt(GetKey(job)) == level) return false;
  if (job.maxLevel != 0 && level >= job.maxLevel) return false;
  if (job.groupId != 0) {
    // Only waiting jobs count, and jobs are tested in list order, so of several due level-based
    // jobs in one group the first listed is queued.
    for (std::size_t queued : _pendingJobs) {
      if (queued < jobs.size() && jobs[queued].groupId == job.groupId) return false;
    }
  }
  return true;
}

void TimeBasedActionManager::record(const Job& job) {
  platform::Preferences& preferences = platform::Preferences::current();
  if (isLevelBased(job)) {
    preferences.setInt(GetKey(job), dataSo.level);
  } else if (isOneTime(job, OneTime::MIN_LEVEL) || isOneTime(job, OneTime::PLAY_TIME)) {
    preferences.setInt(GetKey(job), 1);
  }
}

void TimeBasedActionManager::CheckPendingJobs() {
  while (!_pendingJobs.empty()) {
    const std::size_t index = _pendingJobs.front();
    _pendingJobs.pop_front();
    // The queue holds indices, and `jobs` may have shrunk since they were queued.
    if (index >= jobs.size()) continue;
    const Job& job = jobs[index];
    // Recorded before the work starts, so a job whose work never calls its continuation still
    // counts as run.
    record(job);
    // A job without work is done at once: it must not hold up the jobs behind it.
    if (!job.onJobComplete) continue;
    // Every start takes a new number, which makes the continuations of earlier jobs stale.
    const std::size_t ticket = ++_runningTicket;
    platform::Ref<TimeBasedActionManager> self(this);
    // Copied: the work may change `jobs` while it runs.
    const Job::OnJobCompletedEvent work = job.onJobComplete;
    work([self, ticket] {
      // A continuation runs the queue once; a late or repeated call would start a job twice.
      if (!self || self->_runningTicket != ticket) return;
      // Raised before the queue resumes, so this continuation is spent: with ticket 4 the counter
      // becomes 5, the next job gets 6, and a second call with 4 returns at the check.
      ++self->_runningTicket;
      self->CheckPendingJobs();
    });
    // The rest of the queue waits for the continuation. If the work called it at once, the nested
    // call has already carried on with the queue, and looping here would start another job too
    // early.
    return;
  }
}

}  // namespace Orvel
