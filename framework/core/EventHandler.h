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

#include <cstddef>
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

/// What one callable calls. Shared by the copies of a handler, and never changed after creation.
template <typename TEventData>
class HandlerTarget {
 public:
  virtual ~HandlerTarget() = default;
  virtual void invoke(platform::Object* sender, Event<TEventData>& eventData) const = 0;
  /// Whether both call the same operation on the same receiver.
  virtual bool callsSameAs(const HandlerTarget& other) const = 0;
};

template <typename TEventData, typename Owner>
class MemberTarget final : public HandlerTarget<TEventData> {
 public:
  using Method = void (Owner::*)(platform::Object*, Event<TEventData>&);

  /// `receiverId` is the instance id of an engine object receiver, 0 for any other receiver;
  /// with it a receiver whose address is reused after its destruction is not mistaken for it.
  MemberTarget(Owner* receiver, Method method, const void* identity, int receiverId)
      : receiver_(receiver), method_(method), identity_(identity), receiverId_(receiverId) {}

  void invoke(platform::Object* sender, Event<TEventData>& eventData) const override {
    (receiver_->*method_)(sender, eventData);
  }

  bool callsSameAs(const HandlerTarget<TEventData>& other) const override {
    const auto* member = dynamic_cast<const MemberTarget*>(&other);
    return member && member->identity_ == identity_ && member->receiverId_ == receiverId_ && member->method_ == method_;
  }

 private:
  Owner* receiver_;
  Method method_;
  const void* identity_;  // the receiver's most-derived address
  int receiverId_;
};

/// A free callable: the same only as itself, since callables have no comparable identity.
template <typename TEventData>
class FunctionTarget final : public HandlerTarget<TEventData> {
 public:
  explicit FunctionTarget(std::function<void(platform::Object*, Event<TEventData>&)> function)
      : function_(std::move(function)) {}

  void invoke(platform::Object* sender, Event<TEventData>& eventData) const override { function_(sender, eventData); }
  bool callsSameAs(const HandlerTarget<TEventData>& other) const override { return this == &other; }

 private:
  std::function<void(platform::Object*, Event<TEventData>&)> function_;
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
    calls_.push_back(Call{std::make_shared<detail::FunctionTarget<TEventData>>(Function(std::forward<F>(function))), {},
                          false, 0});
  }

  /// `method` of `receiver`; equal to every handler bound to the same receiver and method.
  /// `method` may be declared in a base of the receiver's class.
  template <typename Receiver, typename Owner>
  static EventHandler bind(Receiver* receiver, void (Owner::*method)(platform::Object*, Event<TEventData>&)) {
    static_assert(std::is_base_of_v<Owner, Receiver>, "the method must belong to the receiver's class");
    if (!receiver || !method) throw ConfigurationError("[EventHandler::bind] Receiver and method must not be null");
    const void* identity = identityOf(receiver);
    int receiverId = 0;
    platform::Ref<platform::Object> watched;
    if constexpr (std::is_base_of_v<platform::Object, Receiver>) {
      receiverId = receiver->instanceId();
      watched = platform::Ref<platform::Object>(static_cast<platform::Object*>(receiver));
    }
    EventHandler handler;
    handler.calls_.push_back(Call{std::make_shared<detail::MemberTarget<TEventData, Owner>>(
                                      static_cast<Owner*>(receiver), method, identity, receiverId),
                                  std::move(watched), receiverId != 0, 0});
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
      if (call.isLive()) call.target->invoke(sender, eventData);
    }
  }

  /// "EventHandler<bool>": the text of a stored handler in the bus's messages.
  std::string toString() const { return "EventHandler<" + detail::payloadTypeName<TEventData>() + ">"; }

 private:
  friend class Dispatcher;

  struct Call {
    std::shared_ptr<const detail::HandlerTarget<TEventData>> target;
    platform::Ref<platform::Object> receiver;  // watched when the receiver is an engine object
    bool watchesReceiver = false;
    std::uint64_t registration = 0;  // the bus's stamp: handlers added during a delivery wait for the next

    bool isLive() const { return !watchesReceiver || receiver; }
    bool callsSameAs(const Call& other) const {
      return target == other.target || target->callsSameAs(*other.target);
    }
  };

  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  template <typename Receiver>
  static const void* identityOf(Receiver* receiver) {
    if constexpr (std::is_polymorphic_v<Receiver>) {
      return dynamic_cast<const void*>(receiver);
    } else {
      return static_cast<const void*>(receiver);
    }
  }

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
