#pragma once
// Relays trigger entries and exits of a volume under authored event names, bubbling up from this
// object or broadcast to the whole bus. The payload is the other collider; the sender is this
// scene object. The volume is the authored collider, or the one on this object.

#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace platform {
class Collider;
}

namespace Orvel {

class TriggerArea : public platform::Component {
 public:
  static inline const std::string kDefaultEnterEvent = "TriggerArea.DefaultEnterEvent";
  static inline const std::string kDefaultExitEvent = "TriggerArea.DefaultExitEvent";

  // Authored settings ----------------------------------------------------------------------------

  void setTriggerCollider(platform::Collider* collider) { _triggerCollider = collider; }
  platform::Collider* triggerCollider() const { return _triggerCollider.get(); }
  void setTriggerEnterEventName(std::string name) { _triggerEnterEventName = std::move(name); }
  const std::string& triggerEnterEventName() const { return _triggerEnterEventName; }
  void setTriggerExitEventName(std::string name) { _triggerExitEventName = std::move(name); }
  const std::string& triggerExitEventName() const { return _triggerExitEventName; }
  /// Broadcast instead of bubbling.
  void setUseGlobalDispatch(bool global) { _useGlobalDispatch = global; }
  bool useGlobalDispatch() const { return _useGlobalDispatch; }
  // How an editor draws the volume; the game does not read them.
  void setUseWireframe(bool wireframe) { _useWireframe = wireframe; }
  bool useWireframe() const { return _useWireframe; }
  void setColor(platform::Color color) { _color = color; }
  platform::Color color() const { return _color; }

 protected:
  /// Takes the collider on this object when none is authored; none at all is a configuration
  /// error.
  void start() override;
  void onTriggerEnter(platform::Collider& other) override { relay(_triggerEnterEventName, other); }
  void onTriggerExit(platform::Collider& other) override { relay(_triggerExitEventName, other); }

 private:
  void relay(const std::string& eventName, platform::Collider& other);

  platform::Ref<platform::Collider> _triggerCollider;
  bool _useWireframe = false;
  platform::Color _color = platform::Color::red();
  std::string _triggerEnterEventName = kDefaultEnterEvent;
  std::string _triggerExitEventName = kDefaultExitEvent;
  bool _useGlobalDispatch = false;
};

}  // namespace Orvel
