#pragma once
// The event bus. Components register typed handlers under an event name, keyed by the object
// they listen for (their scene object, or the global key), and deliver event records to every
// key (broadcast), to one key (local), or to a scene object and then up its parents (bubbling).
// One per run: a persistent singleton placed in the first scene.
//
//   Registration   add, remove
//   Delivery       dispatch, propagate
//   Queries        hasEventTable, listenerKeyCount
//
// What a handler may rely on during a delivery:
// - keys are visited in the order they were first registered, also after other keys' removal;
// - the handlers of a key run from a copy taken when the key is reached, so a handler may remove
//   itself or others; a key removed before it is reached is skipped;
// - handlers and keys added during a delivery run from the next delivery on;
// - a handler whose receiver object was destroyed is skipped (listeners still remove themselves);
// - an exception from a handler ends the delivery and reaches the caller.
// Each (name, key) pair holds handlers of one payload type; a mismatch is logged and refused.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/EventHandler.h"
#include "framework/core/SingletonDontDestroy.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

namespace detail {

/// The handlers one listener key holds for one event name, all of one payload type.
class ListenerEntry {
 public:
  explicit ListenerEntry(const std::type_info& payload) : payload_(&payload) {}
  virtual ~ListenerEntry() = default;
  ListenerEntry(const ListenerEntry&) = delete;
  ListenerEntry& operator=(const ListenerEntry&) = delete;

  bool carries(const std::type_info& payload) const { return payload_ == &payload || *payload_ == payload; }
  /// The text of the stored handler, "EventHandler<bool>".
  virtual std::string text() const = 0;
  /// A copy to change while deliveries still walk this one.
  virtual std::unique_ptr<ListenerEntry> clone() const = 0;

  /// Deliveries walking this entry's handlers right now: while any does, the entry is not changed
  /// in place but replaced by a changed copy.
  int pins = 0;

 private:
  const std::type_info* payload_;
};

template <typename TEventData>
class TypedListenerEntry final : public ListenerEntry {
 public:
  explicit TypedListenerEntry(EventHandler<TEventData> first)
      : ListenerEntry(typeid(TEventData)), handler(std::move(first)) {}

  std::string text() const override { return handler.toString(); }
  std::unique_ptr<ListenerEntry> clone() const override { return std::make_unique<TypedListenerEntry>(handler); }

  EventHandler<TEventData> handler;
};

/// The listener keys of one event name in registration order, each with its entry.
class EventTable {
 public:
  struct Slot {
    int key;                               // instance id of the listener key
    std::unique_ptr<ListenerEntry> entry;  // null once removed; the slot goes when no delivery runs
  };

  ListenerEntry* find(int key) const {
    const auto found = slotOfKey_.find(key);
    return found == slotOfKey_.end() ? nullptr : slots_[found->second].entry.get();
  }
  /// Slots in registration order; removed ones have no entry.
  std::size_t slotCount() const { return slots_.size(); }
  ListenerEntry* entryAt(std::size_t index) const { return slots_[index].entry.get(); }
  int keyCount() const { return static_cast<int>(slotOfKey_.size()); }

 private:
  friend class Orvel::Dispatcher;

  std::vector<Slot> slots_;
  std::unordered_map<int, std::size_t> slotOfKey_;  // live slots only
  bool hasRemovedSlots_ = false;
};

}  // namespace detail

class Dispatcher : public SingletonDontDestroy<Dispatcher> {
 public:
  Dispatcher();
  ~Dispatcher() override;

  /// The key of global registrations: one object for the whole run, never destroyed.
  static const platform::Object& globalListener();

  // Registration -------------------------------------------------------------------------------

  /// Registers `handler` under (eventName, listener). Registering the same handler twice makes it
  /// run twice per delivery.
  template <typename TEventData>
  void add(std::string_view eventName, const platform::Object& listener, const EventHandler<TEventData>& handler);
  template <typename TEventData>
  void add(std::string_view eventName, const EventHandler<TEventData>& handler) {
    add(eventName, globalListener(), handler);
  }

  /// Removes the last registration equal to `handler`; a key without handlers is dropped, and so
  /// is a name without keys. Nothing happens for what is not registered.
  template <typename TEventData>
  void remove(std::string_view eventName, const platform::Object& listener, const EventHandler<TEventData>& handler);
  template <typename TEventData>
  void remove(std::string_view eventName, const EventHandler<TEventData>& handler) {
    remove(eventName, globalListener(), handler);
  }

  // Delivery -----------------------------------------------------------------------------------

  /// Broadcast to every key of the name (`localPropagation` false), or only to the key `sender`
  /// itself (true). Each handler gets `sender` as given. `stopPropagate` is not consulted.
  template <typename TEventData>
  void dispatch(platform::Object* sender, Event<TEventData>& eventData, bool localPropagation);
  template <typename TEventData>
  void dispatch(platform::Object* sender, Event<TEventData>&& eventData, bool localPropagation) {
    dispatch(sender, eventData, localPropagation);
  }

