#pragma once
// Base of the widgets a player presses (Button, Toggle, Dropdown): whether it reacts, the graphic
// it tints to show its state, and the pointer tracking that state comes from. A widget is
// interactable when its own flag and every canvas group above it allow it; one that is not still
// takes the pointer events aimed at it (they do not fall through to its parents) and ignores them.

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEventHandler.h"

namespace platform {

class Graphic;

class Selectable : public Component, public PointerEventHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  /// The tints of the target graphic per state, times the multiplier.
  struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.961f, 0.961f, 0.961f, 1.0f};
    Color pressed{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabled{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
  };

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  /// The own flag and the canvas groups above.
  bool isInteractable() const;

  /// The graphic on its own object when it woke, unless set.
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void setTargetGraphic(Graphic* graphic);
  Transition transition() const { return transition_; }
  void setTransition(Transition transition);
  const ColorBlock& colors() const { return colors_; }
  void setColors(const ColorBlock& colors);

  State currentState() const;

  bool handlesPointerEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, const PointerEventData& data) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  /// Canvas groups change without telling: the tint follows them once per frame.
  void lateUpdate() override;
  void refreshTint();

 private:
  Ref<Graphic> targetGraphic_;
  bool targetChosen_ = false;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
};

}  // namespace platform
