#pragma once
// The screens' pictures, drawn by code as white shapes with soft edges: an image's colour tints
// them. Each shape is drawn for the size asked for, so it is never stretched out of its
// proportions, and once per size while something shows it (platform::SpriteCache): images of one
// shape share its texture. A rounded rectangle keeps only its corners and one straight pixel
// between them, as a sliced sprite that draws the same pixels as the whole picture.

#include <memory>

#include "platform/math/Vector2.h"
#include "platform/ui/Sprite.h"

class UISprites {
 public:
  UISprites() = delete;

  /// A rectangle of `size` pixels whose corners are rounded by `radius` pixels (sliced where its
  /// straight part is wider than a pixel).
  static std::shared_ptr<platform::Sprite> roundedRectangle(platform::Vector2 size, float radius);
  /// A disc filling a square of `diameter` pixels.
  static std::shared_ptr<platform::Sprite> circle(float diameter);
  /// An arrow pointing down (a head over a shaft) in a box of `size` pixels.
  static std::shared_ptr<platform::Sprite> arrowDown(platform::Vector2 size);
  /// A triangle with its tip up in a box of `size` pixels: the warning sign's shape.
  static std::shared_ptr<platform::Sprite> triangle(platform::Vector2 size);

  // Icons in a square of `side` pixels, drawn to be read at a glance on a small switch. The parts
  // that change with a switch's state come apart, so the switch shows or hides them.

  /// A speaker: its box and its cone, facing right.
  static std::shared_ptr<platform::Sprite> speaker(float side);
  /// Two sound waves to the right of the speaker.
  static std::shared_ptr<platform::Sprite> soundWaves(float side);
  /// A phone standing upright, its outline and its home button.
  static std::shared_ptr<platform::Sprite> phone(float side);
  /// The buzz of a vibrating phone: two short arcs on each side of it.
  static std::shared_ptr<platform::Sprite> vibrationWaves(float side);
  /// A stroke from the upper left to the lower right: what is off.
  static std::shared_ptr<platform::Sprite> slash(float side);
  /// A coin seen from the front: a disc with a ring pressed into it.
  static std::shared_ptr<platform::Sprite> coin(float side);
};