  /// Bubbling: the key `sender`, then its ancestors nearest first, until a handler sets
  /// `stopPropagate`. Every handler gets `sender`, the object the delivery started from.
  template <typename TEventData>
  void propagate(platform::SceneObject* sender, Event<TEventData>& eventData);
  template <typename TEventData>
  void propagate(platform::SceneObject* sender, Event<TEventData>&& eventData) {
    propagate(sender, eventData);
  }

  // Queries ------------------------------------------------------------------------------------

  /// Whether any key is registered for the name.
  bool hasEventTable(std::string_view eventName) const { return findTable(eventName) != nullptr; }
  /// Number of listener keys registered for the name.
  int listenerKeyCount(std::string_view eventName) const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
  };

  /// Open while a delivery runs: entries, slots and tables it walks stay where they are until
  /// the outermost delivery ends (and also when a handler throws).
  class Delivery {
   public:
    explicit Delivery(Dispatcher& bus) : bus_(bus), registrationLimit_(bus._registrations) { ++bus_._deliveryDepth; }
    ~Delivery() {
      if (--bus_._deliveryDepth == 0) bus_.settle();
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
    /// Handlers registered after the delivery began carry a later stamp.
    std::uint64_t registrationLimit() const { return registrationLimit_; }

   private:
    Dispatcher& bus_;
    std::uint64_t registrationLimit_;
  };

  class Pin {
   public:
    explicit Pin(detail::ListenerEntry& entry) : entry_(entry) { ++entry_.pins; }
    ~Pin() { --entry_.pins; }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

   private:
    detail::ListenerEntry& entry_;
  };

  // Tables (Dispatcher.cpp) ---------------------------------------------------------------------

  detail::EventTable* findTable(std::string_view eventName) const;
  detail::EventTable& tableFor(std::string_view eventName);
  void insertEntry(detail::EventTable& table, int key, std::unique_ptr<detail::ListenerEntry> entry);
  /// The key's entry, ready to change: a copy when a delivery walks the current one.
  detail::ListenerEntry& writableEntry(detail::EventTable& table, int key);
  void removeEntry(detail::EventTable& table, int key);
  /// Drops the name's table when its last key is gone.
  void dropTableIfEmpty(std::string_view eventName);
  /// After the outermost delivery: frees what it kept and closes the gaps of removed keys.
  void settle();
  static void compact(detail::EventTable& table);

  // Delivery steps -----------------------------------------------------------------------------

  template <typename TEventData>
  void callEntry(detail::ListenerEntry& entry, const platform::Ref<platform::Object>& sender,
                 Event<TEventData>& eventData, const Delivery& delivery);

  /// The climb of a bubbling delivery, from `listener` up; entries of another payload type are
  /// skipped without a log.
  template <typename TEventData>
  void propagateRecursively(const platform::Ref<platform::Object>& sender, detail::EventTable& innerDict,
                            platform::SceneObject* listener, Event<TEventData>& eventData, const Delivery& delivery);

  static platform::SceneObject* parentOf(const platform::SceneObject& object);

  std::unordered_map<std::string, std::unique_ptr<detail::EventTable>, NameHash, std::equal_to<>> _listeners;
  std::uint64_t _registrations = 0;  // stamps handlers in registration order
  int _deliveryDepth = 0;
  // Kept alive while a delivery may still walk them.
  std::vector<std::unique_ptr<detail::ListenerEntry>> _retiredEntries;
  std::vector<std::unique_ptr<detail::EventTable>> _retiredTables;
  std::vector<detail::EventTable*> _tablesToCompact;
};

// Registration -------------------------------------------------------------------------------------

template <typename TEventData>
void Dispatcher::add(std::string_view eventName, const platform::Object& listener,
                     const EventHandler<TEventData>& handler) {
  if (handler.empty()) return;
  EventHandler<TEventData> stamped = handler;
  for (auto& call : stamped.calls_) call.registration = ++_registrations;

  const int key = listener.instanceId();
  detail::EventTable& table = tableFor(eventName);
  detail::ListenerEntry* entry = table.find(key);
  if (!entry) {
    insertEntry(table, key, std::make_unique<detail::TypedListenerEntry<TEventData>>(std::move(stamped)));
    return;
  }
  if (!entry->carries(typeid(TEventData))) {
    platform::Log::info("[Dispatcher::add<TEventData>] Delegate signatures is not matched with method signature! {0}",
                        entry->text());
    return;
  }
  static_cast<detail::TypedListenerEntry<TEventData>&>(writableEntry(table, key)).handler.append(stamped);
}

