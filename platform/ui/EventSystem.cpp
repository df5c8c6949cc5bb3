/*
 * Turns the frame's mouse and touch state into pointer events on scene objects. Each frame the
 * canvases are laid out first, then the owner of the primary press is decided, then touches are
 * read, and the mouse only when there are none. Every finger and mouse button has a tracked
 * pointer whose state passes through hover, press, move and release. Those steps find the topmost
 * graphic under a point, climb its parents to an object that handles the event, and send it there.
 * Handlers may change the scene while they run, so targets are kept as handles between events.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventHandler.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

SceneObject* parentOf(const SceneObject& object) {
  Transform* parent = object.transform().parent();
  return parent ? &parent->sceneObject() : nullptr;
}

bool hasHandler(const SceneObject& object, PointerEventType type) {
  for (PointerEventHandler* handler : object.getComponents<PointerEventHandler>()) {
    // The handler interface knows nothing of being enabled, so the component behind it is asked;
    // one that is disabled or inactive does not count and the search moves on to the parent.
    const auto* component = dynamic_cast<const Component*>(handler);
    if (component && component->isActiveAndEnabled() && handler->handlesPointerEvent(type)) return true;
  }
  return false;
}

/// Calls every enabled handler of `type` on the object. Over handles: a handler may destroy the
/// object or the others.
void send(SceneObject* target, PointerEventType type, const PointerEventData& data) {
  if (!target) return;
  std::vector<Ref<Component>> handlers;
  for (PointerEventHandler* handler : target->getComponents<PointerEventHandler>()) {
    handlers.emplace_back(dynamic_cast<Component*>(handler));
  }
  for (const Ref<Component>& handle : handlers) {
    // Each handle is resolved just before its turn. If an earlier handler destroyed this component
    // the result is null, the cast below keeps it null, and the component is skipped. The enabled
    // test is repeated for the same reason.
    Component* component = handle.get();
    auto* handler = dynamic_cast<PointerEventHandler*>(component);
    if (handler && component->isActiveAndEnabled() && handler->handlesPointerEvent(type)) {
      handler->onPointerEvent(type, data);
    }
  }
}

/// The first object from `start` up through its parents with a handler of one of the types.
SceneObject* findHandler(SceneObject* start, std::initializer_list<PointerEventType> types) {
  // The nearest object wins whichever type it handles: the order of the types does not make a
  // farther object preferable.
  for (SceneObject* object = start; object; object = parentOf(*object)) {
    for (PointerEventType type : types) {
      if (hasHandler(*object, type)) return object;
    }
  }
  return nullptr;
}

std::vector<Ref<SceneObject>> chainFrom(SceneObject* object) {
  std::vector<Ref<SceneObject>> chain;
  for (; object; object = parentOf(*object)) chain.emplace_back(object);
  return chain;
}

bool contains(const std::vector<Ref<SceneObject>>& chain, const SceneObject* object) {
  return std::any_of(chain.begin(), chain.end(), [&](const Ref<SceneObject>& link) { return link.get() == object; });
}

}  // namespace

EventSystem& EventSystem::current() {
  Engine& engine = Engine::current();
  // Created on first use, so callers need no setup step; later calls return the same module.
  if (EventSystem* installed = engine.module<EventSystem>()) return *installed;
  return engine.addModule(std::make_unique<EventSystem>());
}

// Queries ------------------------------------------------------------------------------------------

std::vector<RaycastResult> EventSystem::raycastAll(Vector2 screenPoint) const {
  const std::vector<Canvas::DrawnGraphic> drawn = Canvas::drawOrder();
  std::vector<RaycastResult> hits;
  // The drawing order is bottom first, so walking it backwards puts the topmost hit at the front,
  // which topmostAt relies on.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    Graphic& graphic = *it->graphic;
    if (!graphic.raycastTarget() || !graphic.raycastHits(screenPoint)) continue;
    if (!CanvasGroup::effectAt(graphic.sceneObject()).blocksRaycasts) continue;
    SceneObject& object = graphic.sceneObject();
    hits.push_back({Ref<SceneObject>(object), Ref<Graphic>(graphic), object.layer(), it->sortingOrder, it->depth, screenPoint});
  }
  return hits;
}

bool EventSystem::primaryPressOnUI() {
  Engine* engine = Engine::currentOrNull();
  // Unlike current(), this only looks: without an engine or an installed event system the answer
  // is false and nothing is created.
  const EventSystem* installed = engine ? engine->module<EventSystem>() : nullptr;
  return installed && installed->isPrimaryPressOnUI();
}

bool EventSystem::isPointerOverUI() const { return isPointerOverUI(Engine::current().input().pointerPosition()); }

bool EventSystem::isPointerOverUI(Vector2 screenPoint) const {
  const std::vector<RaycastResult> hits = raycastAll(screenPoint);
  // Hits on graphics in other layers do not count as UI here, although topmostAt still returns
  // them as event targets.
  return std::any_of(hits.begin(), hits.end(), [](const RaycastResult& hit) { return hit.layer == RectTransform::kUILayer; });
}

SceneObject* EventSystem::topmostAt(Vector2 screenPoint) const {
  const std::vector<RaycastResult> hits = raycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().sceneObject.get();
}

void EventSystem::setDragThreshold(float pixels) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // too; the old threshold then stays.
  if (!(pixels >= 0.0f) || !std::isfinite(pixels)) {
    Log::error("[EventSystem::setDragThreshold] The drag threshold must be a length of 0 or more pixels, not {0}", pixels);
    return;
  }
  dragThreshold_ = pixels;
}

// Frame --------------------------------------------------------------------------------------------

void EventSystem::afterInput() {
  // Must come before any hit test, or pointers would be tested against rectangles from the
  // previous screen size.
  Canvas::forceUpdateCanvases();
  const InputState& input = Engine::current().input();
  const Vector2 mouse = input.pointerPosition();
  // A finger moves the primary pointer too: the mouse counts as moved only in frames without one.
  const bool mouseMoved = mouse != lastMousePosition_;
  lastMousePosition_ = mouse;
  decidePrimaryOwner(input);
  readTouches(input);
  if (input.touchCount() == 0) readMouse(input, mouseMoved);
}

// Read before the widgets hear of the press, so a button that hides at its click still owns it. A
// press and release in one frame are one tap: the position is where it landed.
void EventSystem::decidePrimaryOwner(const InputState& input) {
  if (input.mouseButtonDown(0)) {
    primaryPressOnUI_ = isPointerOverUI(input.pointerPosition());
  } else if (!input.mouseButton(0) && !input.mouseButtonUp(0)) {
    // The answer is cleared only in a frame where the button is neither held nor just released, so
    // code that reacts to the release can still ask who owned the press.
    primaryPressOnUI_ = false;
  }
}

EventSystem::Pointer& EventSystem::pointer(int id, PointerButton button) {
  // Creates the entry on first use. Fingers use their own ids and mouse buttons negative ones, so
  // the two do not collide.
  Pointer& found = pointers_[id];
  found.id = id;
  found.button = button;
  return found;
}

void EventSystem::readTouches(const InputState& input) {
  for (const Touch& touch : input.touches()) {
    auto tracked = pointers_.find(touch.fingerId);
    const bool down = tracked != pointers_.end() && tracked->second.down;
    switch (touch.phase) {
      case TouchPhase::Began:
        if (!down) {
          Pointer& finger = pointer(touch.fingerId, PointerButton::Left);
          finger.position = touch.position;
          // Hover precedes the press so that a widget hears PointerEnter before PointerDown.
          hover(finger, topmostAt(touch.position));
          press(finger);
        }
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (down && touch.position != tracked->second.position) {
          move(tracked->second, touch.position);
          hover(tracked->second, topmostAt(touch.position));
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        Pointer& finger = pointer(touch.fingerId, PointerButton::Left);
        if (!down) {  // down and up within one frame: a tap
          // The press is placed where the finger came from. A touch ending at (110, 50) with a
          // delta of (10, 0) is pressed at (100, 50), and the move below then carries it the
          // remaining 10 pixels, which may start a drag.
          finger.position = touch.position - touch.deltaPosition;
          hover(finger, topmostAt(finger.position));
          press(finger);
        }
        // Moving first delivers the last stretch of a drag and makes the release test the final
        // position.
        move(finger, touch.position);
        release(finger, touch.phase == TouchPhase::Canceled);
        // Sends the exits still due while the pointer exists; erasing it alone would leave widgets
        // hovered.
        hover(finger, nullptr);
        pointers_.erase(touch.fingerId);
        break;
      }
    }
  }
  // A finger the input no longer reports is gone without an Ended phase.
  std::vector<int> vanished;
  // Ids are gathered first and handled in a second loop, because erasing an entry here would
  // invalidate the iteration.
  for (const auto& entry : pointers_) {
    const int id = entry.first;
    const bool reported = std::any_of(input.touches().begin(), input.touches().end(),
                                      [&](const Touch& touch) { return touch.fingerId == id; });
    // Mouse pointers have negative ids and never appear among the touches, so they must be left
    // out or they would be dropped each time.
    if (id >= 0 && !reported) vanished.push_back(id);
  }
  for (int id : vanished) {
    Pointer& finger = pointers_[id];
    if (finger.down) release(finger, true);
    hover(finger, nullptr);
    pointers_.erase(id);
  }
}

void EventSystem::readMouse(const InputState& input, bool mouseMoved) {
  const Vector2 position = input.pointerPosition();
  bool changed = mouseMoved;
  for (int button = 0; button < InputState::kMouseButtons; ++button) {
    // Button 0 becomes -1 and button 1 becomes -2, which keeps 0 and above free for fingers.
    const int id = -(button + 1);
    Pointer& mouse = pointer(id, static_cast<PointerButton>(button));
    if (mouse.down) move(mouse, position);
    mouse.position = position;
    // The release of an earlier press is handled before a new press, so letting go and pressing
    // again within one frame gives two separate presses.
    if (input.mouseButtonUp(button) && mouse.down) {
      release(mouse, false);
      changed = true;
    }
    if (input.mouseButtonDown(button)) {
      if (button == 0) hover(mouse, topmostAt(position));
      press(mouse);
      // Pressed but no longer held means that the button also came up this frame, so the click is
      // completed at once.
      if (!input.mouseButton(button)) release(mouse, false);
      changed = true;
    }
  }
  // Only the left button's pointer hovers, and only when the mouse did something.
  if (changed) hover(pointer(-1, PointerButton::Left), topmostAt(position));
}

void EventSystem::press(Pointer& pointer) {
  pointer.down = true;
  pointer.dragging = false;
  pointer.clickEligible = true;
  pointer.pressPosition = pointer.position;
  pointer.lastPosition = pointer.position;
  PointerEventData data{pointer.id, pointer.button, pointer.position, Vector2::zero(), pointer.pressPosition, false};
  // Held as a handle because the PointerDown handlers run before the searches below use it again.
  const Ref<SceneObject> hit(topmostAt(pointer.position));
  SceneObject* downTarget = findHandler(hit.get(), {PointerEventType::PointerDown});
  send(downTarget, PointerEventType::PointerDown, data);
  // When nothing above the hit takes PointerDown, the nearest click handler owns the press, so a
  // widget that handles only clicks still gets them.
  pointer.pressTarget = downTarget ? downTarget : findHandler(hit.get(), {PointerEventType::PointerClick});
  // Searched separately from the press target, so a press on a child can become a drag of a parent
  // that handles dragging.
  pointer.dragTarget =
      findHandler(hit.get(), {PointerEventType::BeginDrag, PointerEventType::Drag, PointerEventType::EndDrag});
}

void EventSystem::move(Pointer& pointer, Vector2 position) {
  const Vector2 delta = position - pointer.lastPosition;
  pointer.position = position;
  // Updated even when no event follows, so that each delta covers one step and not the whole way
  // since the press.
  pointer.lastPosition = position;
  if (!pointer.down || delta == Vector2::zero() || !pointer.dragTarget) return;
  PointerEventData data{pointer.id, pointer.button, position, delta, pointer.pressPosition, pointer.dragging};
  if (!pointer.dragging &&
      (position - pointer.pressPosition).sqrMagnitude() >= dragThreshold_ * dragThreshold_) {
    pointer.dragging = data.dragging = true;
    send(pointer.dragTarget.get(), PointerEventType::BeginDrag, data);
    // A drag taken over by another object ends the press: the pressed widget gets its PointerUp
    // now and no click later. If one object has both roles it keeps the press and can still be
    // clicked after the drag.
    if (pointer.pressTarget != pointer.dragTarget) {
      send(pointer.pressTarget.get(), PointerEventType::PointerUp, data);
      pointer.pressTarget = nullptr;
      pointer.clickEligible = false;
    }
  }
  // The step that starts a drag also sends its movement, so BeginDrag is followed by a Drag in the
  // same call.
  if (pointer.dragging) send(pointer.dragTarget.get(), PointerEventType::Drag, data);
}

void EventSystem::release(Pointer& pointer, bool canceled) {
  const PointerEventData data{pointer.id, pointer.button, pointer.position, Vector2::zero(), pointer.pressPosition,
                              pointer.dragging};
  // The targets are copied and the pointer reset before any handler runs, so the events below do
  // not depend on state that a handler could change.
  const Ref<SceneObject> pressTarget = pointer.pressTarget;
  const Ref<SceneObject> dragTarget = pointer.dragTarget;
  const bool clicks = !canceled && pointer.clickEligible;
  const bool dragged = pointer.dragging;
  pointer.down = false;
  pointer.dragging = false;
  pointer.clickEligible = false;
  pointer.pressTarget = nullptr;
  pointer.dragTarget = nullptr;

  send(pressTarget.get(), PointerEventType::PointerUp, data);
  // A click needs the release to land on something whose nearest click handler is the object that
  // was pressed; sliding off a button before letting go cancels it. The hit test runs after
  // PointerUp and so sees what that handler changed.
  if (clicks && pressTarget && findHandler(topmostAt(data.position), {PointerEventType::PointerClick}) == pressTarget.get()) {
    send(pressTarget.get(), PointerEventType::PointerClick, data);
  }
  // Also sent when the pointer was canceled, so a drag that began is closed even though no click
  // follows.
  if (dragged) send(dragTarget.get(), PointerEventType::EndDrag, data);
}

// Exits go to what the pointer left, leaf first; enters to what it reached, leaf first. Objects it
// is still over (the common parents) hear neither.
void EventSystem::hover(Pointer& pointer, SceneObject* over) {
  if (!pointer.hovered.empty() && pointer.hovered.front().get() == over) return;
  if (pointer.hovered.empty() && !over) return;
  std::vector<Ref<SceneObject>> reached = chainFrom(over);
  const std::vector<Ref<SceneObject>> left = std::move(pointer.hovered);
  // The new chain is stored before any event goes out, so the pointer already holds its new state
  // while handlers run.
  pointer.hovered = reached;
  const PointerEventData data{pointer.id, pointer.button, pointer.position, Vector2::zero(), pointer.pressPosition,
                              pointer.dragging};
  for (const Ref<SceneObject>& object : left) {
    if (object && !contains(reached, object.get())) send(object.get(), PointerEventType::PointerExit, data);
  }
  for (const Ref<SceneObject>& object : reached) {
    if (object && !contains(left, object.get())) send(object.get(), PointerEventType::PointerEnter, data);
  }
}

}  // namespace platform
