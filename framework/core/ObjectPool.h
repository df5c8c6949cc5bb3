#pragma once
// Keeps deactivated scene objects by category and entity type and hands them out again instead of
// creating new ones. A scene singleton:
//
//   auto& coin = Orvel::ObjectPool::instance()->acquire(kPickups, kCoin, []() -> platform::SceneObject& {
//     return platform::instantiate(coinTemplate);
//   });
//   ...
//   Orvel::ObjectPool::instance()->release(coin);   // keyed by the coin's IPooledObject
//
// Objects handed out stay owned by their scene; the pool only keeps Refs, so an entry destroyed
// meanwhile is noticed and dropped.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "framework/core/BaseSingleton.h"
#include "framework/core/IPooledObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Orvel {

class ObjectPool : public BaseSingleton<ObjectPool> {
 public:
  /// Makes a new object for the pool when none is available.
  using Generator = std::function<platform::SceneObject&()>;
  using Entities = std::vector<platform::Ref<platform::SceneObject>>;

  /// One active object: a reused one (prepared for reuse) or a new one named "<name>_<count>".
  platform::SceneObject& acquire(std::int32_t categoryType, std::int32_t entityType, const Generator& generator);
  /// `count` objects: reused ones first, then new ones. When enough are available they are handed
  /// out as they lie in the pool, inactive and not prepared.
  Entities acquire(std::int32_t categoryType, std::int32_t entityType, int count, const Generator& generator);
  /// Returns an object that is in use to the pool, deactivated, under its own keys. An object that
  /// is not in use (already returned, or never handed out) is left alone.
  void release(platform::SceneObject& entity);
  /// Destroyed entries are passed over.
  void release(const Entities& entities);

  // ---- Queries -------------------------------------------------------------------------------
  int availableCount(std::int32_t categoryType, std::int32_t entityType) const;
  int inUseCount(std::int32_t categoryType, std::int32_t entityType) const;

  /// Objects created by the single `acquire`, in this run; part of their names.
  static std::uint32_t entityCount() { return s_entityCount; }

 protected:
  void onDisable() override;

 private:
  using Table = std::map<std::int32_t, std::map<std::int32_t, Entities>>;

  static int countOf(const Table& table, std::int32_t categoryType, std::int32_t entityType);
  /// The pooled component of `entity` or its children; logged when there is none.
  static IPooledObject* pooledOf(platform::SceneObject& entity, const char* method);
  /// Takes the first live object out of `available`, dropping destroyed ones with a warning.
  static platform::SceneObject* takeLive(Entities& available, const char* method);
  /// Moves `entity` from in use to available; false when it was not in use.
  bool returnToPool(platform::SceneObject& entity, IPooledObject& pooled);

  Table _availableDict;
  Table _inUseDict;

  static inline std::uint32_t s_entityCount = 0;
  static inline std::uint64_t s_entityCountRun = 0;
};

}  // namespace Orvel
