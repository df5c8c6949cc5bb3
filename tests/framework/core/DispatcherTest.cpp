/*
 * Pins down the order and reach of event delivery through the dispatcher and its helper functions.
 * Listener components write what they hear into a shared journal, and the tests compare it as a
 * whole, so order, repeats and omissions all count. Events go out as a broadcast to every key,
 * locally to the sender's key, or up the chain of parents. Further groups change registrations,
 * throw or destroy receivers in the middle of a delivery, and call the helpers with no bus
 * available. A log capture separates silent skips from reported payload mismatches.
 */
#include "framework/core/Dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/OrvelExtensions.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace dispatcher_test {

using Orvel::Dispatcher;
using Orvel::Event;
using Orvel::EventHandler;
using Orvel::OrvelExtensions;
using platform::LogCapture;
using platform::Object;
using platform::SceneObject;
using Journal = std::vector<std::string>;

const std::string kMoney = "MONEY_CHANGED";

/// Writes "label:data<-sender" for every event it hears, then runs its `then` step.
class Listener : public platform::Component {
 public:
  std::string label;
  Journal* journal = nullptr;
  std::function<void(Event<float>&)> then;

  void onFloat(Object* sender, Event<float>& e) {
    // The cast drops the fraction, so tests send whole numbers. A null sender is written as
    // "null".
    journal->push_back(label + ":" + std::to_string(static_cast<int>(e.data)) + "<-" +
                       (sender ? sender->name() : std::string("null")));
    if (then) then(e);
  }
  // Unlike the float handler this one needs a sender, as it reads the name without a check.
  void onBool(Object* sender, Event<bool>&) { journal->push_back(label + ":bool<-" + sender->name()); }

  // Builds a new handler on every call. Removal still works because two handlers bound to the same
  // object and method count as equal.
  EventHandler<float> floatHandler() { return EventHandler<float>::bind(this, &Listener::onFloat); }
  EventHandler<bool> boolHandler() { return EventHandler<bool>::bind(this, &Listener::onBool); }
};

class DispatcherTest : public EngineFixture {
 protected:
  /// A listener component on a new object named `label`, under `parent` or at the root.
  Listener& listener(const std::string& label, Listener* parent = nullptr) {
    // Nesting the objects gives the parent chain that bubbling climbs.
    SceneObject& object = parent ? SceneObject::create(label, parent->transform()) : SceneObject::create(label);
    Listener& added = object.addComponent<Listener>();
    added.label = label;
    added.journal = &journal;
    return added;
  }

  /// `label`'s float handler registered under kMoney on its own object.
  Listener& listening(const std::string& label, Listener* parent = nullptr) {
    Listener& added = listener(label, parent);
    OrvelExtensions::addListener(added, kMoney, added.floatHandler());
    return added;
  }

  void broadcast(const Listener& from, float value) {
    // The last argument is the local flag: false reaches all keys, true the sender's own.
    OrvelExtensions::dispatchEvent(from, Event<float>(kMoney, value), false);
  }

  // Members are initialised in this order, so the capture starts after the bus exists and its
  // creation messages stay out of the log.
  Dispatcher& bus = SceneObject::create("Dispatcher").addComponent<Dispatcher>();
  Journal journal;
  LogCapture log;
};

// Deliveries ---------------------------------------------------------------------------------------

