/*
 * Announces scene changes on the event bus and checks which jobs the time-based action manager
 * runs, and in what order. Each job notes its key in a list and then either calls its continuation
 * at once or leaves it in `held` for the test to call. The manager handles an announcement within
 * the dispatch, so results are checked without running a frame. What has been run is remembered in
 * preferences, which live in a temporary directory of the fixture.
 */
#include "framework/scenes/TimeBasedActionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Dispatcher.h"
#include "framework/core/OrvelConstants.h"
#include "platform/device/Device.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/time/Clock.h"
#include "support/EngineFixture.h"

namespace {

using Orvel::Condition;
using Orvel::Job;
using Orvel::JobScene;
using Orvel::TimeBasedActionManager;

class TimeBasedActionManagerTest : public EngineFixture {
 protected:
  // The preferences and the bus are set up before the manager, which depends on both. The
  // temporary directory gives each test an empty store, so no job counts as done from an earlier
  // test.
  TimeBasedActionManagerTest() {
    engine.addModule(std::make_unique<platform::Preferences>(platform::DataDirectory(directory.path())));
    platform::SceneObject::create("Bus").addComponent<Orvel::Dispatcher>();
    manager = &platform::SceneObject::create("Jobs").addComponent<TimeBasedActionManager>();
    manager->dataSo.level = 1;  // level 0 is what an unset preference reads as: never "another level"
  }

  /// A job that notes its key each time it runs and finishes at once when `finishes`.
  Job job(std::string key, Condition::Type type, bool finishes = true) {
    // The key is captured by value because the job is copied into the manager's list and outlives
    // this call. There is one `held` for all jobs, so a second unfinished job would overwrite the
    // continuation of the first.
    Job result;
    result.jobKey = key;
    result.condition.conditionType = type;
    result.onJobComplete = [this, key, finishes](const std::function<void()>& done) {
      ran.push_back(key);
      if (finishes) done();
      else held = done;
    };
    return result;
  }
  // With the defaults, `maxLevel` 0 sets no upper end, and jobs that share group 0 do not exclude
  // each other.
  Job levelJob(std::string key, int minLevel, int interval, int maxLevel = 0, int group = 0) {
    Job result = job(std::move(key), Condition::Type::FREQUENCY);
    result.condition.frequencyCondition = Condition::FrequencyConditions::LEVEL_BASED;
    result.minLevel = minLevel;
    result.levelInterval = interval;
    result.maxLevel = maxLevel;
    result.groupId = group;
    return result;
  }

  // Runs the due jobs before it returns, up to the first that does not call its continuation.
  void announce(JobScene scene) {
    Orvel::Dispatcher::instance()->dispatch(nullptr, Orvel::Event<JobScene>(Orvel::OrvelConstants::Events::ON_JOB_SCENE_CHANGE, scene),
                                            false);
  }

  /// The levels, from 0 to `last`, at which the jobs ran.
  std::vector<int> levelsRun(int last) {
    // Goes up from level 0 by writing the manager's level directly. The list of runs is not
    // cleared, so each level compares its size before and after.
    std::vector<int> levels;
    for (int level = 0; level <= last; ++level) {
      manager->dataSo.level = level;
      const auto before = ran.size();
      announce(JobScene::MENU);
      announce(JobScene::MENU);  // twice: once per level
      if (ran.size() > before) levels.push_back(level);
    }
    return levels;
  }

