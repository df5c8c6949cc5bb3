/*
 * Looks up the physics world among the current engine's modules: world() adds one when missing,
 * while installedWorld() never creates one and may return null.
 */
#include "platform/physics/Physics.h"

#include <memory>

#include "platform/engine/Engine.h"

namespace platform {

PhysicsWorld& Physics::world() {
  Engine& engine = Engine::current();
  if (PhysicsWorld* installed = engine.module<PhysicsWorld>()) return *installed;
  return engine.addModule(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* Physics::installedWorld() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->module<PhysicsWorld>() : nullptr;
}

}  // namespace platform
