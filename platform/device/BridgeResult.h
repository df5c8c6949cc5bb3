#pragma once
// The answer of a call across a native bridge (the Java side on Android, the plugin on iOS): a
// value, or the reason there is none ("not Android", a Java exception's message). Reading the
// value of a failed result throws BridgeError, so a caller that does not check lets the failure
// propagate instead of going on with a made-up value.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

class BridgeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename T>
class BridgeResult {
 public:
  static BridgeResult success(T value) { return BridgeResult(std::move(value), {}); }
  static BridgeResult failure(std::string error) {
    return BridgeResult(std::nullopt, std::move(error));
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  /// Throws BridgeError carrying `error()` when the call failed.
  const T& value() const {
    if (!value_) throw BridgeError(error_);
    return *value_;
  }
  T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }
  /// Empty on success.
  const std::string& error() const { return error_; }

 private:
  BridgeResult(std::optional<T> value, std::string error)
      : value_(std::move(value)), error_(std::move(error)) {}

  std::optional<T> value_;
  std::string error_;
};

}  // namespace platform
