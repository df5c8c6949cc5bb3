#include "game/content/PowerReadout.h"

#include "framework/core/OrvelExtensions.h"
#include "game/flow/Events.h"
#include "platform/log/Log.h"

namespace {
Orvel::EventHandler<float> handlerOf(PowerReadout* readout, void (PowerReadout::*method)(platform::Object*, Orvel::Event<float>&)) {
  return Orvel::EventHandler<float>::bind(readout, method);
}
}  // namespace

void PowerReadout::onEnable() {
  if (Orvel::Dispatcher* bus = Orvel::Dispatcher::instance()) {
    bus->add(Events::ROCKET_STACK_POWER_UPDATED, handlerOf(this, &PowerReadout::onPowerUpdated));
  }
}

void PowerReadout::onDisable() {
  if (Orvel::Dispatcher* bus = Orvel::Dispatcher::instance()) {
    bus->remove(Events::ROCKET_STACK_POWER_UPDATED, handlerOf(this, &PowerReadout::onPowerUpdated));
  }
}

void PowerReadout::onPowerUpdated(platform::Object* sender, Orvel::Event<float>& event) {
  (void)sender;
  _power = event.data;
  ++_updates;
  platform::Log::info("[PowerReadout::onPowerUpdated] Power: {0}", _power);
}