  TemporaryDirectory directory;
  TimeBasedActionManager* manager = nullptr;
  std::vector<std::string> ran;
  std::function<void()> held;
};

// The key is a fixed prefix, the job's own key, the condition's type and the chosen condition
// within that type; NONE has no such second part. The same text names the stored preference, so a
// change to its form would make jobs already done look new.
TEST_F(TimeBasedActionManagerTest, KeysNameTheCondition) {
  Job rate = job("rate", Condition::Type::ONE_TIME);
  rate.condition.oneTimeCondition = Condition::OneTimeConditions::MIN_LEVEL;
  EXPECT_EQ(TimeBasedActionManager::GetKey(rate), "TimeBasedAction_rateONE_TIMEMIN_LEVEL");
  EXPECT_EQ(TimeBasedActionManager::GetKey(levelJob("offer", 0, 1)), "TimeBasedAction_offerFREQUENCYLEVEL_BASED");
  EXPECT_EQ(TimeBasedActionManager::GetKey(job("x", Condition::Type::NONE)), "TimeBasedAction_xNONE");
}

TEST_F(TimeBasedActionManagerTest, OneTimeLevelJobRunsOnceAcrossLaunches) {
  Job rate = job("rate", Condition::Type::ONE_TIME);
  rate.condition.oneTimeCondition = Condition::OneTimeConditions::MIN_LEVEL;
  rate.minLevel = 3;
  manager->jobs = {rate};
  manager->dataSo.level = 2;
  announce(JobScene::MENU);
  EXPECT_TRUE(ran.empty());
  // Jumps from 2 to 5, past the minimum of 3: the job asks for at least that level, not for
  // exactly that one.
  manager->dataSo.level = 5;
  announce(JobScene::INGAME);  // another scene: not considered
  announce(JobScene::MENU);
  announce(JobScene::MENU);
  EXPECT_EQ(ran, (std::vector<std::string>{"rate"}));

  // A new launch reads the same preferences file.
  platform::Preferences again{platform::DataDirectory(directory.path())};
  // Read through a second preferences object while the engine is still running, so the mark must
  // have been written to disk when the job ran, not on quitting.
  EXPECT_EQ(again.getInt("TimeBasedAction_rateONE_TIMEMIN_LEVEL"), 1);
}

TEST_F(TimeBasedActionManagerTest, PlayTimeCountsWholeHours) {
  // An unchecked cast: it is valid only as long as the shared fixture builds its engine on a
  // manual clock.
  auto& clock = static_cast<platform::ManualClock&>(engine.clock());
  Job prompt = job("prompt", Condition::Type::ONE_TIME);
  prompt.condition.oneTimeCondition = Condition::OneTimeConditions::PLAY_TIME;
  prompt.minPlayTime = 90.0f;
  manager->jobs = {prompt};
  // The start is in seconds and the job's minimum in minutes. At 89 minutes 5340 s have passed and
  // the job waits; at 90 minutes 5400 s have passed and it runs.
  manager->dataSo.initialPlayTime = 1700000000;

  clock.setWallClock(1700000000.0 + 60.0 * 89);
  announce(JobScene::MENU);
  EXPECT_TRUE(ran.empty());
  clock.setWallClock(1700000000.0 + 60.0 * 90);  // 1 h 30 min: the minutes part alone reads 30
  announce(JobScene::MENU);
  EXPECT_EQ(ran, (std::vector<std::string>{"prompt"}));
}

TEST_F(TimeBasedActionManagerTest, LevelBasedJobIsDueEveryIntervalFromItsFirstLevel) {
  // Due when the distance from level 2 is a multiple of 3: 5 - 2 = 3, 8 - 2 = 6 and 11 - 2 = 9.
  // Levels 0 and 1 lie before the start.
  manager->jobs = {levelJob("offer", 2, 3)};
  // Level -1 is a multiple of 3 away from 2 as well; it is before the first level.
  manager->dataSo.level = -1;
  announce(JobScene::MENU);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(levelsRun(11), (std::vector<int>{2, 5, 8, 11}));
}

TEST_F(TimeBasedActionManagerTest, LevelBasedJobStopsBeforeMaxLevel) {
  // Level 8 fits the interval, since 8 - 2 = 6, but the upper end is exclusive, so the last run is
  // at 5.
  manager->jobs = {levelJob("offer", 2, 3, 8)};
  EXPECT_EQ(levelsRun(11), (std::vector<int>{2, 5}));
}

TEST_F(TimeBasedActionManagerTest, ZeroIntervalIsDueOnlyAtTheFirstLevel) {
  manager->jobs = {levelJob("once", 4, 0)};
  EXPECT_EQ(levelsRun(9), (std::vector<int>{4}));
}

TEST_F(TimeBasedActionManagerTest, OneJobOfAGroupIsQueued) {
  // All three are due at level 1, so only the group can keep one out. The first two share group 7
  // and the earlier in the list wins; the third is alone in group 8.
  Job first = levelJob("first", 1, 1, 0, 7);
  Job second = levelJob("second", 1, 1, 0, 7);
  Job other = levelJob("other", 1, 1, 0, 8);
  first.onJobComplete = [this](const std::function<void()>& done) {
    ran.push_back("first");
    held = done;  // still queued ahead of the others when they are checked
  };
  manager->jobs = {first, second, other};
  manager->dataSo.level = 1;
  announce(JobScene::MENU);
  // Releases the first job. Whatever was queued behind it runs inside this call, which is why the
  // result can be compared right after it.
  held();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "other"}));
}

