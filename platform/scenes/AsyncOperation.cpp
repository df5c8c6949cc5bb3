/*
 * Creates load and unload operations and ends them, holding completion callbacks until the result
 * is known.
 */
#include "platform/scenes/AsyncOperation.h"

#include "platform/scene/Scene.h"

namespace platform {

std::shared_ptr<AsyncOperation> AsyncOperation::make(Kind kind, std::string sceneName, LoadSceneMode mode,
                                                     long long requestFrame) {
  return std::shared_ptr<AsyncOperation>(new AsyncOperation(kind, std::move(sceneName), mode, requestFrame));
}

void AsyncOperation::onCompleted(Callback callback) {
  if (!callback) return;
  if (done_) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AsyncOperation::finish(bool failed, Scene* scene) {
  if (done_) return;
  done_ = true;
  failed_ = failed;
  progress_ = 1.0f;
  scene_ = Ref<Scene>(scene);
  // `done_` is set and the list swapped out beforehand, so a callback that registers another one
  // has it called at once and never changes the vector being walked.
  std::vector<Callback> callbacks;
  callbacks.swap(callbacks_);
  for (const Callback& callback : callbacks) callback(*this);
}

}  // namespace platform
