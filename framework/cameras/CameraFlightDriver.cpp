#include "framework/cameras/CameraFlightDriver.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/engine/Engine.h"

namespace Orvel {

CameraFlightDriver& CameraFlightDriver::installed() {
  platform::Engine& engine = platform::Engine::current();
  if (CameraFlightDriver* driver = engine.module<CameraFlightDriver>()) return *driver;
  return engine.addModule(std::make_unique<CameraFlightDriver>());
}

void CameraFlightDriver::add(platform::Component& owner, Step step) {
  if (Entry* existing = find(owner.instanceId())) {
    existing->step = std::move(step);
    return;
  }
  entries_.push_back(Entry{platform::Ref<platform::Component>(owner), owner.instanceId(), std::move(step)});
}

void CameraFlightDriver::remove(const platform::Component& owner) {
  const int id = owner.instanceId();
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& entry) { return entry.ownerId == id; }),
                 entries_.end());
}

void CameraFlightDriver::afterLateUpdate() {
  // Owners destroyed without removing themselves go first; then a snapshot of the owners, since a
  // step may add or remove entries (a callback at the end of a flight may disable a manager).
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.owner; }),
                 entries_.end());
  std::vector<int> owners;
  owners.reserve(entries_.size());
  for (const Entry& entry : entries_) owners.push_back(entry.ownerId);
  for (int id : owners) {
    Entry* entry = find(id);
    if (!entry) continue;
    const Step step = entry->step;  // the step may remove its own entry while it runs
    step();
  }
}

CameraFlightDriver::Entry* CameraFlightDriver::find(int ownerId) {
  for (Entry& entry : entries_) {
    if (entry.ownerId == ownerId && entry.owner) return &entry;
  }
  return nullptr;
}

}  // namespace Orvel
