/*
 * Checks a stack of states by the order of the enter, exit and update calls the states receive.
 * Three numbered states append to one journal owned by their machine, so calls on different states
 * can be compared as a single sequence. A machine starts up in the first step() after it is added,
 * so anything the start-up reads has to be set before that step. Most tests take a machine that
 * has already started and whose journal was cleared, leaving only the calls they cause themselves.
 * Refused requests show up in the captured log.
 */
#include "framework/core/FSM.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/core/State.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace {

using Orvel::AI::FSM;
using Orvel::AI::State;

/// Writes "enter 1", "exit 1", "update 1" to a shared journal.
class JournalState : public State {
 public:
  JournalState(std::int32_t id, Orvel::AI::IFSM& owner, std::vector<std::string>& journal)
      : State(id, owner), journal_(journal) {}
  void onEnter() override { journal_.push_back("enter " + std::to_string(_stateId)); }
  void onExit() override { journal_.push_back("exit " + std::to_string(_stateId)); }
  void onUpdate() override { journal_.push_back("update " + std::to_string(_stateId)); }

 private:
  // Held by reference, so the states of one machine write into the same vector in call order.
  std::vector<std::string>& journal_;
};

class ThreeStateMachine : public FSM {
 public:
  std::vector<std::string> journal;
  // A negative value means none is chosen: onInitialize then leaves the choice to the FSM, which
  // takes state 0 and logs a warning.
  int initialState = -1;

 protected:
  // The states go in first because setInitialState checks its argument against the number of
  // states added.
  void onInitialize() override {
    for (int id = 0; id < 3; ++id) addState(std::make_shared<JournalState>(id, *this, journal));
    if (initialState >= 0) setInitialState(initialState);
  }
};

// Leaves onInitialize as FSM has it, which makes the first step throw.
class BareMachine : public FSM {};

class FSMTest : public EngineFixture {
 protected:
  /// A started machine with states 0, 1, 2 and an empty journal.
  ThreeStateMachine& startedMachine() {
    auto& machine = platform::SceneObject::create("Machine").addComponent<ThreeStateMachine>();
    step();
    // The start-up step has journaled "enter 0" and "update 0"; without the clear, every expected
    // sequence would begin with them.
    machine.journal.clear();
    return machine;
  }

  platform::LogCapture log;
};

TEST_F(FSMTest, StartsInTheFirstStateWithAWarningWhenNoneIsChosen) {
  auto& machine = platform::SceneObject::create("Machine").addComponent<ThreeStateMachine>();
  bool initialized = false;
  machine.onInitilized = [&] { initialized = true; };
  step();
  EXPECT_TRUE(log.contains("[FSM::runFSM] Initial state is not assigned."));
  EXPECT_TRUE(initialized);
  EXPECT_TRUE(machine.isInitialized());
  ASSERT_NE(machine.activeState(), nullptr);
  EXPECT_EQ(machine.activeState()->stateID(), 0);
  // One step both enters the state and updates it.
  EXPECT_EQ(machine.journal, (std::vector<std::string>{"enter 0", "update 0"}));
}

TEST_F(FSMTest, StartsInTheChosenInitialStateWithoutWarning) {
  auto& machine = platform::SceneObject::create("Machine").addComponent<ThreeStateMachine>();
  machine.initialState = 2;
  step();
  EXPECT_FALSE(log.contains("Initial state is not assigned"));
  EXPECT_EQ(machine.activeState()->stateID(), 2);
  EXPECT_EQ(machine.journal.front(), "enter 2");
}

TEST_F(FSMTest, PushSuspendsAndPopResumes) {
  auto& machine = startedMachine();
  machine.push(1);
  EXPECT_EQ(machine.stackDepth(), 2);
  machine.pop();
  machine.pop();  // one state left: nothing happens
  // Covering a state calls its onExit and uncovering it calls onEnter again, so a state cannot
  // tell a pause from a real end. The second pop adds no entry.
  EXPECT_EQ(machine.journal, (std::vector<std::string>{"exit 0", "enter 1", "exit 1", "enter 0"}));
  EXPECT_EQ(machine.activeState()->stateID(), 0);
  EXPECT_EQ(machine.stackDepth(), 1);
}

