#pragma once
// Routines: C++20 coroutines hosted by a component and resumed by the frame loop.
//
//   Routine fadeOut(Image& image) {
//     for (float t = 0; t < 1; t += Time::deltaTime()) { ...; co_await nextFrame(); }
//     co_await waitForSeconds(0.5f);
//   }
//   startRoutine(fadeOut(image));
//
// A routine may `co_await` another routine: the inner one runs to its end first. Every wait
// suspends until a later frame, even a wait of zero seconds, so an endless loop that waits 0
// cannot hang the game.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/routine/CoroutineSupport.h"

namespace platform {

/// Identifies a started routine for `Component::stopRoutine`; 0 is no routine.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle& other) const { return id == other.id; }
};

/// What a suspended routine waits for; the scheduler checks it once per frame.
struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, Condition };
  Kind kind = Kind::NextFrame;
  double until = 0.0;               // game or real time at which to resume
  std::function<bool()> condition;  // resume once it returns true
  long long suspendedFrame = 0;     // never resume in the frame that suspended
};

namespace detail {
/// Shared by the promises of one started routine and its nested routines.
struct RoutineChain {
  coro::coroutine_handle<> leaf;  // the innermost suspended coroutine, resumed next
  RoutineWait wait;
  // Set when a coroutine suspends only to pass control to `leaf` (a nested routine starting, or
  // one ending into the routine that awaits it): the scheduler resumes `leaf` at once. A loop in
  // the scheduler instead of symmetric transfer, which clang compiles to tail calls that the
  // WebAssembly of older phone browsers cannot run.
  bool handOver = false;
  bool finished = false;
  std::exception_ptr failure;
};
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    detail::RoutineChain* chain = nullptr;
    coro::coroutine_handle<> continuation;  // the routine awaiting this one
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(coro::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool isValid() const { return static_cast<bool>(handle_); }

  // Awaiting a nested routine: it starts at once and the awaiting one continues after its end.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <typename Promise>
  void await_suspend(coro::coroutine_handle<Promise> awaiting) {
    nest(awaiting.promise().chain, awaiting);
  }
  void await_resume();

 private:
  friend class Routines;
  explicit Routine(Handle handle) : handle_(handle) {}
  void nest(detail::RoutineChain* chain, coro::coroutine_handle<> awaiting);
  Handle handle_ = nullptr;
};

/// A wait inside a routine; see the functions below.
class RoutineAwaiter {
 public:
  explicit RoutineAwaiter(RoutineWait wait) : wait_(std::move(wait)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<Routine::promise_type> routine);
  void await_resume() const noexcept {}

 private:
  RoutineWait wait_;
};

/// Resumes in the next frame.
RoutineAwaiter nextFrame();
/// Resumes in the first later frame at which `seconds` of scaled game time have passed.
RoutineAwaiter waitForSeconds(float seconds);
/// The same in real time, whatever the time scale.
RoutineAwaiter waitForSecondsRealtime(float seconds);
/// Resumes in the first later frame at which `condition` returns true. A condition that throws
/// ends its routine; the exception reaches the caller of the frame.
RoutineAwaiter waitUntil(std::function<bool()> condition);

}  // namespace platform