template <typename TEventData>
void Dispatcher::remove(std::string_view eventName, const platform::Object& listener,
                        const EventHandler<TEventData>& handler) {
  detail::EventTable* table = findTable(eventName);
  if (!table) return;
  const int key = listener.instanceId();
  if (detail::ListenerEntry* entry = table->find(key)) {
    if (!entry->carries(typeid(TEventData))) {
      platform::Log::info(
          "[Dispatcher::remove<TEventData>] Delegate signatures is not matched with method signature! {0}",
          entry->text());
    } else if (static_cast<detail::TypedListenerEntry<TEventData>&>(*entry).handler.contains(handler)) {
      auto& writable = static_cast<detail::TypedListenerEntry<TEventData>&>(writableEntry(*table, key));
      writable.handler.removeLast(handler);
      if (writable.handler.empty()) removeEntry(*table, key);
    }
  }
  dropTableIfEmpty(eventName);
}

// Delivery -----------------------------------------------------------------------------------------

template <typename TEventData>
void Dispatcher::dispatch(platform::Object* sender, Event<TEventData>& eventData, bool localPropagation) {
  detail::EventTable* table = findTable(eventData.eventName);
  if (!table) return;
  const Delivery delivery(*this);
  // A handler may destroy the sender; the ones after it then get null instead of a dangling pointer.
  const platform::Ref<platform::Object> senderHandle(sender);

  if (localPropagation) {
    detail::ListenerEntry* entry = sender ? table->find(sender->instanceId()) : nullptr;
    if (!entry) return;
    if (!entry->carries(typeid(TEventData))) {
      platform::Log::info("[Dispatcher::dispatch] Delegate signatures is not matched with method signature! {0}",
                          entry->text());
      return;
    }
    callEntry(*entry, senderHandle, eventData, delivery);
    return;
  }

  // Slots are only appended while a delivery runs, so the first `count` are the keys of now.
  const std::size_t count = table->slotCount();
  for (std::size_t i = 0; i < count; ++i) {
    detail::ListenerEntry* entry = table->entryAt(i);
    if (!entry) continue;  // removed by an earlier handler of this delivery
    if (!entry->carries(typeid(TEventData))) {
      platform::Log::info("[Dispatcher::dispatch] Delegate signatures is not matched with method signature! {0}",
                          entry->text());
      continue;
    }
    callEntry(*entry, senderHandle, eventData, delivery);
  }
}

template <typename TEventData>
void Dispatcher::propagate(platform::SceneObject* sender, Event<TEventData>& eventData) {
  if (!sender) return;
  detail::EventTable* table = findTable(eventData.eventName);
  if (!table) return;
  const Delivery delivery(*this);
  const platform::Ref<platform::Object> senderHandle(sender);
  const platform::Ref<platform::SceneObject> start(sender);

  if (detail::ListenerEntry* entry = table->find(sender->instanceId())) {
    if (!entry->carries(typeid(TEventData))) {
      platform::Log::info("[Dispatcher::propagate] Delegate signatures is not matched with method signature! {0}",
                          entry->text());
      return;
    }
    callEntry(*entry, senderHandle, eventData, delivery);
    if (eventData.stopPropagate) return;
  }
  // The sender's handlers may have destroyed it; its former parents are then out of reach.
  if (!start) return;
  if (platform::SceneObject* parent = parentOf(*start)) {
    propagateRecursively(senderHandle, *table, parent, eventData, delivery);
  }
}

template <typename TEventData>
void Dispatcher::callEntry(detail::ListenerEntry& entry, const platform::Ref<platform::Object>& sender,
                           Event<TEventData>& eventData, const Delivery& delivery) {
  auto& typed = static_cast<detail::TypedListenerEntry<TEventData>&>(entry);
  // Pinned, the handler list stays as it is while its callables run: changes go to a copy.
  const Pin pin(entry);
  const std::uint64_t limit = delivery.registrationLimit();
  for (const auto& call : typed.handler.calls_) {
    if (call.registration > limit || !call.isLive()) continue;
    call.target->invoke(sender.get(), eventData);
  }
}

template <typename TEventData>
void Dispatcher::propagateRecursively(const platform::Ref<platform::Object>& sender, detail::EventTable& innerDict,
                                      platform::SceneObject* listener, Event<TEventData>& eventData,
                                      const Delivery& delivery) {
  // A climb, not a recursion: a scene object's parent chain has no cycles, so every ancestor is
  // visited once. An ancestor destroyed by a handler ends the climb.
  for (platform::Ref<platform::SceneObject> current(listener); current;) {
    detail::ListenerEntry* entry = innerDict.find(current->instanceId());
    if (entry && entry->carries(typeid(TEventData))) {
      callEntry(*entry, sender, eventData, delivery);
      if (eventData.stopPropagate) return;
    }
    if (!current) return;
    current = parentOf(*current);
  }
}

}  // namespace Orvel
