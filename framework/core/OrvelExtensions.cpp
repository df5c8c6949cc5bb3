/*
 * Holds the helpers that need no template: random numbers, transform changes and sprite creation.
 * The three coordinate setters share one routine that reads the world position, changes one member
 * and writes the whole position back.
 */
#include "framework/core/OrvelExtensions.h"

#include "platform/log/Log.h"

#include "platform/engine/Engine.h"
#include "platform/math/Vector3.h"

namespace Orvel {

namespace {
// The member pointer selects the axis, so one body serves x, y and z. For a position of (1, 2, 3),
// setX with 9 writes (9, 2, 3) and returns 1, which a caller can keep to restore it.
float replaceWorldCoordinate(platform::Transform& transform, float platform::Vector3::*coordinate, float value) {
  platform::Vector3 position = transform.position();
  const float previous = position.*coordinate;
  position.*coordinate = value;
  transform.setPosition(position);
  return previous;
}
}  // namespace

float OrvelExtensions::random(platform::Vector2 v) { return platform::Engine::current().random().range(v.x, v.y); }

void OrvelExtensions::setScale(platform::Transform& transform, float scale) {
  transform.setLocalScale(platform::Vector3(scale, scale, scale));
}

float OrvelExtensions::setX(platform::Transform& transform, float value) {
  return replaceWorldCoordinate(transform, &platform::Vector3::x, value);
}

float OrvelExtensions::setY(platform::Transform& transform, float value) {
  return replaceWorldCoordinate(transform, &platform::Vector3::y, value);
}

float OrvelExtensions::setZ(platform::Transform& transform, float value) {
  return replaceWorldCoordinate(transform, &platform::Vector3::z, value);
}

std::shared_ptr<platform::Sprite> OrvelExtensions::convertToSprite(std::shared_ptr<platform::Texture> texture) {
  if (!texture) {
    platform::Log::error("[OrvelExtensions::convertToSprite] There is no texture to make a sprite of");
    return nullptr;
  }
  // The size is read before the texture is moved into the sprite; after the move the pointer is
  // null.
  const platform::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return platform::Sprite::create(std::move(texture), whole, platform::Vector2(0.0f, 0.0f),
                                  platform::Sprite::kDefaultPixelsPerUnit);
}

}  // namespace Orvel
