#pragma once
// Runs authored one-off and recurring jobs when the application announces a job scene
// ("ON_JOB_SCENE_CHANGE", payload JobScene, broadcast): the jobs of that scene whose conditions
// hold are queued and run one after another, each started when the previous one calls its
// continuation. Completion is kept in the preferences store under "TimeBasedAction_<key>...", so
// one-time jobs stay done across launches and level-based jobs run at most once per level.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "framework/scenes/Job.h"
#include "framework/scenes/JobScene.h"
#include "framework/scenes/TimebasedData.h"
#include "platform/scene/Component.h"

namespace Orvel {

class TimeBasedActionManager : public platform::Component {
 public:
  static constexpr const char* TAG = "TimeBasedAction_";

  TimebasedData dataSo;
  std::vector<Job> jobs;

  /// Queues the due jobs of `scene` and runs the queue.
  void checkJobs(JobScene scene);
  /// The preferences key of `job`: TAG, the job key and the names of its condition.
  static std::string GetKey(const Job& job);

  /// Jobs due and not yet run, as positions in `jobs`, first to run first.
  const std::deque<std::size_t>& pendingJobs() const { return _pendingJobs; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void onJobSceneChange(platform::Object* sender, Event<JobScene>& event);
  void CheckPendingJobs();
  void enqueue(std::size_t job);
  bool passesConnectionTest(const Job& job) const;
  bool passesIntervalTest(const Job& job) const;
  /// Stores what marks the job as run.
  void record(const Job& job);

  std::deque<std::size_t> _pendingJobs;
  /// Each continuation handed out carries its number; only the latest one runs the queue.
  std::size_t _runningTicket = 0;
};

}  // namespace Orvel
