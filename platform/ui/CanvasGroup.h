#pragma once
// Settings for a whole UI subtree: its opacity, whether its widgets react, and whether it catches
// pointers at all. Groups multiply and combine down the tree: an element's alpha is the product of
// the enabled groups on its object and above, up to and including the first group that ignores
// its parents; it is interactable or blocks rays only if all of them allow it.

#include "platform/scene/Component.h"

namespace platform {

class CanvasGroup : public Component {
 public:
  /// What the enabled groups at and above an object add up to.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };

  /// 0 (invisible) to 1; values outside are clamped, a value that is not a number is refused (logged).
  float alpha() const { return alpha_; }
  void setAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  /// False lets pointers pass through the subtree to what lies below.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  /// The groups above this one have no say below it.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void setIgnoreParentGroups(bool ignores) { ignoreParentGroups_ = ignores; }

  static Effect effectAt(const SceneObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace platform
