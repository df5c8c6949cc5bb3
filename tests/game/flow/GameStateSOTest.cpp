/*
 * Checks that GameStateSO records a phase and then announces it through the dispatcher, on a bare
 * engine without the game scene. A call to setGamePhase travels over the bus to the listener,
 * which notes what it heard. The tests look at those notes straight after the call, without
 * running a frame, so delivery has to be immediate. The bus is created before the listener,
 * because the listener registers when it is enabled.
 */
#include "game/flow/GameStateSO.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/Dispatcher.h"
#include "framework/core/OrvelExtensions.h"
#include "game/flow/Events.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace {

/// Records every "GAME_STATE_CHANGED" it hears: sender, payload and the phase the payload held.
class PhaseListener : public platform::Component {
 public:
  struct Heard {
    platform::Object* sender;
    GameStateSO* state;
    GamePhase phase;
  };
  std::vector<Heard> heard;

  void onGameStateChanged(platform::Object* sender, Orvel::Event<Events::Payload::GAME_STATE_CHANGED>& e) {
    // The phase is copied at this moment. The state is kept by pointer and would show only its
    // latest phase, which could not prove that it was recorded before the broadcast.
    heard.push_back({sender, e.data, e.data->gamePhase});
  }

 protected:
  void onEnable() override { Orvel::OrvelExtensions::addListener(*this, Events::GAME_STATE_CHANGED, handler()); }
  void onDisable() override { Orvel::OrvelExtensions::removeListener(*this, Events::GAME_STATE_CHANGED, handler()); }

 private:
  Orvel::EventHandler<Events::Payload::GAME_STATE_CHANGED> handler() {
    return Orvel::EventHandler<Events::Payload::GAME_STATE_CHANGED>::bind(this, &PhaseListener::onGameStateChanged);
  }
};

class GameStateSOTest : public EngineFixture {
 protected:
  platform::SceneObject& busObject = platform::SceneObject::create("Dispatcher");
  Orvel::Dispatcher& bus = busObject.addComponent<Orvel::Dispatcher>();
  PhaseListener& listener = platform::SceneObject::create("Screen").addComponent<PhaseListener>();
  GameStateSO state;
};

TEST_F(GameStateSOTest, SetGamePhaseRecordsThePhaseThenBroadcastsTheStateFromTheBus) {
  state.setGamePhase(GamePhase::PuzzlePhase);
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0].state, &state);
  EXPECT_EQ(listener.heard[0].phase, GamePhase::PuzzlePhase);
  // The sender is the scene object that carries the bus, not the dispatcher component or the
  // state.
  EXPECT_EQ(listener.heard[0].sender, &busObject);
  EXPECT_EQ(state.gamePhase, GamePhase::PuzzlePhase);
}

TEST_F(GameStateSOTest, TheSamePhaseTwiceIsAnnouncedTwice) {
  state.setGamePhase(GamePhase::RacePhase);
  state.setGamePhase(GamePhase::RacePhase);
  ASSERT_EQ(listener.heard.size(), 2u);
  EXPECT_EQ(listener.heard[1].phase, GamePhase::RacePhase);
}

TEST_F(GameStateSOTest, ResetReturnsToTheInitialPhaseSilently) {
  state.setGamePhase(GamePhase::EndPhase);
  state.reset();
  EXPECT_EQ(state.gamePhase, GamePhase::InitialPhase);
  // The one entry comes from setGamePhase, so reset added none.
  EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(GameStateSOTest, WithoutABusThePhaseIsStillRecorded) {
  // Only the bus goes. The listener lives on, so its empty list means that nothing was delivered.
  platform::Object::destroyImmediate(busObject);
  state.setGamePhase(GamePhase::PuzzlePhase);
  EXPECT_EQ(state.gamePhase, GamePhase::PuzzlePhase);
  EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
