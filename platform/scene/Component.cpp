/*
 * Ties a component to its owning object and to the engine. Name, transform and activity are read
 * from the owner, enabling and destruction go through Lifecycle, and routines are handed to the
 * current engine's scheduler with this component as their host.
 */
#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Lifecycle.h"

namespace platform {

Component::~Component() {
  // Every way to its end leaves the registry first (Lifecycle); this covers memory freed without one.
  if (Engine* engine = Engine::currentOrNull(); engine && registrySlot_ >= 0) engine->registry().remove(*this);
}

Transform& Component::transform() const { return owner_->transform(); }

// Without an owner the component's own name is used, which lets startRoutine log its refusal even
// when `owner_` is null.
const std::string& Component::name() const { return owner_ ? owner_->name() : Object::name(); }

void Component::setName(std::string name) {
  if (owner_) {
    owner_->setName(std::move(name));
  } else {
    Object::setName(std::move(name));
  }
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the call, because wake reads the flag and would skip onEnable if it were still
  // false.
  enabled_ = enabled;
  if (enabled) {
    Lifecycle::wake(*this);
  } else {
    Lifecycle::sleep(*this);
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine) {
  // `enabled_` is not tested: a disabled component on an active object may still start routines.
  if (!owner_ || !owner_->activeInHierarchy() || !isAlive()) {
    Log::error("[Component::startRoutine] Routine couldn't be started because the object '{0}' is inactive", name());
    return {};
  }
  return Engine::current().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
  if (Engine* engine = Engine::currentOrNull()) engine->routines().stop(handle, *this);
}

void Component::stopAllRoutines() {
  if (Engine* engine = Engine::currentOrNull()) engine->routines().stopAll(*this);
}

void Component::destroyNow() { Lifecycle::destroyComponent(*this); }

}  // namespace platform
