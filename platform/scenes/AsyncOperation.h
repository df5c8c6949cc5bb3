#pragma once
// A scene load or unload in progress, shared between the scene loading module and whoever asked
// for it. A load's progress climbs from 0 to 0.9 while it loads, waits there while activation is
// not allowed, and reads 1 with `isDone` once the scene is active. See SceneLoading for timing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scenes/LoadSceneMode.h"

namespace platform {

class Scene;

class AsyncOperation {
 public:
  using Callback = std::function<void(AsyncOperation& operation)>;
  enum class Kind { Load, Unload };

  /// Progress a load reaches when its scene is ready to activate.
  static constexpr float kReadyProgress = 0.9f;

  Kind kind() const { return kind_; }
  const std::string& sceneName() const { return sceneName_; }
  LoadSceneMode mode() const { return mode_; }

  // State ----------------------------------------------------------------------------------------

  /// 0 to 0.9 while loading, 1 once done (failed operations included).
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// Done without doing its work: an unknown scene, a refused unload, a builder that threw.
  bool failed() const { return failed_; }
  /// The scene a load made, while it stays loaded; null before activation and after a failure.
  Scene* scene() const { return scene_.get(); }

  // Control --------------------------------------------------------------------------------------

  /// While false, a load holds at 0.9 instead of activating. Takes effect in the next frame.
  bool allowSceneActivation() const { return allowActivation_; }
  void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }

  /// Called once, when the operation is done (after the scene notifications of its change). On an
  /// operation that is done already it is called at once, so a late listener never waits forever.
  void onCompleted(Callback callback);

 private:
  friend class SceneLoading;

  AsyncOperation(Kind kind, std::string sceneName, LoadSceneMode mode, long long requestFrame)
      : kind_(kind), sceneName_(std::move(sceneName)), mode_(mode), requestFrame_(requestFrame) {}
  static std::shared_ptr<AsyncOperation> make(Kind kind, std::string sceneName, LoadSceneMode mode,
                                              long long requestFrame);

  /// Ends the operation and calls its completion callbacks.
  void finish(bool failed, Scene* scene);

  Kind kind_;
  std::string sceneName_;
  LoadSceneMode mode_;
  long long requestFrame_;            // frame count when asked for; work starts in a later frame
  double loadedSeconds_ = 0.0;   // real seconds of loading so far
  Ref<Scene> target_;            // the scene an unload removes
  Ref<Scene> scene_;
  std::vector<Callback> callbacks_;
  float progress_ = 0.0f;
  bool allowActivation_ = true;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace platform
