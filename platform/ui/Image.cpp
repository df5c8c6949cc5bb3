/*
 * Works out which part of its rectangle an image covers: `pictureRect` fits the sprite's aspect
 * ratio, then `drawnRect` cuts the result to the fill. Both compute afresh from the current
 * settings at each call.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// A refused value leaves the old amount in place.
void Image::setFillAmount(float amount) {
  if (std::isnan(amount)) {
    Log::error("[Image::setFillAmount] '{0}' refused a fill amount that is not a number", name());
    return;
  }
  fillAmount_ = Mathf::clamp01(amount);
}

void Image::setNativeSize() {
  if (!sprite_) return;
  // A sprite 200 pixels wide at 50 pixels per unit becomes 400 units wide. This is the final size
  // only where the anchors coincide; spread anchors add to it.
  rectTransform().setSizeDelta(sprite_->rect().size() * (Sprite::kDefaultPixelsPerUnit / sprite_->pixelsPerUnit()));
}

Rect Image::pictureRect() const {
  Rect area = rectTransform().rect();
  if (preserveAspect_ && sprite_ && area.width > 0.0f && area.height > 0.0f) {
    const float spriteAspect = sprite_->rect().width / sprite_->rect().height;
    const float areaAspect = area.width / area.height;
    // A 200 by 100 sprite in a 100 by 100 area is the wider one: it keeps width 100, gets height
    // 50 and moves up by 25.
    if (spriteAspect > areaAspect) {
      const float height = area.width / spriteAspect;
      area = Rect(area.x, area.y + (area.height - height) * 0.5f, area.width, height);
    } else {
      const float width = area.height * spriteAspect;
      area = Rect(area.x + (area.width - width) * 0.5f, area.y, width, area.height);
    }
  }
  return area;
}

Rect Image::drawnRect() const {
  const Rect area = pictureRect();
  if (type_ != Type::Filled) return area;
  switch (fillMethod_) {
    case FillMethod::Horizontal: {
      const float width = area.width * fillAmount_;
      // At 0.25 a width of 200 leaves 50, starting at the left edge, or 150 further right for
      // origin 1. Any origin but 1 counts as left.
      return Rect(fillOrigin_ == 1 ? area.xMax() - width : area.x, area.y, width, area.height);
    }
    case FillMethod::Vertical: {
      const float height = area.height * fillAmount_;
      return Rect(area.x, fillOrigin_ == 1 ? area.yMax() - height : area.y, area.width, height);
    }
    case FillMethod::Radial360:
      break;
  }
  return area;
}

}  // namespace platform
