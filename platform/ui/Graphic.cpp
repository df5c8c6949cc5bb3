/*
 * Finds the canvas a graphic belongs to, works out its final colour and tests screen points
 * against its rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform& Graphic::rectTransform() const { return sceneObject().addComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
  for (const Transform* at = &transform(); at; at = at->parent()) {
    // A disabled canvas is passed over and the search goes on to its parents.
    if (Canvas* found = at->getComponent<Canvas>(); found && found->enabled()) return found;
  }
  return nullptr;
}

Color Graphic::renderColor() const {
  Color drawn = color_ * tint_;
  // A drawn alpha of 0.8 under a group effect of 0.5 becomes 0.4.
  drawn.a *= CanvasGroup::effectAt(sceneObject()).alpha;
  return drawn;
}

bool Graphic::raycastHits(Vector2 screenPoint) const { return rectTransform().containsScreenPoint(screenPoint); }

void Graphic::awake() { rectTransform(); }

}  // namespace platform
