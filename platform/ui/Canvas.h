#pragma once
// A screen-space overlay: the root of a UI tree, drawn over the 3D scene. A root canvas (one with
// no enabled canvas above it) lays its rect transform over the whole screen: its rectangle is the
// screen size divided by the scale factor of the CanvasScaler on its object (1 without one), its
// world position the screen centre, so world units below it are screen pixels from the lower-left
// corner. A canvas inside another one is laid out like any rect transform and draws as part of its
// parent, unless it overrides the sorting.
//
// Drawing order: canvases by sorting order (lower first, so higher ones are on top; equal orders in
// scene and hierarchy order), and inside a canvas in hierarchy order (later siblings on top).
//
// The layout follows the screen at the start of every frame (the event system asks for it) and at
// `forceUpdateCanvases`. A canvas makes sure the engine has an event system when it wakes.

#include <vector>

#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

namespace platform {

class Graphic;
class RectTransform;

class Canvas : public Component {
 public:
  using RegisteredAs = Canvas;  // kept in the engine's registry (ComponentRegistry)

  /// One graphic in the drawing order of all canvases.
  struct DrawnGraphic {
    Graphic* graphic = nullptr;
    /// The canvas whose sorting order places it: a root canvas, or a nested one that overrides.
    Canvas* sortingCanvas = nullptr;
    int sortingOrder = 0;
    /// Position in the drawing order, 0 first (bottom).
    int depth = 0;
  };

  // Sorting --------------------------------------------------------------------------------------

  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  /// A nested canvas with its own sorting order instead of drawing as part of its parent.
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool overrides) { overrideSorting_ = overrides; }

  // Layout ---------------------------------------------------------------------------------------

  bool isRootCanvas() const;
  /// The topmost enabled canvas at or above this one.
  Canvas& rootCanvas();
  /// Screen pixels per unit of this canvas's tree: the root canvas's CanvasScaler.
  float scaleFactor() const;
  /// The screen pixels the canvas covers: the whole screen.
  Rect pixelRect() const;
  RectTransform& rectTransform() const;
  /// A root canvas lays itself over the screen as it is now; a nested one does nothing.
  void refreshLayout();

  /// Every root canvas follows the screen now.
  static void forceUpdateCanvases();
  /// The graphics of every active canvas, enabled and on active objects, bottom first.
  static std::vector<DrawnGraphic> drawOrder();

 protected:
  void awake() override;
  void onEnable() override;

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

}  // namespace platform
