#pragma once
// Helpers every component uses: the event bus through the calling component's scene object, and a
// few small conveniences for components, transforms and widgets.
//
//   OrvelExtensions::addListener(*this, Events::MONEY_CHANGED, EventHandler<float>::bind(this, &MoneyUI::onMoneyChanged));
//   OrvelExtensions::dispatchEvent(*this, Event<float>(Events::MONEY_CHANGED, money), false);
//
// The bus helpers do nothing while there is no bus (none placed, or the application is quitting).

#include <memory>
#include <string_view>

#include "framework/core/Dispatcher.h"
#include "framework/core/Event.h"
#include "framework/core/EventHandler.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Sprite.h"

namespace Orvel {

class OrvelExtensions {
 public:
  OrvelExtensions() = delete;

  // Event bus, keyed by `child`'s scene object ------------------------------------------------------

  template <typename TEventData>
  static void addListener(const platform::Component& child, std::string_view eventName,
                          const EventHandler<TEventData>& handler) {
    if (Dispatcher* bus = Dispatcher::instance()) bus->add(eventName, child.sceneObject(), handler);
  }

  template <typename TEventData>
  static void removeListener(const platform::Component& child, std::string_view eventName,
                             const EventHandler<TEventData>& handler) {
    if (Dispatcher* bus = Dispatcher::instance()) bus->remove(eventName, child.sceneObject(), handler);
  }

  /// The sender is `child`'s scene object.
  template <typename TEventData>
  static void dispatchEvent(const platform::Component& child, Event<TEventData>& e, bool localPropagation) {
    if (Dispatcher* bus = Dispatcher::instance()) bus->dispatch(&child.sceneObject(), e, localPropagation);
  }
  template <typename TEventData>
  static void dispatchEvent(const platform::Component& child, Event<TEventData>&& e, bool localPropagation) {
    dispatchEvent(child, e, localPropagation);
  }

  /// Bubbling from `child`'s scene object up its parents.
  template <typename TEventData>
  static void propagateEvent(const platform::Component& child, Event<TEventData>& e) {
    if (Dispatcher* bus = Dispatcher::instance()) bus->propagate(&child.sceneObject(), e);
  }
  template <typename TEventData>
  static void propagateEvent(const platform::Component& child, Event<TEventData>&& e) {
    propagateEvent(child, e);
  }

  // Components ---------------------------------------------------------------------------------------

  /// The T on `child`'s scene object; one is added when there is none (or it is being destroyed).
  template <typename T>
  static T& GetOrAddComponent(const platform::Component& child) {
    if (T* found = child.getComponent<T>()) return *found;
    return child.sceneObject().addComponent<T>();
  }

  // Numbers and transforms ---------------------------------------------------------------------------

  /// Uniform between v.x and v.y, both ends included, from the game's random generator.
  static float random(platform::Vector2 v);

  /// Local scale (scale, scale, scale).
  static void setScale(platform::Transform& transform, float scale);

  /// Replace one coordinate of the world position, keeping the other two; return its old value.
  static float setX(platform::Transform& transform, float value);
  static float setY(platform::Transform& transform, float value);
  static float setZ(platform::Transform& transform, float value);

  // Widgets ------------------------------------------------------------------------------------------

  /// A sprite of the whole texture: rectangle from (0, 0) with the texture's size, pivot (0, 0),
  /// 100 pixels per unit. Null (logged) without a texture.
  static std::shared_ptr<platform::Sprite> convertToSprite(std::shared_ptr<platform::Texture> texture);

  /// Keeps the widget colour's red, green and blue; replaces its alpha. Any widget with
  /// `color()` and `setColor(Color)` (images, texts).
  template <typename Widget>
  static void setAlpha(Widget& widget, float alpha) {
    platform::Color color = widget.color();
    color.a = alpha;
    widget.setColor(color);
  }
};

}  // namespace Orvel
