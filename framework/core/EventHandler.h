#pragma once
// Listener type of the event bus: an ordered list of callables, each called with (sender, event
// record). Handlers compare by what they call, so a listener removes itself with a handler built
// afresh from the same receiver and method:
//
//   void MoneyUI::onEnable() {
//     OrvelExtensions::addListener(*this, Events::MONEY_CHANGED, EventHandler<float>::bind(this, &MoneyUI::onMoneyChanged));
//   }
//   void MoneyUI::onDisable() {
//     OrvelExtensions::removeListener(*this, Events::MONEY_CHANGED, EventHandler<float>::bind(this, &MoneyUI::onMoneyChanged));
//   }
//
// A receiver that is an engine object is watched: once it is destroyed its callables are skipped
// silently. That is a safety net; listeners still remove themselves when they are disabled.

#include <array>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/ConfigurationError.h"
#include "framework/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Orvel {

class Dispatcher;

namespace detail {

template <typename TEventData>
class TypedListenerEntry;

/// The bytes of a pointer to member function. Kept in the callable itself, not behind another
/// allocation: a broadcast walks many callables, and each pointer it follows may miss the cache.
using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

/// How one kind of callable is called and compared; one static table per receiver class.
template <typename TEventData>
struct CallOps {
  void (*invoke)(void* receiver, const MethodBytes& method, platform::Object* sender, Event<TEventData>& eventData);
  bool (*sameMethod)(const MethodBytes& left, const MethodBytes& right);
};

template <typename TEventData, typename Owner>
struct MemberCall {
  using Method = void (Owner::*)(platform::Object*, Event<TEventData>&);
  static_assert(sizeof(Method) <= sizeof(MethodBytes), "a member function pointer does not fit");

  static MethodBytes store(Method method) {
    MethodBytes bytes{};
    std::memcpy(bytes.data(), &method, sizeof(Method));
    return bytes;
  }
  static Method load(const MethodBytes& bytes) {
    Method method;
    std::memcpy(&method, bytes.data(), sizeof(Method));
    return method;
  }
  static void invoke(void* receiver, const MethodBytes& method, platform::Object* sender, Event<TEventData>& eventData) {
    (static_cast<Owner*>(receiver)->*load(method))(sender, eventData);
  }
  static bool sameMethod(const MethodBytes& left, const MethodBytes& right) { return load(left) == load(right); }

  static constexpr CallOps<TEventData> ops{&invoke, &sameMethod};
};

/// A free callable; its receiver is the callable itself, so only copies compare equal.
template <typename TEventData>
struct FunctionCall {
  using Function = std::function<void(platform::Object*, Event<TEventData>&)>;

  static void invoke(void* receiver, const MethodBytes&, platform::Object* sender, Event<TEventData>& eventData) {
    (*static_cast<const Function*>(receiver))(sender, eventData);
  }
  static bool sameMethod(const MethodBytes&, const MethodBytes&) { return true; }

  static constexpr CallOps<TEventData> ops{&invoke, &sameMethod};
};

}  // namespace detail

template <typename TEventData>
class EventHandler {
 public:
  using Function = std::function<void(platform::Object* sender, Event<TEventData>& eventData)>;

  // Construction -------------------------------------------------------------------------------

  /// No callables.
  EventHandler() = default;

  /// A free callable. It has no receiver to compare, so it equals only copies of this handler:
  /// keep the value to remove it later.
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, EventHandler> &&
                                                    std::is_invocable_r_v<void, F&, platform::Object*, Event<TEventData>&>>>
  EventHandler(F&& function) {  // implicit on purpose: a lambda reads as a handler
    auto owned = std::make_shared<Function>(std::forward<F>(function));
    Call call;
    call.ops = &detail::FunctionCall<TEventData>::ops;
    call.invoker = call.ops->invoke;
    call.receiver = owned.get();
    call.function = std::move(owned);
    calls_.push_back(std::move(call));
  }

