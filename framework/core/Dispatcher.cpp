#include "framework/core/Dispatcher.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace Orvel {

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

detail::EventTable* Dispatcher::findTable(std::string_view eventName) const {
  const auto found = _listeners.find(eventName);
  return found == _listeners.end() ? nullptr : found->second.get();
}

detail::EventTable& Dispatcher::tableFor(std::string_view eventName) {
  if (detail::EventTable* table = findTable(eventName)) return *table;
  auto created = std::make_unique<detail::EventTable>();
  detail::EventTable& table = *created;
  _listeners.emplace(std::string(eventName), std::move(created));
  return table;
}

void Dispatcher::insertEntry(detail::EventTable& table, int key, std::unique_ptr<detail::ListenerEntry> entry) {
  table.slotOfKey_[key] = table.slots_.size();
  table.slots_.push_back({key, std::move(entry)});
}

detail::ListenerEntry& Dispatcher::writableEntry(detail::EventTable& table, int key) {
  detail::EventTable::Slot& slot = table.slots_[table.slotOfKey_.at(key)];
  if (slot.entry->pins > 0) {
    std::unique_ptr<detail::ListenerEntry> copy = slot.entry->clone();
    _retiredEntries.push_back(std::move(slot.entry));
    slot.entry = std::move(copy);
  }
  return *slot.entry;
}

void Dispatcher::removeEntry(detail::EventTable& table, int key) {
  const auto found = table.slotOfKey_.find(key);
  if (found == table.slotOfKey_.end()) return;
  detail::EventTable::Slot& slot = table.slots_[found->second];
  table.slotOfKey_.erase(found);
  if (_deliveryDepth > 0) {
    // A delivery may be walking this entry or hold this slot's index: keep both until it ends.
    _retiredEntries.push_back(std::move(slot.entry));
    if (!table.hasRemovedSlots_) _tablesToCompact.push_back(&table);
    table.hasRemovedSlots_ = true;
  } else {
    slot.entry.reset();
    compact(table);
  }
}

void Dispatcher::dropTableIfEmpty(std::string_view eventName) {
  const auto found = _listeners.find(eventName);
  if (found == _listeners.end() || found->second->keyCount() > 0) return;
  if (_deliveryDepth > 0) _retiredTables.push_back(std::move(found->second));
  _listeners.erase(found);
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
  for (std::size_t i = 0; i < slots.size(); ++i) table.slotOfKey_[slots[i].key] = i;
  table.hasRemovedSlots_ = false;
}

platform::SceneObject* Dispatcher::parentOf(const platform::SceneObject& object) {
  platform::Transform* parent = object.transform().parent();
  return parent ? &parent->sceneObject() : nullptr;
}

}  // namespace Orvel