TEST_F(TimeBasedActionManagerTest, JobsRunOneAfterAnother) {
  manager->jobs = {levelJob("a", 1, 1), job("b", Condition::Type::NONE, false), levelJob("c", 1, 1)};
  manager->jobs[1].condition.frequencyCondition = Condition::FrequencyConditions::LEVEL_BASED;
  manager->jobs[1].onJobComplete = [this](const std::function<void()>& done) {
    ran.push_back("b");
    held = done;
  };
  announce(JobScene::MENU);
  // The first job finishes at once, so the second starts within the same announcement and stops
  // the queue there.
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));  // c waits for b
  held();
  held();  // a second call of the same continuation starts nothing more
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TimeBasedActionManagerTest, BlockedQueueGoesOnAtTheNextScene) {
  manager->jobs = {job("stuck", Condition::Type::NONE, false), levelJob("after", 1, 1)};
  manager->jobs[0].condition.frequencyCondition = Condition::FrequencyConditions::LEVEL_BASED;
  announce(JobScene::MENU);
  EXPECT_EQ(ran, (std::vector<std::string>{"stuck"}));
  // The continuation of the first job is never called. A new announcement moves past it, so one
  // job that never reports back cannot block the rest for good.
  announce(JobScene::ENDGAME);
  EXPECT_EQ(ran, (std::vector<std::string>{"stuck", "after"}));
}

TEST_F(TimeBasedActionManagerTest, JobWithoutWorkDoesNotStallTheQueue) {
  manager->jobs = {levelJob("empty", 1, 1), levelJob("next", 1, 1)};
  // Calling an empty std::function throws, so the manager has to recognize this case and treat the
  // job as finished.
  manager->jobs[0].onJobComplete = nullptr;
  announce(JobScene::MENU);
  EXPECT_EQ(ran, (std::vector<std::string>{"next"}));
  // The run is recorded although there was no work to do.
  EXPECT_EQ(platform::Preferences::current().getInt("TimeBasedAction_emptyFREQUENCYLEVEL_BASED"), 1);
}

TEST_F(TimeBasedActionManagerTest, JobNeedingConnectionWaitsForOne) {
  Job online = levelJob("online", 1, 1);
  online.connectionNeeds = true;
  manager->jobs = {online};
  platform::DeviceInfo info = platform::Device::current().info();
  info.reachability = platform::NetworkReachability::NotReachable;
  platform::Device::current().setInfo(info);
  // Being offline must not mark the job as done for this level: the second announcement comes at
  // the same level 1 and still has to run it.
  announce(JobScene::MENU);
  EXPECT_TRUE(ran.empty());
  // The connection is looked up at each announcement, so the changed device information takes
  // effect without a new manager.
  info.reachability = platform::NetworkReachability::ViaLocalArea;
  platform::Device::current().setInfo(info);
  announce(JobScene::MENU);
  EXPECT_EQ(ran, (std::vector<std::string>{"online"}));
}

TEST_F(TimeBasedActionManagerTest, DisabledManagerDoesNotListen) {
  // Due at every level from 0, and the fixture sets level 1, so only the disabling can explain
  // that nothing runs.
  manager->jobs = {levelJob("offer", 0, 1)};
  manager->setEnabled(false);
  announce(JobScene::MENU);
  EXPECT_TRUE(ran.empty());
}

}  // namespace
