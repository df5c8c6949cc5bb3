/*
 * Checks that an event calls its listeners in subscription order and copes with changes made
 * during a delivery. Listeners append to one list of strings, so a single comparison shows who
 * heard what and in which order. A subscription ends through its token or, if bound to an owner,
 * with the owner's destruction.
 */
#include "platform/scenes/SceneEvent.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace scenes_test {
namespace {

using platform::ListenerToken;
using platform::Object;
using platform::SceneObject;

using Heard = std::vector<std::string>;
using NameEvent = platform::SceneEvent<const std::string&>;

NameEvent::Listener note(Heard& heard, std::string who) {
  return [&heard, who](const std::string& name) { heard.push_back(who + " " + name); };
}

TEST(SceneEventTest, DeliversInSubscriptionOrderUntilUnsubscribed) {
  NameEvent event;
  Heard heard;
  const ListenerToken first = event.subscribe(note(heard, "first"));
  const ListenerToken second = event.subscribe(note(heard, "second"));
  EXPECT_NE(first, second);
  // Token 0 means no subscription, which makes it a fitting initial value for a token variable.
  EXPECT_EQ(event.subscribe(NameEvent::Listener()), 0u) << "an empty listener is not kept";
  EXPECT_EQ(event.listenerCount(), 2);

  event.notify("Main");
  EXPECT_TRUE(event.unsubscribe(first));
  EXPECT_FALSE(event.unsubscribe(first)) << "a token unsubscribes once";
  event.notify("Level");
  EXPECT_EQ(heard, (Heard{"first Main", "second Main", "second Level"}));
}

TEST(SceneEventTest, ChangesDuringADeliveryApplyToWhatIsLeftOfIt) {
  NameEvent event;
  Heard heard;
  ListenerToken second = 0;
  bool subscribedLate = false;
  event.subscribe([&](const std::string& name) {
    heard.push_back("first " + name);
    event.unsubscribe(second);
    // This listener runs in both deliveries; without the flag it would subscribe another late
    // listener each time.
    if (!subscribedLate) {
      subscribedLate = true;
      event.subscribe(note(heard, "late"));
    }
  });
  second = event.subscribe(note(heard, "second"));
  // Declared before the subscription and captured by reference, because the token is known only
  // once subscribe has returned.
  ListenerToken self = 0;
  self = event.subscribe([&](const std::string& name) {
    heard.push_back("once " + name);
    event.unsubscribe(self);
  });

  event.notify("Main");
  event.notify("Level");
  EXPECT_EQ(heard, (Heard{"first Main", "once Main", "first Level", "late Level"}))
      << "an unsubscribed listener is skipped at once; a new one hears the next delivery";
}

TEST_F(EngineFixture, SceneEventListenerBoundToAnOwnerEndsWithIt) {
  NameEvent event;
  Heard heard;
  SceneObject& owner = SceneObject::create("Owner");
  event.subscribe(owner, note(heard, "owned"));
  event.subscribe(note(heard, "free"));
  event.notify("Main");
  Object::destroyImmediate(owner);
  // Counted before the next notify: the listener goes with its owner and does not wait for a
  // delivery to be dropped.
  EXPECT_EQ(event.listenerCount(), 1);
  event.notify("Level");
  EXPECT_EQ(heard, (Heard{"owned Main", "free Main", "free Level"}));
}

}  // namespace
}  // namespace scenes_test
