#pragma once
// The UI's side of input: ray casts of screen points into the canvases, and pointer events for the
// widgets under the pointers. An engine module; a canvas installs it when it wakes.
//
// Every frame, right after input is applied, the canvases follow the screen and each pointer (each
// finger, or the mouse buttons when no finger is down) is read: the topmost element under a
// pointer that goes down is pressed; the events go to the first object from it up through its
// parents that handles them. A release over the object that took the press (or over a child that
// passes the click up to it) clicks it; a release elsewhere does not. Moving a pressed pointer by
// the drag threshold begins a drag of the first drag handler above the pressed element, which then
// follows every move until the release ends it; a drag that belongs to another object than the
// press lifts the press without a click.
//
// A press of the primary pointer that lands on the UI belongs to the UI, decided before any widget
// hears of it: until its release, that frame included, `isPrimaryPressOnUI` says so, and the
// game's own readers of the pointer leave the press, its moves and its release alone. A quick
// click whose press and release fall in one frame, or a button that hides at its click, is so
// never read a second time as a touch of the scene.
//
//   Queries   raycastAll, isPointerOverUI, isPrimaryPressOnUI, primaryPressOnUI
//   Settings  dragThreshold

#include <map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/engine/EngineModule.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Graphic;
class InputState;
class SceneObject;

/// One UI element under a screen point.
struct RaycastResult {
  Ref<SceneObject> sceneObject;
  Ref<Graphic> graphic;
  /// Of the scene object; the UI layer is 5.
  int layer = 0;
  /// Of the canvas that places the element in the drawing order.
  int sortingOrder = 0;
  /// Position in the drawing order of all canvases, 0 at the bottom.
  int depth = 0;
  Vector2 screenPosition;
};

class EventSystem final : public EngineModule {
 public:
  static constexpr float kDefaultDragThreshold = 10.0f;

  /// The running engine's event system, installed on first use. Throws std::logic_error when no
  /// engine runs.
  static EventSystem& current();

  // Queries --------------------------------------------------------------------------------------

  /// Every element under the point, topmost first: raycast targets that are enabled, on active
  /// objects of active canvases, not under a canvas group that lets rays through.
  std::vector<RaycastResult> raycastAll(Vector2 screenPoint) const;
  /// Whether any element on the UI layer is under the primary pointer's position.
  bool isPointerOverUI() const;
  bool isPointerOverUI(Vector2 screenPoint) const;
  /// Whether the primary pointer's press now down (or released in this frame) landed on the UI.
  bool isPrimaryPressOnUI() const { return primaryPressOnUI_; }
  /// The same for the running engine; false when no engine runs or no UI was ever installed.
  static bool primaryPressOnUI();

  // Settings -------------------------------------------------------------------------------------

  /// Pixels a pressed pointer must move from where it went down before a drag begins; not
  /// negative, else refused (logged).
  float dragThreshold() const { return dragThreshold_; }
  void setDragThreshold(float pixels);

  void afterInput() override;

 private:
  struct Pointer {
    int id = 0;
    PointerButton button = PointerButton::Left;
    bool down = false;
    bool dragging = false;
    bool clickEligible = false;
    Vector2 position;
    Vector2 lastPosition;
    Vector2 pressPosition;
    Ref<SceneObject> pressTarget;  // takes the release and the click
    Ref<SceneObject> dragTarget;
    std::vector<Ref<SceneObject>> hovered;  // the object under the pointer and its parents
  };

  Pointer& pointer(int id, PointerButton button);
  SceneObject* topmostAt(Vector2 screenPoint) const;
  void readTouches(const InputState& input);
  void readMouse(const InputState& input, bool mouseMoved);
  void press(Pointer& pointer);
  void move(Pointer& pointer, Vector2 position);
  void release(Pointer& pointer, bool canceled);
  void hover(Pointer& pointer, SceneObject* over);
  void decidePrimaryOwner(const InputState& input);

  std::map<int, Pointer> pointers_;  // by pointer id
  Vector2 lastMousePosition_;
  float dragThreshold_ = kDefaultDragThreshold;
  bool primaryPressOnUI_ = false;
};

}  // namespace platform
