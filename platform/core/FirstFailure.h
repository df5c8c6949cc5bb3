#pragma once
// Keeps the first exception of a batch of calls so that the batch can finish: every other call
// still runs, and the failure reaches the caller afterwards.
//
//   FirstFailure failure;
//   for (Object* object : due) failure.run([&] { destroy(*object); });
//   failure.rethrow();

#include <exception>

namespace platform {

class FirstFailure {
 public:
  template <typename Call>
  void run(Call&& call) {
    try {
      call();
    } catch (...) {
      if (!first_) first_ = std::current_exception();
    }
  }
  bool failed() const { return static_cast<bool>(first_); }
  const std::exception_ptr& first() const { return first_; }
  /// Throws the first exception kept, if any.
  void rethrow() const {
    if (first_) std::rethrow_exception(first_);
  }

 private:
  std::exception_ptr first_;
};

}  // namespace platform
