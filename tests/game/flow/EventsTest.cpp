/*
 * Checks the event names and the payload type tied to each, then sends one event over a real
 * dispatcher. A hand-written list is the reference: the first tests compare the name constants and
 * the table in `Events` with it, entry by entry. The bus test connects a small listening component
 * and confirms that name and payload type work together in a dispatch.
 */
#include "game/flow/Events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Dispatcher.h"
#include "framework/core/OrvelExtensions.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace events_test {

// `field` is a reference to the constant itself, not a copy, so that the table test can compare
// addresses.
struct Name {
  const std::string& field;
  const char* expected;
  Orvel::PayloadType payload;
};

// The fifteen names in declaration order, each with its payload type. This file sees the
// payload classes only declared, as Events.cpp does: the identities must still agree.
const std::vector<Name>& names() {
  static const std::vector<Name> all = {
      {Events::ON_COLLISION_ENTER, "ON_COLLISION_ENTER", Orvel::payloadType<platform::Collision*>()},
      {Events::ON_COLLISION_EXIT, "ON_COLLISION_EXIT", Orvel::payloadType<platform::Collision*>()},
      {Events::ON_TRIGGER_ENTER, "ON_TRIGGER_ENTER", Orvel::payloadType<platform::Collider*>()},
      {Events::ON_TRIGGER_EXIT, "ON_TRIGGER_EXIT", Orvel::payloadType<platform::Collider*>()},
      {Events::LEVEL_LOADED, "LEVEL_LOADED", Orvel::payloadType<platform::Object*>()},
      {Events::LEVEL_FAILED, "LEVEL_FAILED", Orvel::payloadType<platform::Object*>()},
      {Events::LEVEL_COMPLETED, "LEVEL_COMPLETED", Orvel::payloadType<platform::Object*>()},
      {Events::PLAYER_CREATED, "PLAYER_CREATED", Orvel::payloadType<platform::Transform*>()},
      {Events::GAME_STATE_CHANGED, "GAME_STATE_CHANGED", Orvel::payloadType<GameStateSO*>()},
      {Events::RACE_STARTED, "RACE_STARTED", Orvel::payloadType<platform::Object*>()},
      {Events::ROCKET_STACK_POWER_UPDATED, "ROCKET_STACK_POWER_UPDATED", Orvel::payloadType<float>()},
      {Events::HEAT_UPDATED, "HEAT_UPDATED", Orvel::payloadType<bool>()},
      {Events::HIDE_UPGRADE_PANEL, "HIDE_UPGRADE_PANEL", Orvel::payloadType<platform::Object*>()},
      {Events::HIDE_DATA_PANEL, "HIDE_DATA_PANEL", Orvel::payloadType<platform::Object*>()},
      {Events::MONEY_CHANGED, "MONEY_CHANGED", Orvel::payloadType<float>()},
  };
  return all;
}

TEST(EventsTest, EveryNameEqualsItsFieldName) {
  for (const Name& name : names()) EXPECT_EQ(name.field, name.expected);
}

TEST(EventsTest, TableListsEveryNameOnceWithItsPayloadType) {
  const std::vector<Events::Row>& table = Events::table();
  ASSERT_EQ(table.size(), names().size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Addresses are compared, so the table has to refer to the constants themselves; an equal
    // string stored elsewhere would not pass. Going by index also fixes the order.
    EXPECT_EQ(&table[i].name, &names()[i].field) << names()[i].expected;
    EXPECT_EQ(table[i].payload, names()[i].payload) << names()[i].expected;
  }
}

// A minimal listener that keeps the last amount it was sent. It starts at 0, so an event that
// never arrives is told apart from the 2000 sent below.
class Wallet : public platform::Component {
 public:
  float heard = 0.0f;
  void onMoneyChanged(platform::Object*, Orvel::Event<Events::Payload::MONEY_CHANGED>& e) { heard = e.data; }
};

using EventsBusTest = EngineFixture;

TEST_F(EventsBusTest, NamesAndPayloadTypesWorkOnTheBus) {
  // The dispatcher has to exist before the listener is added, as both calls below go through it.
  platform::SceneObject::create("Dispatcher").addComponent<Orvel::Dispatcher>();
  Wallet& wallet = platform::SceneObject::create("Money").addComponent<Wallet>();
  const auto handler = Orvel::EventHandler<Events::Payload::MONEY_CHANGED>::bind(&wallet, &Wallet::onMoneyChanged);
  Orvel::OrvelExtensions::addListener(wallet, Events::MONEY_CHANGED, handler);

  // The name is spelled out here while the listener used the constant, so the match must depend on
  // the text of the name.
  Orvel::OrvelExtensions::dispatchEvent(wallet, Orvel::Event<float>("MONEY_CHANGED", 2000.0f), false);
  EXPECT_EQ(wallet.heard, 2000.0f);
}

}  // namespace events_test
