/*
 * Listens for power announcements while enabled, and stores, counts, logs and displays each one.
 * Setting a text also redraws, so the text and the first announcement may come in either order.
 */
#include "game/content/PowerReadout.h"

#include <cmath>
#include <cstdio>

#include "framework/core/OrvelExtensions.h"
#include "game/flow/Events.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace {
Orvel::EventHandler<float> handlerOf(PowerReadout* readout, void (PowerReadout::*method)(platform::Object*, Orvel::Event<float>&)) {
  return Orvel::EventHandler<float>::bind(readout, method);
}
}  // namespace

void PowerReadout::setText(platform::Text* text) {
  _text = text;
  show();
}

std::string PowerReadout::label(float power) {
  char digits[32];
  // 4.97 is within 0.05 of 5 and shows as "5", while 4.9 keeps its decimal. -0.02 rounds to
  // negative zero, which prints as "-0" and is replaced below.
  const float rounded = std::round(power);
  // Beyond what a float holds exactly, decimals would only show noise.
  if (std::fabs(power - rounded) < 0.05f || std::fabs(power) >= 1.0e7f) {
    std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(rounded));
  } else {
    std::snprintf(digits, sizeof digits, "%.1f", static_cast<double>(power));
  }
  // "-0" would read as a fault on screen.
  return std::string("POWER: ") + (std::string(digits) == "-0" ? "0" : digits);
}

void PowerReadout::onEnable() {
  // Without a bus nothing is subscribed, and the next try comes only when the component is enabled
  // again.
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
  show();
}

void PowerReadout::show() {
  if (platform::Text* text = _text.get()) text->setText(label(_power));
}
