/*
 * Makes sprites and turns unusable input into a logged null. The constructor checks nothing, so
 * the four-argument `create` does the checking and the other two factories go through it. `sliced`
 * adds its border last, while it still holds the only reference to the new sprite.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/log/Log.h"

namespace platform {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    Log::error("[Sprite::create] A sprite needs a texture");
    return nullptr;
  }
  const float width = static_cast<float>(texture->width());
  const float height = static_cast<float>(texture->height());
  // Written as a negated conjunction so that a NaN, which fails every comparison, is refused too.
  // Touching the edge is fine: in a texture 64 wide, x 32 with width 32 ends at 64 and passes;
  // width 33 does not.
  if (!(rect.width > 0.0f && rect.height > 0.0f && rect.xMin() >= 0.0f && rect.yMin() >= 0.0f &&
        rect.xMax() <= width && rect.yMax() <= height)) {
    Log::error("[Sprite::create] The rectangle ({0}, {1}, {2}, {3}) is not inside '{4}', which is {5} x {6} pixels",
               rect.x, rect.y, rect.width, rect.height, texture->name(), texture->width(), texture->height());
    return nullptr;
  }
  // `size` divides by the pixels per unit. The pivot may lie outside 0 to 1.
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit) || !std::isfinite(pivot.x) || !std::isfinite(pivot.y)) {
    Log::error("[Sprite::create] A sprite of '{0}' needs a positive pixels per unit and a finite pivot",
               texture->name());
    return nullptr;
  }
  return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit));
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture) {
  // Passes null on for the shared error, before the width is read.
  if (!texture) return create(nullptr, Rect());
  const Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return create(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::sliced(std::shared_ptr<Texture> texture, Border border) {
  std::shared_ptr<Sprite> sprite = create(std::move(texture));
  if (!sprite) return nullptr;
  const float values[] = {border.left, border.bottom, border.right, border.top};
  const bool usable =
      std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v) && v >= 0.0f; });
  // Opposite borders may meet: 32 + 32 fits a width of 64, 33 + 32 does not.
  const bool fits = border.left + border.right <= sprite->rect_.width && border.bottom + border.top <= sprite->rect_.height;
  if (!usable || !fits) {
    Log::error("[Sprite::sliced] The border ({0}, {1}, {2}, {3}) does not fit '{4}', which is {5} x {6} pixels",
               border.left, border.bottom, border.right, border.top, sprite->texture_->name(),
               sprite->texture_->width(), sprite->texture_->height());
    return nullptr;
  }
  sprite->border_ = border;
  return sprite;
}

}  // namespace platform