  /// `method` of `receiver`; equal to every handler bound to the same receiver and method.
  /// `method` may be declared in a base of the receiver's class.
  template <typename Receiver, typename Owner>
  static EventHandler bind(Receiver* receiver, void (Owner::*method)(platform::Object*, Event<TEventData>&)) {
    static_assert(std::is_base_of_v<Owner, Receiver>, "the method must belong to the receiver's class");
    if (!receiver || !method) throw ConfigurationError("[EventHandler::bind] Receiver and method must not be null");
    Call call;
    call.ops = &detail::MemberCall<TEventData, Owner>::ops;
    call.invoker = call.ops->invoke;
    // As the method's own class: the same object bound through another pointer type compares equal.
    call.receiver = static_cast<Owner*>(receiver);
    call.method = detail::MemberCall<TEventData, Owner>::store(method);
    // An engine object is watched however it is reached, also through an interface it implements.
    platform::Object* object = nullptr;
    if constexpr (std::is_base_of_v<platform::Object, Receiver>) {
      object = receiver;
    } else if constexpr (std::is_polymorphic_v<Receiver>) {
      object = dynamic_cast<platform::Object*>(receiver);
    }
    if (object) {
      call.receiverId = object->instanceId();
      call.watched = platform::Ref<platform::Object>(object);
    }
    EventHandler handler;
    handler.calls_.push_back(std::move(call));
    return handler;
  }

  // Multicast ----------------------------------------------------------------------------------

  /// Appends the callables of `other`, after this handler's own.
  void append(const EventHandler& other) { calls_.insert(calls_.end(), other.calls_.begin(), other.calls_.end()); }

  /// Removes the last occurrence of `other`'s callables, as one run in the same order. Returns
  /// whether anything was removed.
  bool removeLast(const EventHandler& other) {
    const std::size_t index = lastIndexOf(other);
    if (index == kNotFound) return false;
    const auto first = calls_.begin() + static_cast<std::ptrdiff_t>(index);
    calls_.erase(first, first + static_cast<std::ptrdiff_t>(other.calls_.size()));
    return true;
  }

  bool contains(const EventHandler& other) const { return lastIndexOf(other) != kNotFound; }

  // Queries and calling ------------------------------------------------------------------------

  bool empty() const { return calls_.empty(); }
  /// Number of callables.
  std::size_t size() const { return calls_.size(); }

  /// Same callables in the same order.
  bool operator==(const EventHandler& other) const {
    if (calls_.size() != other.calls_.size()) return false;
    return calls_.empty() || lastIndexOf(other) == 0;
  }

  /// Calls every callable in order, skipping those whose receiver was destroyed.
  void operator()(platform::Object* sender, Event<TEventData>& eventData) const {
    for (const Call& call : calls_) {
      if (call.isLive()) call.invoke(sender, eventData);
    }
  }

  /// "EventHandler<bool>": the text of a stored handler in the bus's messages.
  std::string toString() const { return "EventHandler<" + detail::payloadTypeName<TEventData>() + ">"; }

 private:
  friend class Dispatcher;
  friend class detail::TypedListenerEntry<TEventData>;

  struct Call {
    const detail::CallOps<TEventData>* ops = nullptr;
    decltype(detail::CallOps<TEventData>::invoke) invoker = nullptr;  // ops->invoke, one load nearer
    void* receiver = nullptr;  // as the method's class; the callable itself for a free one
    detail::MethodBytes method{};
    std::shared_ptr<Function> function;  // owns a free callable; shared by copies
    platform::Ref<platform::Object> watched;   // an engine object receiver, skipped once destroyed
    int receiverId = 0;  // instance id of an engine object receiver: its address may be reused later
    std::uint64_t registration = 0;  // the bus's stamp: handlers added during a delivery wait for the next

    bool isLive() const { return receiverId == 0 || watched; }
    void invoke(platform::Object* sender, Event<TEventData>& eventData) const {
      invoker(receiver, method, sender, eventData);
    }
    bool callsSameAs(const Call& other) const {
      return ops == other.ops && receiver == other.receiver && receiverId == other.receiverId &&
             ops->sameMethod(method, other.method);
    }
  };

  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  /// Start of the last run of calls equal to `other`'s, or kNotFound (also for an empty `other`).
  std::size_t lastIndexOf(const EventHandler& other) const {
    const std::size_t length = other.calls_.size();
    if (length == 0 || length > calls_.size()) return kNotFound;
    for (std::size_t start = calls_.size() - length + 1; start-- > 0;) {
      bool same = true;
      for (std::size_t i = 0; i < length && same; ++i) same = calls_[start + i].callsSameAs(other.calls_[i]);
      if (same) return start;
    }
    return kNotFound;
  }

  std::vector<Call> calls_;
};

}  // namespace Orvel
