/*
 * Moves object references between two tables, available and in use, both keyed by category and
 * then entity type. Acquiring takes the oldest available entry or calls the generator, and lists
 * the object as in use. Releasing reads the keys from the object's IPooledObject and moves it back
 * only if it is listed in use under them, so those keys must equal the ones given to acquire.
 */
#include "framework/core/ObjectPool.h"

#include <algorithm>
#include <string>

#include "framework/core/SingletonSupport.h"
#include "platform/log/Log.h"

namespace Orvel {

namespace {

// Compares addresses and removes a single entry; the result tells returnToPool whether the object
// was in use.
bool removeEntity(ObjectPool::Entities& entities, const platform::SceneObject& entity) {
  auto found = std::find_if(entities.begin(), entities.end(),
                            [&](const platform::Ref<platform::SceneObject>& entry) { return entry.get() == &entity; });
  if (found == entities.end()) return false;
  entities.erase(found);
  return true;
}

}  // namespace

platform::SceneObject& ObjectPool::acquire(std::int32_t categoryType, std::int32_t entityType,
                                           const Generator& generator) {
  // The count names objects of this run: a new engine run starts again at 0.
  const std::uint64_t run = detail::currentRunId();
  if (run != s_entityCountRun) {
    s_entityCountRun = run;
    s_entityCount = 0;
  }

  // Indexing creates empty lists for new keys. References into a std::map stay valid when other
  // keys are added, so both survive a generator that itself acquires objects of another kind.
  Entities& available = _availableDict[categoryType][entityType];
  Entities& inUse = _inUseDict[categoryType][entityType];

  if (platform::SceneObject* reused = takeLive(available, "acquire")) {
    // Listed as in use before it is activated and prepared, so a release made during either call
    // can find it.
    inUse.emplace_back(reused);
    reused->setActive(true);
    if (auto* pooled = reused->getComponentInChildren<IPooledObject>(true)) pooled->prepareForReuse();
    return *reused;
  }

  platform::SceneObject& created = generator();
  // With the count at 3, an object named Coin becomes Coin_3. Reused objects keep the name they
  // got when created.
  created.setName(created.name() + "_" + std::to_string(s_entityCount));
  ++s_entityCount;
  inUse.emplace_back(created);
  created.setActive(true);
  return created;
}

ObjectPool::Entities ObjectPool::acquire(std::int32_t categoryType, std::int32_t entityType, int count,
                                        const Generator& generator) {
  Entities& available = _availableDict[categoryType][entityType];
  Entities& inUse = _inUseDict[categoryType][entityType];
  Entities result;

  // Destroyed entries are dropped first so that they are neither counted nor handed out.
  const auto dead = std::remove_if(available.begin(), available.end(),
                                   [](const platform::Ref<platform::SceneObject>& entry) { return !entry; });
  if (dead != available.end()) {
    platform::Log::warning("[ObjectPool::acquire] entity is null, something is really wrong here.");
    available.erase(dead, available.end());
  }

  // A count of zero or less also ends here, with an empty result.
  if (static_cast<int>(available.size()) >= count) {
    for (int i = 0; i < count; ++i) {
      result.push_back(available.front());
      inUse.push_back(available.front());
      available.erase(available.begin());
    }
    return result;
  }

  // The shortage case: with two available and a count of 5, both are activated and handed out,
  // then the generator is called three times.
  for (auto& entry : available) {
    entry->setActive(true);
    inUse.push_back(entry);
    result.push_back(entry);
  }
  // Cleared only after the loop, which still reads these entries; left in place, they would be
  // listed as both available and in use.
  available.clear();
  while (static_cast<int>(result.size()) < count) {
    platform::SceneObject& created = generator();
    inUse.emplace_back(created);
    created.setActive(true);
    result.emplace_back(created);
  }
  return result;
}

void ObjectPool::release(platform::SceneObject& entity) {
  if (IPooledObject* pooled = pooledOf(entity, "release")) returnToPool(entity, *pooled);
}

void ObjectPool::release(const Entities& entities) {
  // Each object goes back under its own keys, and only when it is in use: a repeated release
  // must not list one object twice as available.
  for (const platform::Ref<platform::SceneObject>& entity : entities) {
    if (!entity) continue;
    if (IPooledObject* pooled = pooledOf(*entity, "release")) returnToPool(*entity, *pooled);
  }
}

bool ObjectPool::returnToPool(platform::SceneObject& entity, IPooledObject& pooled) {
  const std::int32_t category = pooled.categoryType();
  const std::int32_t type = pooled.entityType();
  auto categoryEntry = _inUseDict.find(category);
  // Uses find instead of indexing, so releasing an object under unknown keys adds no empty lists.
  if (categoryEntry == _inUseDict.end()) return false;
  auto typeEntry = categoryEntry->second.find(type);
  // Removal from the in-use list decides whether the release goes on. A second release finds no
  // entry and returns false before the object could be listed as available twice.
  if (typeEntry == categoryEntry->second.end() || !removeEntity(typeEntry->second, entity)) return false;
  entity.setActive(false);
  _availableDict[category][type].emplace_back(entity);
  return true;
}

IPooledObject* ObjectPool::pooledOf(platform::SceneObject& entity, const char* method) {
  auto* pooled = entity.getComponentInChildren<IPooledObject>(true);
  if (!pooled) {
    platform::Log::warning("[ObjectPool::{0}] {1} has no IPooledObject; it is not pooled.", method, entity.name());
  }
  return pooled;
}

platform::SceneObject* ObjectPool::takeLive(Entities& available, const char* method) {
  while (!available.empty()) {
    // Copied before the erase, which would invalidate a reference to the front entry.
    platform::Ref<platform::SceneObject> first = available.front();
    available.erase(available.begin());
    if (first) return first.get();
    platform::Log::warning("[ObjectPool::{0}] entity is null, something is really wrong here.", method);
  }
  return nullptr;
}

int ObjectPool::countOf(const Table& table, std::int32_t categoryType, std::int32_t entityType) {
  auto category = table.find(categoryType);
  if (category == table.end()) return 0;
  auto type = category->second.find(entityType);
  if (type == category->second.end()) return 0;
  // Destroyed objects are left out of the count but stay in the list, since the table is const
  // here; the acquire methods drop them from the available lists.
  return static_cast<int>(std::count_if(type->second.begin(), type->second.end(),
                                         [](const platform::Ref<platform::SceneObject>& entry) { return bool(entry); }));
}

int ObjectPool::availableCount(std::int32_t categoryType, std::int32_t entityType) const {
  return countOf(_availableDict, categoryType, entityType);
}

int ObjectPool::inUseCount(std::int32_t categoryType, std::int32_t entityType) const {
  return countOf(_inUseDict, categoryType, entityType);
}

void ObjectPool::onDisable() {
  // Only the references are dropped; the scene still owns the objects. One handed out before this
  // is no longer listed as in use, so releasing it later changes nothing and leaves it active.
  _availableDict.clear();
  _inUseDict.clear();
}

}  // namespace Orvel
