#pragma once
// Weak handle to an engine object. Reads as null once the object is destroyed, so a stale handle
// is detected instead of dereferenced. Keep a Ref, never a raw pointer, across frames.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), lifetime_(object ? lifetimeOf(object) : nullptr) {}
  Ref(T& object) : Ref(&object) {}

  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : object_(other.object_), lifetime_(other.lifetime_) {}

  /// The object, or null when there is none or it was destroyed.
  T* get() const { return lifetime_ && lifetime_->alive ? object_ : nullptr; }

  /// Dereferencing a null or destroyed handle is a programming error and throws.
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }

  explicit operator bool() const { return get() != nullptr; }

  void reset() {
    object_ = nullptr;
    lifetime_.reset();
  }

  /// The same object viewed as `U`, or a null handle when it is not one.
  template <typename U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  // A destroyed object compares equal to null, and two handles are equal when they read the same.
  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return get() == other.get();
  }
  bool operator==(const T* object) const { return get() == object; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <typename U>
  friend class Ref;

  static std::shared_ptr<detail::Lifetime> lifetimeOf(const Object* object) { return object->lifetime_; }

  T& checked() const {
    T* object = get();
    if (!object) throw std::logic_error("Ref: the object is null or was destroyed");
    return *object;
  }

  T* object_ = nullptr;
  std::shared_ptr<detail::Lifetime> lifetime_;
};

}  // namespace platform
