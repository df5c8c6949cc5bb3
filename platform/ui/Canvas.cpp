/*
 * Lays root canvases over the screen and flattens the canvases into one list of graphics from
 * bottom to top. Whether a canvas is a root is worked out on each call by walking its ancestors,
 * so enabling, disabling or reparenting one leaves no cached answer to update. Layout runs from
 * the screen size through the root's scaler to its rect transform. Drawing sorts the canvases that
 * have a place of their own, then walks the subtree of each in turn.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

/// The graphics of `object` and its active descendants in hierarchy order, without the subtrees of
/// nested canvases that are disabled or sort on their own.
void collectGraphics(const SceneObject& object, Canvas& batch, bool isBatchRoot, std::vector<Canvas::DrawnGraphic>& out) {
  // The batch's own canvas skips this test; otherwise a nested canvas that overrides sorting would
  // reject itself when drawOrder walks it as a batch.
  if (!isBatchRoot) {
    if (const Canvas* nested = object.getComponent<Canvas>(); nested && (!nested->enabled() || nested->overrideSorting())) {
      return;
    }
  }
  // An object's own graphics go in before those of its children, which puts a parent beneath what
  // it contains.
  for (Graphic* graphic : object.getComponents<Graphic>()) {
    if (graphic->enabled()) out.push_back({graphic, &batch, batch.sortingOrder(), 0});
  }
  const Transform& transform = object.transform();
  for (int i = 0; i < transform.childCount(); ++i) {
    const SceneObject& child = transform.child(i).sceneObject();
    if (child.activeSelf() && !child.isPendingDestroy()) collectGraphics(child, batch, false, out);
  }
}

/// The topmost enabled canvas among the ancestors of `canvas`'s object, or null.
Canvas* topmostCanvasAbove(const Canvas& canvas) {
  Canvas* top = nullptr;
  // The walk continues to the top of the hierarchy instead of stopping at a hit, so the last
  // enabled canvas found, the highest, wins.
  for (const Transform* above = canvas.transform().parent(); above; above = above->parent()) {
    if (Canvas* found = above->getComponent<Canvas>(); found && found->enabled()) top = found;
  }
  return top;
}

}  // namespace

// Layout -------------------------------------------------------------------------------------------

bool Canvas::isRootCanvas() const { return topmostCanvasAbove(*this) == nullptr; }

Canvas& Canvas::rootCanvas() {
  Canvas* top = topmostCanvasAbove(*this);
  return top ? *top : *this;
}

float Canvas::scaleFactor() const {
  const Canvas* top = topmostCanvasAbove(*this);
  // The scaler is looked up on the topmost canvas, so one on a nested canvas has no effect while
  // an enabled canvas is above it.
  const CanvasScaler* scaler = (top ? *top : *this).getComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->scaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

Rect Canvas::pixelRect() const {
  return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

RectTransform& Canvas::rectTransform() const { return sceneObject().addComponent<RectTransform>(); }

void Canvas::refreshLayout() {
  if (!isRootCanvas()) return;
  const float scale = scaleFactor();
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // At scale 2 a 1920 by 1080 screen gives a rectangle of 960 by 540 units centred on (960, 540),
  // which the scale stretches back over the full screen.
  rectTransform().drive(screen / scale, Vector3(screen.x * 0.5f, screen.y * 0.5f, 0.0f), scale);
}

void Canvas::forceUpdateCanvases() {
  Engine* engine = Engine::currentOrNull();
  if (!engine) return;
  engine->registry().forEach<Canvas>([](Canvas& canvas) {
    if (canvas.enabled() && canvas.isRootCanvas()) canvas.refreshLayout();
  });
}

std::vector<Canvas::DrawnGraphic> Canvas::drawOrder() {
  std::vector<Canvas*> batches;
  if (Engine* engine = Engine::currentOrNull()) {
    engine->registry().forEach<Canvas>([&batches](Canvas& canvas) {
      // A nested canvas with its own sorting starts a batch here because its parent's walk leaves
      // it out.
      if (canvas.enabled() && (canvas.overrideSorting_ || canvas.isRootCanvas())) batches.push_back(&canvas);
    });
  }
  std::stable_sort(batches.begin(), batches.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
  std::vector<DrawnGraphic> drawn;
  for (Canvas* batch : batches) collectGraphics(batch->sceneObject(), *batch, true, drawn);
  // Depth can only be numbered now, since it counts through all batches and not within one canvas.
  for (std::size_t i = 0; i < drawn.size(); ++i) drawn[i].depth = static_cast<int>(i);
  return drawn;
}

// Lifecycle ----------------------------------------------------------------------------------------

void Canvas::awake() {
  rectTransform();
  // Called for its side effect: the first call installs the event system in the engine.
  EventSystem::current();
}

void Canvas::onEnable() { refreshLayout(); }

}  // namespace platform
