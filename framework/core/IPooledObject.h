#pragma once
// Implemented by a component on a pooled scene object (or one of its children): the pool keys the
// object by these two numbers and tells it when it is handed out again.
#include <cstdint>

namespace Orvel {

class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual std::int32_t categoryType() const = 0;
  virtual std::int32_t entityType() const = 0;
  virtual void release() = 0;
  /// Called when the pool hands the object out again, after it is reactivated.
  virtual void prepareForReuse() = 0;
};

}  // namespace Orvel