TEST_F(FSMTest, SwitchReplacesTheTopAndIgnoresTheCurrentId) {
  auto& machine = startedMachine();
  machine.switchState(0);
  EXPECT_TRUE(machine.journal.empty());
  machine.switchState(2);
  EXPECT_EQ(machine.journal, (std::vector<std::string>{"exit 0", "enter 2"}));
  EXPECT_EQ(machine.stackDepth(), 1);
}

TEST_F(FSMTest, UnknownStateIdIsLoggedAndChangesNothing) {
  auto& machine = startedMachine();
  machine.push(7);
  machine.switchState(9);
  EXPECT_TRUE(machine.journal.empty());
  EXPECT_EQ(machine.activeState()->stateID(), 0);
  EXPECT_EQ(machine.stackDepth(), 1);
  EXPECT_TRUE(log.contains("[FSM::push] No state with id 7"));
  EXPECT_TRUE(log.contains("[FSM::switchState] No state with id 9"));
}

TEST_F(FSMTest, InactiveMachineOnlyLogs) {
  auto& machine = startedMachine();
  // Disabling adds no "exit 0", and the later step() adds no "update 0".
  machine.setEnabled(false);
  machine.push(1);
  machine.pop();
  machine.switchState(2);
  step();
  EXPECT_TRUE(machine.journal.empty());
  EXPECT_EQ(log.countOf("FSM::push SM is not active yet!"), 1u);
  EXPECT_EQ(log.countOf("FSM::pop SM is not active yet!"), 1u);
  EXPECT_EQ(log.countOf("FSM::switchState SM is not active yet!"), 1u);
}

TEST_F(FSMTest, ReEnablingPushesTheCurrentStateOnceMore) {
  auto& machine = startedMachine();
  machine.push(1);
  machine.journal.clear();
  machine.setEnabled(false);
  EXPECT_TRUE(machine.journal.empty());
  machine.setEnabled(true);
  EXPECT_EQ(machine.journal, (std::vector<std::string>{"exit 1", "enter 1"}));
  // The stack was 0, 1 and enabling pushed 1 again, giving 0, 1, 1. Two pops are therefore needed
  // to get back to 0.
  EXPECT_EQ(machine.stackDepth(), 3);
  // The second entry of state 1 is popped like any other.
  machine.pop();
  EXPECT_EQ(machine.activeState()->stateID(), 1);
  machine.pop();
  EXPECT_EQ(machine.activeState()->stateID(), 0);
  EXPECT_EQ(machine.stackDepth(), 1);
}

TEST_F(FSMTest, RestartEntersTheInitialStateAndKeepsTheStack) {
  auto& machine = startedMachine();
  machine.push(2);
  machine.journal.clear();
  machine.restart();
  EXPECT_EQ(machine.journal, (std::vector<std::string>{"exit 2", "enter 0"}));
  EXPECT_EQ(machine.activeState()->stateID(), 0);
  // The stack was 0, 2. The initial state takes over the top, but the depth is not reset to 1.
  EXPECT_EQ(machine.stackDepth(), 2);
}

TEST_F(FSMTest, InitialStateOutOfRangeIsAConfigurationError) {
  auto& machine = startedMachine();
  try {
    // Three states allow 0 to 2, so 3 is the first value past the end.
    machine.setInitialState(3);
    FAIL() << "no error";
  } catch (const Orvel::ConfigurationError& error) {
    EXPECT_STREQ(error.what(), "[FSM:setInitialState] Out of index array! List count: 3 Current Index: 3");
  }
  EXPECT_THROW(machine.setInitialState(-1), Orvel::ConfigurationError);
}

TEST_F(FSMTest, RemovedStatesAreNoLongerFound) {
  auto& machine = startedMachine();
  machine.removeStates(1, 5);
  // State 1 existed at start-up, yet push now treats it like an id that was never added.
  machine.push(1);
  EXPECT_TRUE(machine.journal.empty());
  EXPECT_TRUE(log.contains("No state with id 1"));
}

TEST_F(FSMTest, MachineWithoutInitializeIsAConfigurationError) {
  platform::SceneObject::create("Machine").addComponent<BareMachine>();
  // Adding the component does not throw; the error comes out of the step that starts it.
  EXPECT_THROW(step(), Orvel::ConfigurationError);
}

}  // namespace
