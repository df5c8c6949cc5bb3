#pragma once
// A facility that takes part in the frame loop (physics, the UI event system, render data, the
// audio mixer). The engine calls its hooks at fixed points of every frame, in the order modules
// were added.

namespace platform {

class EngineModule {
 public:
  virtual ~EngineModule() = default;

  /// After input is polled, before any fixed step.
  virtual void afterInput() {}
  /// After the `fixedUpdate` of all components, once per fixed step.
  virtual void fixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
  /// After `lateUpdate`, before deferred destructions.
  virtual void afterLateUpdate() {}
  /// Last in every frame, after the deferred destructions: the frame's state is final.
  virtual void frameEnd() {}
  /// The application quits (Engine::quit), after the components heard of it.
  virtual void applicationQuitting() {}
  /// The application was paused or resumed, lost or regained focus (between frames, from a
  /// backend), after the components heard of it.
  virtual void applicationPaused(bool paused) { (void)paused; }
  virtual void applicationFocused(bool focused) { (void)focused; }
  /// When the engine shuts down, before the scenes are destroyed.
  virtual void shutdown() {}
};

}  // namespace platform
