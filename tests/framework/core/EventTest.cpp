/*
 * Checks event records and the handlers that deliver them to receivers. The first tests build
 * records directly; the handler tests bind methods of scene components, then compare the handlers
 * or call them. A component made through the fixture's helper writes its object name and the
 * called method to one shared list, from which a test reads order, removal and skipping.
 */
#include "framework/core/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/EventHandler.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace event_test {

using Orvel::Event;
using Orvel::EventHandler;
using platform::Object;
using platform::SceneObject;

// The qualified name is event_test::JobScene, so the expected text JobScene shows that the
// qualifier is dropped for an enum too.
enum class JobScene { Menu, Game };

// Second base of Receiver. A pointer to this part usually holds another address than the Receiver
// itself, so handlers bound through it cannot rely on the first base's address.
class IValueSink {
 public:
  virtual ~IValueSink() = default;
  virtual void onSink(Object*, Event<float>&) = 0;
};

class Receiver : public platform::Component, public IValueSink {
 public:
  void onSink(Object*, Event<float>&) override { calls->push_back(name() + ".onSink"); }
  // Not owned. It stays null for a receiver added without the fixture's helper, and calling a
  // handler bound to such a receiver would dereference null.
  std::vector<std::string>* calls = nullptr;
  void onValue(Object*, Event<float>&) { calls->push_back(name() + ".onValue"); }
  void onOther(Object*, Event<float>&) { calls->push_back(name() + ".onOther"); }
};

class DerivedReceiver : public Receiver {};

/// Not an engine object: compared by address only.
struct PlainReceiver {
  void onValue(Object*, Event<float>&) {}
};

