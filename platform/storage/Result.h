#pragma once
// The outcome of an operation that can fail for reasons outside the program (a missing file, a
// damaged save, a value of the wrong type): either a value or a message saying what went wrong.
// Storage code returns these instead of throwing, so a caller decides what a failure costs.
//
//   Result<std::string> text = FileSystem::readFile(path);
//   if (!text) Log::error("[Loader::load] {0}", text.error());
//
// Functions return `Failure{"message"}` for the error case and the value itself otherwise.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

/// What a failure says about the thing it concerns, for callers that must tell the cases apart
/// (a save that is damaged is set aside; one that cannot be read just now is left alone).
enum class FailureKind {
  /// The thing is wrong in itself: damaged content, a value of the wrong type, a FIFO where a
  /// file belongs. Trying again gives the same answer.
  Invalid,
  /// Nothing is there.
  Missing,
  /// The thing could not be reached just now (permission denied, an I/O error, too many open
  /// files, no memory left). It says nothing about the thing itself.
  Unavailable,
};

/// The error case of a Result: a message for a person, naming the thing and the reason.
struct Failure {
  std::string message;
  FailureKind kind = FailureKind::Invalid;
};

template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Failure failure) : error_(std::move(failure.message)), kind_(failure.kind) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  /// Reading the value of a failed result is a programming error and throws.
  const T& value() const& { return checked(); }
  T& value() & { return checked(); }
  T&& value() && { return std::move(checked()); }
  const T& operator*() const& { return checked(); }
  T& operator*() & { return checked(); }
  const T* operator->() const { return &checked(); }
  T* operator->() { return &checked(); }

  T valueOr(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

  /// Empty when the result holds a value.
  const std::string& error() const { return error_; }
  /// Meaningful only for a failed result.
  FailureKind failureKind() const { return kind_; }
  /// The failure as it came, to pass it on; meaningful only for a failed result.
  Failure failure() const { return Failure{error_, kind_}; }

 private:
  T& checked() {
    if (!value_) throw std::logic_error("Result: no value, the operation failed: " + error_);
    return *value_;
  }
  const T& checked() const {
    if (!value_) throw std::logic_error("Result: no value, the operation failed: " + error_);
    return *value_;
  }

  std::optional<T> value_;
  std::string error_;
  FailureKind kind_ = FailureKind::Invalid;
};

/// The outcome of an operation that gives nothing back but can fail.
template <>
class Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failed_(true), error_(std::move(failure.message)), kind_(failure.kind) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  /// Empty when the operation succeeded.
  const std::string& error() const { return error_; }
  /// Meaningful only for a failed result.
  FailureKind failureKind() const { return kind_; }
  Failure failure() const { return Failure{error_, kind_}; }

 private:
  bool failed_ = false;
  std::string error_;
  FailureKind kind_ = FailureKind::Invalid;
};

}  // namespace platform
