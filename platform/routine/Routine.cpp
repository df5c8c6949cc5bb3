/*
 * Control passes between nested routines through a shared chain record, whose `leaf` names the
 * coroutine to resume next. Starting or ending a nested routine changes `leaf` and sets
 * `handOver`; a timed or conditional wait stores its terms there and leaves `handOver` alone. A
 * nested failure stays in its own promise until the awaiting routine rethrows it, and only the
 * outermost one reports to the chain.
 */
#include "platform/routine/Routine.h"

#include "platform/engine/Engine.h"

namespace platform {

void Routine::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> self) noexcept {
  promise_type& promise = self.promise();
  if (promise.continuation) {
    promise.chain->leaf = promise.continuation;
    promise.chain->handOver = true;
    return;
  }
  promise.chain->finished = true;
  promise.chain->failure = promise.failure;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The old coroutine frame is destroyed before its handle is overwritten, or it would leak.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::nest(detail::RoutineChain* chain, coro::coroutine_handle<> awaiting) {
  promise_type& promise = handle_.promise();
  // The nested routine needs the chain before it first runs, because its own waits and its end
  // write through it.
  promise.chain = chain;
  promise.continuation = awaiting;
  chain->leaf = handle_;
  chain->handOver = true;
}

void Routine::await_resume() {
  // Rethrows inside the awaiting routine, which can catch the failure like one from an ordinary
  // call.
  if (handle_ && handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
}

void RoutineAwaiter::await_suspend(coro::coroutine_handle<Routine::promise_type> routine) {
  const FrameTime& time = Engine::current().time();
  detail::RoutineChain& chain = *routine.promise().chain;
  chain.wait = std::move(wait_);
  chain.wait.suspendedFrame = time.frameCount;
  // `until` holds a duration up to here and a point in time afterwards: 0.5 seconds awaited at
  // time 12 becomes 12.5. Counting therefore starts at the `co_await`, not when the awaiter was
  // made.
  if (chain.wait.kind == RoutineWait::Kind::GameSeconds) chain.wait.until += time.time;
  if (chain.wait.kind == RoutineWait::Kind::RealSeconds) chain.wait.until += Engine::current().realtimeSinceStartup();
  chain.leaf = routine;
}

RoutineAwaiter nextFrame() { return RoutineAwaiter(RoutineWait{}); }

RoutineAwaiter waitForSeconds(float seconds) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::GameSeconds;
  wait.until = seconds;
  return RoutineAwaiter(std::move(wait));
}

RoutineAwaiter waitForSecondsRealtime(float seconds) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::RealSeconds;
  wait.until = seconds;
  return RoutineAwaiter(std::move(wait));
}

RoutineAwaiter waitUntil(std::function<bool()> condition) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Condition;
  wait.condition = std::move(condition);
  return RoutineAwaiter(std::move(wait));
}

}  // namespace platform
