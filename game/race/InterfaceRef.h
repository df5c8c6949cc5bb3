#pragma once
// A weak handle to an object known by one of its interfaces (a delegate). When the object behind
// the interface is an engine object, the handle reads as null once it is destroyed, like a Ref;
// anything else is held as given and must outlive the handle.

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

template <typename Interface>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(Interface* target) { reset(target); }

  void reset(Interface* target = nullptr) {
    target_ = target;
    owner_ = platform::Ref<platform::Object>(dynamic_cast<platform::Object*>(target));
    owned_ = owner_.get() != nullptr;
  }
  /// Null when none was given or its engine object is gone.
  Interface* get() const {
    if (owned_ && !owner_) return nullptr;
    return target_;
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Interface* target_ = nullptr;
  platform::Ref<platform::Object> owner_;
  bool owned_ = false;
};
