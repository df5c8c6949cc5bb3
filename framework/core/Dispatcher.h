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
// The sender is passed on as given, unchecked: a handler that destroys it at once leaves a
// dangling pointer to the handlers after it. During a delivery, destroy with Object::destroy.
// Each (name, key) pair holds handlers of one payload type; a mismatch is logged and refused.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/EventHandler.h"
#include "framework/core/PayloadType.h"
#include "framework/core/SingletonDontDestroy.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

namespace detail {

/// Equal texts, compared eight bytes at a time: event names are short, and a library call to
/// compare them would cost more than the comparison.
inline bool sameText(std::string_view left, std::string_view right) {
  const std::size_t size = left.size();
  if (size != right.size()) return false;
  const char* a = left.data();
  const char* b = right.data();
  const auto word = [](const char* text) {
    std::uint64_t value = 0;
    std::memcpy(&value, text, sizeof value);
    return value;
  };
  if (size < sizeof(std::uint64_t)) {
    for (std::size_t i = 0; i < size; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  for (std::size_t i = 0; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
    if (word(a + i) != word(b + i)) return false;
  }
  // The last eight bytes, which may overlap the words before them.
  return word(a + size - sizeof(std::uint64_t)) == word(b + size - sizeof(std::uint64_t));
}

/// The handlers one listener key holds for one event name, all of one payload type.
class ListenerEntry {
 public:
  ListenerEntry() = default;
  virtual ~ListenerEntry() = default;
  ListenerEntry(const ListenerEntry&) = delete;
  ListenerEntry& operator=(const ListenerEntry&) = delete;

  virtual PayloadType payload() const = 0;
  /// The text of the stored handler, "EventHandler<bool>".
  virtual std::string text() const = 0;
  /// A copy to change while a delivery may still walk this one.
  virtual std::unique_ptr<ListenerEntry> clone() const = 0;
  /// The handler's callables, as an array of its own call type; they move when it changes.
  virtual const void* callables() const = 0;
  virtual std::size_t callableCount() const = 0;
};

template <typename TEventData>
class TypedListenerEntry final : public ListenerEntry {
 public:
  explicit TypedListenerEntry(EventHandler<TEventData> first) : handler(std::move(first)) {}

  PayloadType payload() const override { return payloadType<TEventData>(); }
  std::string text() const override { return handler.toString(); }
  std::unique_ptr<ListenerEntry> clone() const override { return std::make_unique<TypedListenerEntry>(handler); }
  const void* callables() const override { return handler.calls_.data(); }
  std::size_t callableCount() const override { return handler.calls_.size(); }

  EventHandler<TEventData> handler;
};

/// The listener keys of one event name in registration order, each with its entry.
class EventTable {
 public:
  struct Slot {
    int key;                               // instance id of the listener key
    std::unique_ptr<ListenerEntry> entry;  // null once removed; the slot goes when no delivery runs
    // What a delivery reads of the entry, kept here so that a broadcast walks one array instead
    // of following a pointer per key. Refreshed whenever the entry changes.
    PayloadType payload = nullptr;
    const void* calls = nullptr;
    std::size_t callCount = 0;

    bool carries(PayloadType type) const { return payload == type; }
  };

  /// The live slot of `key`, or null.
  const Slot* find(int key) const {
    const auto found = slotOfKey_.find(key);
    return found == slotOfKey_.end() ? nullptr : &slots_[found->second];
  }
  /// Slots in registration order; removed ones have no entry until no delivery runs.
  std::size_t slotCount() const { return slots_.size(); }
  const Slot& slotAt(std::size_t index) const { return slots_[index]; }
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
  /// An event name and its table. The game has a few dozen names: a sorted array, ordered by
  /// length first, finds one with a few length comparisons and one text comparison.
  struct NamedTable {
    std::string name;
    std::unique_ptr<detail::EventTable> table;
  };

  /// Open while a delivery runs: entries, slots and tables it walks stay where they are until
  /// the outermost delivery ends (and also when a handler throws).
  class Delivery {
   public:
    explicit Delivery(Dispatcher& bus) : bus_(bus), registrationLimit_(bus._registrations) { ++bus_._deliveryDepth; }
    ~Delivery() {
      if (--bus_._deliveryDepth == 0 && bus_.hasDeferredWork()) bus_.settle();
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
    /// Handlers registered after the delivery began carry a later stamp.
    std::uint64_t registrationLimit() const { return registrationLimit_; }

   private:
    Dispatcher& bus_;
    std::uint64_t registrationLimit_;
  };

  // Tables (Dispatcher.cpp) ---------------------------------------------------------------------

  detail::EventTable* findTable(std::string_view eventName) const {
    // Deliveries mostly repeat the name of the one before: that one is checked before a search.
    if (_lastTable && detail::sameText(_lastName, eventName)) return _lastTable;
    return searchTable(eventName);
  }
  /// Finds the table by binary search and remembers it for the next lookup.
  detail::EventTable* searchTable(std::string_view eventName) const;
  detail::EventTable& tableFor(std::string_view eventName);
  void insertEntry(detail::EventTable& table, int key, std::unique_ptr<detail::ListenerEntry> entry);
  /// The key's entry, ready to change; `entryChanged` afterwards. While a delivery runs it is a
  /// copy that replaces the entry, so that no delivery sees a handler list change under it.
  detail::ListenerEntry& writableEntry(detail::EventTable& table, int key);
  static void entryChanged(detail::EventTable& table, int key);
  void removeEntry(detail::EventTable& table, int key);
  /// Drops the name's table when its last key is gone.
  void dropTableIfEmpty(std::string_view eventName);
  bool hasDeferredWork() const {
    return !_retiredEntries.empty() || !_retiredTables.empty() || !_tablesToCompact.empty();
  }
  /// After the outermost delivery: frees what it kept and closes the gaps of removed keys.
  void settle();
  static void compact(detail::EventTable& table);
  /// "[origin] Delegate signatures is not matched with method signature! EventHandler<bool>".
  static void logMismatch(std::string_view origin, const detail::ListenerEntry& stored);

  // Delivery steps -----------------------------------------------------------------------------

  /// Calls the handlers of one key, from the list as it is now.
  template <typename TEventData>
  void callSlot(const detail::EventTable::Slot& slot, platform::Object* sender,
                Event<TEventData>& eventData, const Delivery& delivery);

  /// The climb of a bubbling delivery, from `listener` up; entries of another payload type are
  /// skipped without a log.
  template <typename TEventData>
  void propagateRecursively(platform::Object* sender, detail::EventTable& innerDict,
                            platform::SceneObject* listener, Event<TEventData>& eventData, const Delivery& delivery);

  static platform::SceneObject* parentOf(const platform::SceneObject& object);

  std::vector<NamedTable> _listeners;  // sorted, see NamedTable
  // The last table found and its name (in `_listeners`); cleared whenever `_listeners` changes.
  mutable detail::EventTable* _lastTable = nullptr;
  mutable std::string_view _lastName;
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
  const detail::EventTable::Slot* slot = table.find(key);
  if (!slot) {
    insertEntry(table, key, std::make_unique<detail::TypedListenerEntry<TEventData>>(std::move(stamped)));
    return;
  }
  if (!slot->carries(payloadType<TEventData>())) {
    logMismatch("Dispatcher::add<TEventData>", *slot->entry);
    return;
  }
  static_cast<detail::TypedListenerEntry<TEventData>&>(writableEntry(table, key)).handler.append(stamped);
  entryChanged(table, key);
}

template <typename TEventData>
void Dispatcher::remove(std::string_view eventName, const platform::Object& listener,
                        const EventHandler<TEventData>& handler) {
  detail::EventTable* table = findTable(eventName);
  if (!table) return;
  const int key = listener.instanceId();
  if (const detail::EventTable::Slot* slot = table->find(key)) {
    if (!slot->carries(payloadType<TEventData>())) {
      logMismatch("Dispatcher::remove<TEventData>", *slot->entry);
    } else if (static_cast<const detail::TypedListenerEntry<TEventData>&>(*slot->entry).handler.contains(handler)) {
      auto& writable = static_cast<detail::TypedListenerEntry<TEventData>&>(writableEntry(*table, key));
      writable.handler.removeLast(handler);
      if (writable.handler.empty()) {
        removeEntry(*table, key);
      } else {
        entryChanged(*table, key);
      }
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

  if (localPropagation) {
    const detail::EventTable::Slot* slot = sender ? table->find(sender->instanceId()) : nullptr;
    if (!slot) return;
    if (!slot->carries(payloadType<TEventData>())) {
      logMismatch("Dispatcher::dispatch", *slot->entry);
      return;
    }
    callSlot(*slot, sender, eventData, delivery);
    return;
  }

  // Slots are only appended while a delivery runs, so the first `count` are the keys of now.
  const std::size_t count = table->slotCount();
  for (std::size_t i = 0; i < count; ++i) {
    const detail::EventTable::Slot& slot = table->slotAt(i);
    if (!slot.entry) continue;  // removed by an earlier handler of this delivery
    if (!slot.carries(payloadType<TEventData>())) {
      logMismatch("Dispatcher::dispatch", *slot.entry);
      continue;
    }
    callSlot(slot, sender, eventData, delivery);
  }
}

template <typename TEventData>
void Dispatcher::propagate(platform::SceneObject* sender, Event<TEventData>& eventData) {
  if (!sender) return;
  detail::EventTable* table = findTable(eventData.eventName);
  if (!table) return;
  const Delivery delivery(*this);
  const platform::Ref<platform::SceneObject> start(sender);

  if (const detail::EventTable::Slot* slot = table->find(sender->instanceId())) {
    if (!slot->carries(payloadType<TEventData>())) {
      logMismatch("Dispatcher::propagate", *slot->entry);
      return;
    }
    callSlot(*slot, sender, eventData, delivery);
    if (eventData.stopPropagate) return;
  }
  // The sender's handlers may have destroyed it; its former parents are then out of reach.
  if (!start) return;
  if (platform::SceneObject* parent = parentOf(*start)) {
    propagateRecursively(sender, *table, parent, eventData, delivery);
  }
}

template <typename TEventData>
// Inlined: in a broadcast a call per key would cost about as much as the handler it calls.
[[gnu::always_inline]] inline void Dispatcher::callSlot(const detail::EventTable::Slot& slot, platform::Object* sender,
                                                        Event<TEventData>& eventData, const Delivery& delivery) {
  // Read before the first handler runs: handlers may add keys, which can move the slot. Changes
  // to this key's list go to a copy (writableEntry), so this one stays alive and as it was.
  using Call = typename EventHandler<TEventData>::Call;
  const Call* const calls = static_cast<const Call*>(slot.calls);
  const std::size_t count = slot.callCount;
  const std::uint64_t limit = delivery.registrationLimit();
  for (std::size_t i = 0; i < count; ++i) {
    const Call& call = calls[i];
    if (call.registration > limit || !call.isLive()) continue;
    call.invoke(sender, eventData);
  }
}

template <typename TEventData>
void Dispatcher::propagateRecursively(platform::Object* sender, detail::EventTable& innerDict,
                                      platform::SceneObject* listener, Event<TEventData>& eventData,
                                      const Delivery& delivery) {
  // A climb, not a recursion: a scene object's parent chain has no cycles, so every ancestor is
  // visited once. An ancestor destroyed by a handler ends the climb.
  for (platform::Ref<platform::SceneObject> current(listener); current;) {
    const detail::EventTable::Slot* slot = innerDict.find(current->instanceId());
    if (slot && slot->carries(payloadType<TEventData>())) {
      callSlot(*slot, sender, eventData, delivery);
      if (eventData.stopPropagate) return;
    }
    if (!current) return;
    current = parentOf(*current);
  }
}

}  // namespace Orvel
