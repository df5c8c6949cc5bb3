/*
 * Gives each object an id and a shared alive flag, and puts destruction through the same guards
 * whether it is queued with the current engine or done at once.
 */
#include "platform/core/Object.h"

#include "platform/engine/Engine.h"

namespace platform {

namespace {
// Instance ids are handed out once per run; they never repeat, so they stay valid as keys.
int nextInstanceId() {
  static int next = 0;
  return ++next;
}
}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : lifetime_(std::make_shared<detail::Lifetime>()), name_(std::move(name)), instanceId_(nextInstanceId()) {}

Object::~Object() { lifetime_->alive = false; }

void Object::destroy(Object& object, float delaySeconds) {
  if (!object.isAlive() || object.beingDestroyed_ || object.refusesDestroy()) return;
  Engine* engine = Engine::currentOrNull();
  if (!engine) {
    destroyImmediate(object);
    return;
  }
  // With a delay of 2 seconds the flag stays false here, so the object does not count as pending
  // yet.
  if (delaySeconds <= 0.0f) object.pendingDestroy_ = true;
  engine->scheduleDestroy(object, delaySeconds);
}

void Object::destroyImmediate(Object& object) {
  if (!object.isAlive() || object.beingDestroyed_ || object.refusesDestroy()) return;
  // Set before destroyNow(), so a teardown that asks to destroy the same object again returns at
  // the guard.
  object.beingDestroyed_ = true;
  object.pendingDestroy_ = true;
  object.destroyNow();
}

void Object::destroyNow() { markDead(); }

}  // namespace platform
