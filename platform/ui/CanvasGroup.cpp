/*
 * Holds the opacity and input settings of a subtree and combines them on demand by climbing from
 * an object to its ancestors.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void CanvasGroup::setAlpha(float alpha) {
  if (std::isnan(alpha)) {
    Log::error("[CanvasGroup::setAlpha] '{0}' refused an alpha that is not a number", name());
    return;
  }
  alpha_ = Mathf::clamp01(alpha);
}

CanvasGroup::Effect CanvasGroup::effectAt(const SceneObject& object) {
  Effect effect;
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    bool stop = false;
    for (const CanvasGroup* group : at->getComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      effect.alpha *= group->alpha_;
      effect.interactable = effect.interactable && group->interactable_;
      effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
      // The flag takes effect only after the loop, so the other groups on the same object still
      // count. A disabled group neither contributes nor stops the climb.
      stop = stop || group->ignoreParentGroups_;
    }
    if (stop) break;
  }
  return effect;
}

}  // namespace platform
