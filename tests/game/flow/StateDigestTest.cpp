// The state digest over a whole game, and what it is for: a game recorded through the engine's
// input layer and replayed in a fresh engine reaches the same digest at every frame, and a replay
// whose input was changed stops at the first frame whose state differs.

#include "game/flow/StateDigest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/content/MainScene.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/race/Rocket.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"
#include "platform/scenes/SceneCatalog.h"
#include "platform/scenes/SceneLoading.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TemporaryDirectory.h"
#include "platform/storage/TextAssets.h"

namespace state_digest_test {

using platform::InputPlayer;
using platform::InputRecorder;
using platform::InputRecording;

/// The game as the app builds it, in an engine of its own with a fresh save directory; the first
/// scene is loaded (its frames are still to come). One at a time: an engine is the running one.
struct GameRun {
  TemporaryDirectory directory;
  platform::Engine engine{platform::EngineOptions{}, std::make_unique<platform::ManualClock>()};

  /// `beforeScene` adds what must see the scene being built (a recorder, the starting screen).
  explicit GameRun(const std::function<void(platform::Engine&)>& beforeScene = {}) {
    auto& data = engine.addModule(std::make_unique<platform::DataDirectory>(directory.path()));
    engine.addModule(std::make_unique<platform::Preferences>(data));
    engine.addModule(std::make_unique<platform::PhysicsWorld>());
    engine.addModule(GameData::load(platform::TextAssets(PIPEROCKET_SOURCE_DIR "/assets")));
    platform::SceneCatalog catalog;
    registerMainScene(catalog);
    engine.addModule(std::make_unique<platform::SceneLoading>(std::move(catalog)));
    if (beforeScene) beforeScene(engine);
    platform::SceneLoading::current().loadScene(platform::SceneCatalog::kMainScene);
  }
};

/// The bot's first level (it builds the network, races and wins), recorded with a digest at the
/// end of every frame.
struct RecordedLevel {
  InputRecording recording;
  AutoPlayer::Result result;
};

RecordedLevel recordLevel() {
  std::string text;
  InputRecording::Header header;
  header.build = "test";
  header.digestEvery = 1;
  InputRecorder* recorder = nullptr;
  GameRun run([&](platform::Engine& engine) {
    recorder = &engine.addModule(std::make_unique<InputRecorder>([&text](const std::string& line) { text += line + "\n"; },
                                                                 header, &StateDigest::compute));
  });
  AutoPlayer bot(run.engine, PipeCatalog::load());
  const std::vector<AutoPlayer::Result> results = bot.play(1);
  recorder->finish();
  const platform::Result<InputRecording> read = InputRecording::parse(text);
  if (!read) throw std::runtime_error(read.error());
  return {*read, results.empty() ? AutoPlayer::Result{} : results.front()};
}

/// Every frame's digest in a fresh game fed `recording`, played to its end whatever it meets.
std::vector<std::uint64_t> replayDigests(const InputRecording& recording) {
  GameRun run([&recording](platform::Engine&) { InputPlayer(recording).applyStartingScreen(); });
  InputPlayer player(recording);
  std::vector<std::uint64_t> digests;
  while (player.playFrame(run.engine)) digests.push_back(StateDigest::compute());
  return digests;
}

TEST(StateDigestTest, AReplayedLevelHasTheRecordedDigestAtEveryFrame) {
  const RecordedLevel level = recordLevel();
  ASSERT_TRUE(level.result.won);
  ASSERT_GE(level.result.power, 2.0f) << "the bot built a network";
  ASSERT_TRUE(level.recording.end);
  ASSERT_GT(level.recording.end->frames, 600) << "a level of many frames, race included";

  const std::vector<std::uint64_t> digests = replayDigests(level.recording);
  ASSERT_EQ(static_cast<long long>(digests.size()), level.recording.end->frames);
  std::size_t distinct = 0;
  for (std::size_t i = 0; i < digests.size(); ++i) {
    const long long frame = static_cast<long long>(i) + 1;
    ASSERT_EQ(level.recording.storedDigest(frame), digests[i]) << "frame " << frame;
    if (i > 0 && digests[i] != digests[i - 1]) ++distinct;
  }
  EXPECT_GT(distinct, 100u) << "the digest follows the game as it moves";
  EXPECT_EQ(digests.back(), level.recording.end->digest);
}

TEST(StateDigestTest, AReplayWithOneChangedEventStopsAtTheFirstFrameThatDiffers) {
  RecordedLevel level = recordLevel();
  // The second press is the bot's finger on its first part: press on an empty corner instead.
  InputRecording::Frame* changed = nullptr;
  int presses = 0;
  for (InputRecording::Frame& frame : level.recording.frames) {
    for (platform::InputEvent& event : frame.events) {
      if (event.kind == platform::InputEvent::Kind::Touch && event.phase == platform::TouchPhase::Began && ++presses == 2) {
        event.position = platform::Vector2(5.0f, 5.0f);
        changed = &frame;
      }
    }
    if (changed) break;
  }
  ASSERT_NE(changed, nullptr);

  // Where the changed game first leaves the recorded one, found by playing it to its end.
  const std::vector<std::uint64_t> digests = replayDigests(level.recording);
  long long firstDifferent = 0;
  for (std::size_t i = 0; i < digests.size() && firstDifferent == 0; ++i) {
    if (level.recording.storedDigest(static_cast<long long>(i) + 1) != digests[i]) firstDifferent = static_cast<long long>(i) + 1;
  }
  ASSERT_GT(firstDifferent, 0) << "the part was never picked: the board ends up otherwise";
  EXPECT_GE(firstDifferent, changed->number);

  GameRun run([&level](platform::Engine&) { InputPlayer(level.recording).applyStartingScreen(); });
  InputPlayer player(level.recording);
  const InputPlayer::Outcome outcome = player.run(run.engine, &StateDigest::compute);
  ASSERT_TRUE(outcome.mismatch);
  EXPECT_EQ(outcome.mismatch->frame, firstDifferent);
  EXPECT_EQ(outcome.mismatch->lastAgreed, firstDifferent - 1);
  EXPECT_EQ(outcome.framesPlayed, firstDifferent);
}

TEST(StateDigestTest, FollowsMoneyRocketsAndPhaseAndAgreesForTwoFreshGames) {
  std::uint64_t fresh = 0;
  {
    GameRun run;
    run.engine.runFrames(10);
    fresh = StateDigest::compute();
  }
  GameRun run;
  run.engine.runFrames(10);
  ASSERT_EQ(StateDigest::compute(), fresh) << "the same game, the same digest";
  GameData& data = GameData::current();

  data.data().money += 1.0f;
  const std::uint64_t richer = StateDigest::compute();
  EXPECT_NE(richer, fresh);
  data.data().money -= 1.0f;
  EXPECT_EQ(StateDigest::compute(), fresh);

  Rocket* rocket = GameplayManager::instance()->rocket();
  ASSERT_NE(rocket, nullptr);
  const platform::Vector3 pad = rocket->transform().position();
  rocket->transform().setPosition(pad + platform::Vector3(0.0f, 0.001f, 0.0f));
  EXPECT_NE(StateDigest::compute(), fresh);
  rocket->transform().setPosition(pad);
  EXPECT_EQ(StateDigest::compute(), fresh);

  data.gameState().gamePhase = GamePhase::RacePhase;
  EXPECT_NE(StateDigest::compute(), fresh);
}

}  // namespace state_digest_test
