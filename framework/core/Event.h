#pragma once
// The record the event bus carries: a name, a typed payload and the flag that ends a bubbling
// delivery. Senders build a new one for each delivery; handlers may change `data` and set
// `stopPropagate` for the handlers after them.

#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/core/TypeName.h"

namespace Orvel {

namespace detail {

/// Short name of a payload type for messages ("float", "GameStateSO"). A pointer payload is named
/// after what it points to: the pointer is how an object travels, not what the event carries. The
/// name comes from the pointer type, so the pointee may still be incomplete.
template <typename T>
std::string payloadTypeName() {
  std::string name = platform::shortTypeName<T>();
  if constexpr (std::is_pointer_v<T>) {
    if (!name.empty() && name.back() == '*') name.pop_back();
    const std::string constSuffix = " const";
    if (name.size() > constSuffix.size() && name.compare(name.size() - constSuffix.size(), constSuffix.size(), constSuffix) == 0) {
      name.erase(name.size() - constSuffix.size());
    }
  }
  return name;
}

}  // namespace detail

/// What code that does not know the payload type sees of an event: its name. The name is a field
/// here rather than an accessor because the record's own field carries the same name.
class IEvent {
 public:
  virtual ~IEvent() = default;

  std::string eventName;

 protected:
  explicit IEvent(std::string name) : eventName(std::move(name)) {}
  IEvent(const IEvent&) = default;
  IEvent(IEvent&&) = default;
  IEvent& operator=(const IEvent&) = default;
  IEvent& operator=(IEvent&&) = default;
};

template <typename TEventData>
class Event final : public IEvent {
 public:
  Event(std::string name, TEventData payload) : IEvent(std::move(name)), data(std::move(payload)) {}

  /// "Event with type of data float".
  std::string toString() const { return "Event with type of data " + detail::payloadTypeName<TEventData>(); }

  TEventData data;
  /// Set by a handler to end a bubbling delivery; broadcasts ignore it.
  bool stopPropagate = false;
};

}  // namespace Orvel