TEST_F(DispatcherTest, BroadcastReachesEveryKeyLocalOnlyTheSendersAndGlobalOnlyBroadcasts) {
  Listener& a = listening("A");
  listening("B");
  // Added to the bus without an object, so it forms the global key.
  bus.add(kMoney, EventHandler<float>([&](Object* sender, Event<float>&) { journal.push_back("global<-" + sender->name()); }));

  broadcast(a, 5);
  EXPECT_EQ(journal, (Journal{"A:5<-A", "B:5<-A", "global<-A"}));

  journal.clear();
  OrvelExtensions::dispatchEvent(a, Event<float>(kMoney, 6), true);
  EXPECT_EQ(journal, (Journal{"A:6<-A"}));

  journal.clear();
  // A local event without a sender has no key to go to, and it does not fall back to the global
  // one.
  bus.dispatch(nullptr, Event<float>(kMoney, 7), true);
  bus.dispatch(&a.sceneObject(), Event<float>("NOBODY_LISTENS", 7), false);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(DispatcherTest, SameHandlerTwiceRunsTwiceAndEachRemoveTakesOne) {
  Listener& a = listening("A");
  OrvelExtensions::addListener(a, kMoney, a.floatHandler());
  Listener& b = listening("B");

  broadcast(a, 1);
  // A's two handlers share A's key, so both run before B although the second was added by a
  // separate call.
  EXPECT_EQ(journal, (Journal{"A:1<-A", "A:1<-A", "B:1<-A"}));

  // Each removal builds the handler afresh, as a disabled listener does.
  journal.clear();
  OrvelExtensions::removeListener(a, kMoney, a.floatHandler());
  broadcast(a, 2);
  EXPECT_EQ(journal, (Journal{"A:2<-A", "B:2<-A"}));

  OrvelExtensions::removeListener(a, kMoney, a.floatHandler());
  // Keys are counted, not handlers: A's key went with its last handler and B's is left.
  EXPECT_EQ(bus.listenerKeyCount(kMoney), 1);
  OrvelExtensions::removeListener(b, kMoney, b.floatHandler());
  // Removing the last key drops the whole table of the event.
  EXPECT_FALSE(bus.hasEventTable(kMoney));

  // Removing what is not registered, or from an unknown event, is silent.
  OrvelExtensions::removeListener(b, kMoney, b.floatHandler());
  OrvelExtensions::removeListener(b, "NEVER_REGISTERED", b.floatHandler());
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(DispatcherTest, PayloadMismatchIsRefusedLoggedAndSkipped) {
  Listener& parent = listening("Parent");
  Listener& k = listener("K", &parent);
  // The first handler fixes the payload type of K's key to bool; the three float calls on K below
  // collide with it.
  OrvelExtensions::addListener(k, kMoney, k.boolHandler());
  Listener& l = listening("L");

  OrvelExtensions::addListener(k, kMoney, k.floatHandler());
  EXPECT_EQ(log.countOf("[Dispatcher::add<TEventData>] Delegate signatures is not matched with method signature! "
                        "EventHandler<bool>"),
            1u);

  // The broadcast passes over K and goes on to L, so one mismatch does not end it.
  broadcast(l, 3);
  EXPECT_EQ(journal, (Journal{"Parent:3<-L", "L:3<-L"}));
  EXPECT_EQ(log.countOf("[Dispatcher::dispatch] Delegate signatures is not matched with method signature! "
                        "EventHandler<bool>"),
            1u);

  // A removal with the wrong payload type is reported too, unlike a removal that finds no entry.
  OrvelExtensions::removeListener(k, kMoney, k.floatHandler());
  EXPECT_EQ(log.countOf("[Dispatcher::remove<TEventData>] Delegate signatures is not matched with method signature! "
                        "EventHandler<bool>"),
            1u);

  // The starting object's mismatch ends the bubbling before its parent is reached.
  journal.clear();
  OrvelExtensions::propagateEvent(k, Event<float>(kMoney, 4));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(log.countOf("[Dispatcher::propagate] Delegate signatures is not matched with method signature! "
                        "EventHandler<bool>"),
            1u);

  // The bool registration stayed as it was.
  OrvelExtensions::dispatchEvent(k, Event<bool>(kMoney, true), true);
  EXPECT_EQ(journal, (Journal{"K:bool<-K"}));
}

TEST_F(DispatcherTest, ClimbSkipsAnAncestorOfAnotherPayloadTypeSilently) {
  Listener& grandparent = listening("Grandparent");
  Listener& parent = listener("Parent", &grandparent);
  OrvelExtensions::addListener(parent, kMoney, parent.boolHandler());
  Listener& child = listener("Child", &parent);

  // Here the mismatch lies above the sender, so the climb passes Parent and goes on. At the
  // sender's own key it would be logged and end the climb.
  OrvelExtensions::propagateEvent(child, Event<float>(kMoney, 1));
  EXPECT_EQ(journal, (Journal{"Grandparent:1<-Child"}));
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(DispatcherTest, BubblingVisitsAncestorsNearestFirstUntilOneStopsIt) {
  struct Case {
    const char* name;
    bool childListens;
    bool grandparentStops;
    Journal expected;
  };
  const Case cases[] = {
      {"climbs to the top", false, false, {"Grandparent:1<-Child", "GreatGrandparent:2<-Child"}},
      {"stopped by the grandparent", false, true, {"Grandparent:1<-Child"}},
      {"the sender's own key first", true, false,
       {"Child:1<-Child", "Grandparent:1<-Child", "GreatGrandparent:2<-Child"}},
  };
  // Parent does not listen in any case, so the climb must cross a gap. Trace for the first case:
  // Child sends 1, Grandparent hears 1 and raises it to 2, GreatGrandparent hears 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Listener& greatGrandparent = listening("GreatGrandparent");
    Listener& grandparent = listening("Grandparent", &greatGrandparent);
    // The record travels the whole climb: what a handler changes, the ones above it see.
    grandparent.then = [&](Event<float>& e) {
      e.data += 1;
      e.stopPropagate = c.grandparentStops;
    };
    Listener& parent = listener("Parent", &grandparent);
    Listener& child = c.childListens ? listening("Child", &parent) : listener("Child", &parent);

    OrvelExtensions::propagateEvent(child, Event<float>(kMoney, 1));
    EXPECT_EQ(journal, c.expected);
    // Takes the whole family with it. Its registrations stay in the bus, but the next case climbs
    // through new objects and does not meet them.
    Object::destroyImmediate(greatGrandparent.sceneObject());
  }
}

TEST_F(DispatcherTest, BubblingFromARootWithoutListenerEndsQuietly) {
  // Gives the event a table, so that the lookup gets as far as finding no entry for the root.
  listening("Elsewhere");
  Listener& root = listener("Root");
  OrvelExtensions::propagateEvent(root, Event<float>(kMoney, 1));
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.entries().empty());

  Listener& listeningRoot = listening("ListeningRoot");
  OrvelExtensions::propagateEvent(listeningRoot, Event<float>(kMoney, 2));
  EXPECT_EQ(journal, (Journal{"ListeningRoot:2<-ListeningRoot"}));
}

// Changes during a delivery ------------------------------------------------------------------------

TEST_F(DispatcherTest, HandlerMayRemoveItselfAndLaterKeysDuringABroadcast) {
  Listener& a = listening("A");
  Listener& b = listening("B");
  listening("C");
  // A runs first and removes B, which has not been reached, and then itself, whose key is being
  // walked.
  a.then = [&](Event<float>&) {
    OrvelExtensions::removeListener(b, kMoney, b.floatHandler());
    OrvelExtensions::removeListener(a, kMoney, a.floatHandler());
  };

  broadcast(a, 1);
  // B is skipped at once and C still gets its turn, so the removals neither stop the walk nor
  // shift it past a key.
  EXPECT_EQ(journal, (Journal{"A:1<-A", "C:1<-A"}));
  journal.clear();
  broadcast(a, 2);
  EXPECT_EQ(journal, (Journal{"C:2<-A"}));
  EXPECT_EQ(bus.listenerKeyCount(kMoney), 1);
}

TEST_F(DispatcherTest, HandlersOfOneKeyRunFromTheCopyTakenWhenTheKeyIsReached) {
  Listener& a = listener("A");
  const EventHandler<float> first([&](Object*, Event<float>&) { journal.push_back("first"); });
  const EventHandler<float> third([&](Object*, Event<float>&) { journal.push_back("third"); });
  // Removes one handler that has already run and one that is still to come in the same list.
  const EventHandler<float> second([&](Object*, Event<float>&) {
    journal.push_back("second");
    OrvelExtensions::removeListener(a, kMoney, first);
    OrvelExtensions::removeListener(a, kMoney, third);
  });
  for (const auto* handler : {&first, &second, &third}) OrvelExtensions::addListener(a, kMoney, *handler);

  broadcast(a, 1);
  // The third handler still runs here. This differs from removing a whole key that the walk has
  // not reached, which takes effect at once.
  EXPECT_EQ(journal, (Journal{"first", "second", "third"})) << "removed from the entry, not from this delivery";
  journal.clear();
  broadcast(a, 1);
  EXPECT_EQ(journal, (Journal{"second"}));
}

TEST_F(DispatcherTest, HandlersAndKeysAddedDuringADeliveryRunFromTheNextOne) {
  Listener& a = listening("A");
  OrvelExtensions::addListener(a, kMoney, EventHandler<float>([&](Object*, Event<float>&) { journal.push_back("A2"); }));
  Listener& b = listening("B");
  Listener& late = listener("Late");
  const EventHandler<float> more([&](Object*, Event<float>&) { journal.push_back("more"); });
  // Without this guard the second broadcast would add everything again.
  bool added = false;
  a.then = [&](Event<float>&) {
    if (added) return;
    added = true;
    // To the key being walked (enough to move its list, were it changed in place), to a key not
    // reached yet, and as a new key.
    for (int i = 0; i < 32; ++i) OrvelExtensions::addListener(a, kMoney, more);
    OrvelExtensions::addListener(b, kMoney, b.floatHandler());
    OrvelExtensions::addListener(late, kMoney, late.floatHandler());
  };

  broadcast(a, 1);
  // B runs once although a second handler was added before B was reached, so an addition to a
  // waiting key is held back like one to the current key.
  EXPECT_EQ(journal, (Journal{"A:1<-A", "A2", "B:1<-A"}));
  journal.clear();
  broadcast(a, 2);
  Journal expected{"A:2<-A", "A2"};
  // The 32 additions follow A's two older handlers, B now runs twice, and Late comes last as the
  // newest key.
  expected.insert(expected.end(), 32, "more");
  expected.insert(expected.end(), {"B:2<-A", "B:2<-A", "Late:2<-A"});
  EXPECT_EQ(journal, expected);
}

TEST_F(DispatcherTest, KeysKeepTheirRegistrationOrderAfterRemovals) {
  Listener& a = listening("A");
  Listener& b = listening("B");
  listening("C");
  OrvelExtensions::removeListener(b, kMoney, b.floatHandler());
  // Adding B again puts it at the end, behind C, and does not give it its old place back.
  OrvelExtensions::addListener(b, kMoney, b.floatHandler());
  OrvelExtensions::removeListener(a, kMoney, a.floatHandler());

  broadcast(b, 1);
  // Removing A from the front leaves the order of the others alone.
  EXPECT_EQ(journal, (Journal{"C:1<-B", "B:1<-B"}));
}

TEST_F(DispatcherTest, NestedDeliveryKeepsTheOuterWalkIntact) {
  Listener& a = listening("A");
  Listener& b = listening("B");
  listening("C");
  bool nested = false;
  a.then = [&](Event<float>&) {
    // The inner broadcast calls this step again, so the flag keeps it from recursing without end.
    if (nested) return;
    nested = true;
    broadcast(a, 2);
  };
  b.then = [&](Event<float>&) { OrvelExtensions::removeListener(b, kMoney, b.floatHandler()); };

  broadcast(a, 1);
  // A hears 1 and sends 2, which runs fully through A, B and C. B removes itself on hearing 2, so
  // the outer walk continues with C and B does not hear 1.
  EXPECT_EQ(journal, (Journal{"A:1<-A", "A:2<-A", "B:2<-A", "C:2<-A", "C:1<-A"}));
  EXPECT_EQ(bus.listenerKeyCount(kMoney), 2);
}

TEST_F(DispatcherTest, ThrowingHandlerEndsTheDeliveryAndReachesTheCaller) {
  Listener& a = listening("A");
  Listener& b = listening("B");
  Listener& c = listening("C");
  // Runs before the failure, to show that its removal is kept.
  a.then = [&](Event<float>&) { OrvelExtensions::removeListener(a, kMoney, a.floatHandler()); };
  b.then = [](Event<float>&) { throw std::runtime_error("handler failed"); };

  EXPECT_THROW(broadcast(a, 1), std::runtime_error);
  // C is missing because the exception left the walk at B.
  EXPECT_EQ(journal, (Journal{"A:1<-A", "B:1<-A"}));

  // The bus is still consistent: the removal made before the failure holds, deliveries go on.
  b.then = nullptr;
  journal.clear();
  broadcast(c, 2);
  EXPECT_EQ(journal, (Journal{"B:2<-C", "C:2<-C"}));
  // B and C remain; A was removed in the failed delivery.
  EXPECT_EQ(bus.listenerKeyCount(kMoney), 2);
}

// Destroyed objects --------------------------------------------------------------------------------

TEST_F(DispatcherTest, DestroyedReceiverIsSkipped) {
  // Destroyed without removing its registrations: before the delivery, and during it by an
  // earlier handler.
  Listener& sender = listening("Sender");
  Listener& goneBefore = listening("GoneBefore");
  // Registers the same receiver under the global key as well, so a dead target is met there and
  // not just under its own object's key.
  bus.add(kMoney, goneBefore.floatHandler());
  Listener& goneDuring = listening("GoneDuring");
  listening("Last");
  Object::destroyImmediate(goneBefore.sceneObject());
  // Destroys a receiver whose key the walk has yet to reach.
  sender.then = [&](Event<float>&) { Object::destroyImmediate(goneDuring.sceneObject()); };

  broadcast(sender, 1);
  EXPECT_EQ(journal, (Journal{"Sender:1<-Sender", "Last:1<-Sender"}));
  // The five keys are Sender, GoneBefore, the global one, GoneDuring and Last: dead receivers are
  // passed over at delivery and their entries remain.
  EXPECT_EQ(bus.listenerKeyCount(kMoney), 5) << "the bus never clears registrations itself";
}

// Helpers without a bus ----------------------------------------------------------------------------

class NoDispatcherTest : public EngineFixture {};

// This fixture creates no dispatcher, so every helper has to cope with finding none.
TEST_F(NoDispatcherTest, BusHelpersDoNothing) {
  Journal journal;
  Listener& a = SceneObject::create("A").addComponent<Listener>();
  a.label = "A";
  a.journal = &journal;

  OrvelExtensions::addListener(a, kMoney, a.floatHandler());
  OrvelExtensions::dispatchEvent(a, Event<float>(kMoney, 1), false);
  OrvelExtensions::propagateEvent(a, Event<float>(kMoney, 1));
  OrvelExtensions::removeListener(a, kMoney, a.floatHandler());
  EXPECT_TRUE(journal.empty());
}

TEST_F(DispatcherTest, BusHelpersDoNothingOnceTheApplicationQuits) {
  Listener& a = listening("A");
  engine.quit();
  // The component still exists, but after quitting the lookup gives null, so the helpers act as if
  // there were no bus.
  EXPECT_EQ(Dispatcher::instance(), nullptr);
  broadcast(a, 1);
  OrvelExtensions::propagateEvent(a, Event<float>(kMoney, 1));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(bus.listenerKeyCount(kMoney), 1) << "the bus never clears registrations itself";
}

}  // namespace dispatcher_test