TEST(EventTest, TextFormNamesThePayloadTypeWithoutNamespace) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Pointer payloads are named after the type they point to: const and the star disappear, so
  // const platform::Transform* gives Transform.
  const Case cases[] = {
      {Event<float>("X", 1.0f).toString(), "Event with type of data float"},
      {Event<bool>("X", true).toString(), "Event with type of data bool"},
      {Event<JobScene>("X", JobScene::Game).toString(), "Event with type of data JobScene"},
      {Event<Object*>("X", nullptr).toString(), "Event with type of data Object"},
      {Event<const platform::Transform*>("X", nullptr).toString(), "Event with type of data Transform"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(EventTest, NewRecordCarriesNameAndPayloadAndDoesNotStopPropagation) {
  Event<float> e("MONEY_CHANGED", 2.5f);
  // The name has to be readable without knowing the payload type; the payload itself needs the
  // typed record.
  const Orvel::IEvent& untyped = e;
  EXPECT_EQ(untyped.eventName, "MONEY_CHANGED");
  EXPECT_EQ(e.data, 2.5f);
  EXPECT_FALSE(e.stopPropagate);
}

class EventHandlerTest : public EngineFixture {
 protected:
  // Object names end up in the recorded entries, so two receivers in one test need different names
  // to be told apart.
  Receiver& receiver(const char* objectName) {
    Receiver& added = SceneObject::create(objectName).addComponent<Receiver>();
    added.calls = &calls;
    return added;
  }

  std::vector<std::string> calls;
};

TEST_F(EventHandlerTest, HandlersAreEqualWhenTheyCallTheSameMethodOnTheSameReceiver) {
  Receiver& a = receiver("A");
  Receiver& b = receiver("B");
  // Gets no call list, which is fine only because its handlers are compared and not called.
  DerivedReceiver& derived = SceneObject::create("D").addComponent<DerivedReceiver>();
  PlainReceiver plain;
  // Identity comes from constructing the handler, not from the lambda's body. Copies of this one
  // handler are equal, while two handlers built separately from sameLambdaBody are not.
  const EventHandler<float> lambda([](Object*, Event<float>&) {});
  const auto sameLambdaBody = [](Object*, Event<float>&) {};

  struct Case {
    const char* name;
    EventHandler<float> left;
    EventHandler<float> right;
    bool equal;
  };
  // The two cast rows name one receiver through different static types; equality must hold
  // although the pointers passed in differ in type and possibly in address.
  const Case cases[] = {
      {"fresh binds of one method", EventHandler<float>::bind(&a, &Receiver::onValue),
       EventHandler<float>::bind(&a, &Receiver::onValue), true},
      {"another method", EventHandler<float>::bind(&a, &Receiver::onValue),
       EventHandler<float>::bind(&a, &Receiver::onOther), false},
      {"another receiver", EventHandler<float>::bind(&a, &Receiver::onValue),
       EventHandler<float>::bind(&b, &Receiver::onValue), false},
      {"through a base pointer", EventHandler<float>::bind(&derived, &Receiver::onValue),
       EventHandler<float>::bind(static_cast<Receiver*>(&derived), &Receiver::onValue), true},
      {"through an interface the receiver implements", EventHandler<float>::bind(&a, &IValueSink::onSink),
       EventHandler<float>::bind(static_cast<IValueSink*>(&a), &IValueSink::onSink), true},
      {"plain receiver", EventHandler<float>::bind(&plain, &PlainReceiver::onValue),
       EventHandler<float>::bind(&plain, &PlainReceiver::onValue), true},
      {"a lambda and its copy", lambda, lambda, true},
      {"two handlers of one lambda", EventHandler<float>(sameLambdaBody), EventHandler<float>(sameLambdaBody), false},
      {"empty handlers", EventHandler<float>(), EventHandler<float>(), true},
      {"empty and bound", EventHandler<float>(), EventHandler<float>::bind(&a, &Receiver::onValue), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.name;
}

TEST_F(EventHandlerTest, MulticastCallsInOrderAndRemovesTheLastOccurrence) {
  Receiver& a = receiver("A");
  Receiver& b = receiver("B");
  // After the three appends the list is A.onValue, B.onValue, A.onValue, A.onOther.
  EventHandler<float> handler = EventHandler<float>::bind(&a, &Receiver::onValue);
  handler.append(EventHandler<float>::bind(&b, &Receiver::onValue));
  handler.append(EventHandler<float>::bind(&a, &Receiver::onValue));
  handler.append(EventHandler<float>::bind(&a, &Receiver::onOther));

  // Takes out the third entry, not the first. Removing the first would leave B.onValue, A.onValue,
  // A.onOther, so the order checked at the end tells the two apart.
  EXPECT_TRUE(handler.removeLast(EventHandler<float>::bind(&a, &Receiver::onValue)));
  // Receiver b and method onOther both occur in the list, but not in one entry. A match needs
  // both, so nothing is removed.
  EXPECT_FALSE(handler.removeLast(EventHandler<float>::bind(&b, &Receiver::onOther)));
  Event<float> e("X", 0.0f);
  handler(nullptr, e);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.onValue", "B.onValue", "A.onOther"}));
}

TEST_F(EventHandlerTest, DestroyedReceiverIsSkipped) {
  Receiver& a = receiver("A");
  Receiver& b = receiver("B");
  EventHandler<float> handler = EventHandler<float>::bind(&a, &Receiver::onValue);
  // Bound through the interface, so the destruction must also be noticed when the handler was
  // given a pointer to the second base.
  handler.append(EventHandler<float>::bind(static_cast<IValueSink*>(&a), &IValueSink::onSink));
  handler.append(EventHandler<float>::bind(&b, &Receiver::onValue));
  // Takes effect without a frame step. The test does not remove A's entries from the handler; the
  // call itself must pass over both and still reach B.
  Object::destroyImmediate(a.sceneObject());

  Event<float> e("X", 0.0f);
  handler(nullptr, e);
  EXPECT_EQ(calls, (std::vector<std::string>{"B.onValue"}));
}

TEST(EventHandlerBindTest, NullReceiverIsAProgrammingError) {
  // The cast gives bind a receiver type to deduce, which a bare nullptr lacks. The error comes at
  // binding time, before any event is sent.
  EXPECT_THROW(EventHandler<float>::bind(static_cast<Receiver*>(nullptr), &Receiver::onValue),
               Orvel::ConfigurationError);
}

}  // namespace event_test
