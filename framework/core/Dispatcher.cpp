/*
 * Keeps event tables in an array sorted by name, each holding slots of listener entries and a map
 * from key to slot index. While a delivery runs, entries and tables that are replaced or dropped
 * move to retired lists instead of being freed, and emptied slots keep their place. settle then
 * closes the gaps and frees what was retired.
 */
#include "framework/core/Dispatcher.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace Orvel {

namespace {
/// The order of the name array: by length, then by text.
struct NameOrder {
  bool operator()(const auto& entry, std::string_view name) const { return less(entry.name, name); }
  // Text is compared only at equal length, so "ON_B" sorts before "ON_AA". Every search and
  // insertion must use this order.
  static bool less(std::string_view left, std::string_view right) {
    return left.size() != right.size() ? left.size() < right.size() : left < right;
  }
};
}  // namespace

Dispatcher::Dispatcher() = default;

Dispatcher::~Dispatcher() = default;

const platform::Object& Dispatcher::globalListener() {
  // Its instance id is its only use: a key no scene object can have.
  static const platform::Object key("_GlobalListener");
  return key;
}

int Dispatcher::listenerKeyCount(std::string_view eventName) const {
  const detail::EventTable* table = findTable(eventName);
  return table ? table->keyCount() : 0;
}

// Tables -------------------------------------------------------------------------------------------

detail::EventTable* Dispatcher::searchTable(std::string_view eventName) const {
  const auto found = std::lower_bound(_listeners.begin(), _listeners.end(), eventName, NameOrder{});
  if (found == _listeners.end() || found->name != eventName) return nullptr;
  // Remembers the last hit; tableFor and dropTableIfEmpty clear the pointer whenever they insert
  // or erase a name.
  _lastTable = found->table.get();
  _lastName = found->name;
  return _lastTable;
}

detail::EventTable& Dispatcher::tableFor(std::string_view eventName) {
  const auto found = std::lower_bound(_listeners.begin(), _listeners.end(), eventName, NameOrder{});
  if (found != _listeners.end() && found->name == eventName) return *found->table;
  _lastTable = nullptr;  // the names after the new one move
  return *_listeners.insert(found, {std::string(eventName), std::make_unique<detail::EventTable>()})->table;
}

void Dispatcher::insertEntry(detail::EventTable& table, int key, std::unique_ptr<detail::ListenerEntry> entry) {
  // The index is the size before the push: with three slots the new key gets 3. The key must not
  // be in the table yet, or its old slot would lose its index.
  table.slotOfKey_[key] = table.slots_.size();
  table.slots_.push_back({key, std::move(entry)});
  entryChanged(table, key);
}

detail::ListenerEntry& Dispatcher::writableEntry(detail::EventTable& table, int key) {
  detail::EventTable::Slot& slot = table.slots_[table.slotOfKey_.at(key)];
  // During a delivery the change goes to a clone, and the old entry stays alive in the retired
  // list. The slot's cached calls still come from the old entry until entryChanged runs, so call
  // that after the change.
  if (_deliveryDepth > 0) {
    std::unique_ptr<detail::ListenerEntry> copy = slot.entry->clone();
    _retiredEntries.push_back(std::move(slot.entry));
    slot.entry = std::move(copy);
  }
  return *slot.entry;
}

void Dispatcher::entryChanged(detail::EventTable& table, int key) {
  detail::EventTable::Slot& slot = table.slots_[table.slotOfKey_.at(key)];
  slot.payload = slot.entry->payload();
  slot.calls = slot.entry->callables();
  slot.callCount = slot.entry->callableCount();
}

void Dispatcher::removeEntry(detail::EventTable& table, int key) {
  const auto found = table.slotOfKey_.find(key);
  if (found == table.slotOfKey_.end()) return;
  detail::EventTable::Slot& slot = table.slots_[found->second];
  table.slotOfKey_.erase(found);
  slot.payload = nullptr;
  slot.calls = nullptr;
  slot.callCount = 0;
  if (_deliveryDepth > 0) {
    // A delivery may be walking this entry or hold this slot's index: keep both until it ends.
    _retiredEntries.push_back(std::move(slot.entry));
    // The flag puts a table on the list once, however many of its slots are emptied.
    if (!table.hasRemovedSlots_) _tablesToCompact.push_back(&table);
    table.hasRemovedSlots_ = true;
  } else {
    slot.entry.reset();
    compact(table);
  }
}

void Dispatcher::dropTableIfEmpty(std::string_view eventName) {
  const auto found = std::lower_bound(_listeners.begin(), _listeners.end(), eventName, NameOrder{});
  if (found == _listeners.end() || found->name != eventName || found->table->keyCount() > 0) return;
  // The table moves out before the erase would destroy it. Its address stays the same, so a
  // pointer in _tablesToCompact remains valid until settle has used it.
  if (_deliveryDepth > 0) _retiredTables.push_back(std::move(found->table));
  _listeners.erase(found);
  _lastTable = nullptr;
}

void Dispatcher::settle() {
  // Tables dropped meanwhile are among the retired ones; compacting them first is harmless.
  for (detail::EventTable* table : _tablesToCompact) compact(*table);
  _tablesToCompact.clear();
  _retiredEntries.clear();
  _retiredTables.clear();
}

void Dispatcher::compact(detail::EventTable& table) {
  auto& slots = table.slots_;
  slots.erase(std::remove_if(slots.begin(), slots.end(), [](const auto& slot) { return !slot.entry; }), slots.end());
  table.slotOfKey_.clear();
  // Closing gaps shifts later slots: if the middle one of three is gone, the last moves from index
  // 2 to 1, so the map is rebuilt.
  for (std::size_t i = 0; i < slots.size(); ++i) table.slotOfKey_[slots[i].key] = i;
  table.hasRemovedSlots_ = false;
}

void Dispatcher::logMismatch(std::string_view origin, const detail::ListenerEntry& stored) {
  platform::Log::info("[{0}] Delegate signatures is not matched with method signature! {1}", origin, stored.text());
}

platform::SceneObject* Dispatcher::parentOf(const platform::SceneObject& object) {
  platform::Transform* parent = object.transform().parent();
  return parent ? &parent->sceneObject() : nullptr;
}

}  // namespace Orvel
