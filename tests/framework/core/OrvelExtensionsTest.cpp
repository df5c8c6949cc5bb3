/*
 * Checks static helpers for components, transforms, sprites and UI graphics, and the text of two
 * event names. Each helper test builds the small scene or asset it needs, calls the helper and
 * reads the result back from the platform objects. The coordinate test runs its rows on one shared
 * transform, so their order matters. The component test needs an engine step to carry out a
 * pending destroy.
 */
#include "framework/core/OrvelExtensions.h"

#include <gtest/gtest.h>

#include "framework/core/OrvelConstants.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace orvel_extensions_test {

using Orvel::OrvelExtensions;
using platform::SceneObject;
using platform::Vector3;

// Has no content, since only its type and address matter to the lookup.
class Health : public platform::Component {};

using OrvelExtensionsTest = EngineFixture;

TEST_F(OrvelExtensionsTest, GetOrAddComponentAddsOnlyWhenNoneIsLeft) {
  SceneObject& object = SceneObject::create("Player");
  // The helper is called on a transform but looks up and adds on the object that transform belongs
  // to.
  platform::Transform& caller = object.transform();

  Health& added = OrvelExtensions::GetOrAddComponent<Health>(caller);
  EXPECT_EQ(&OrvelExtensions::GetOrAddComponent<Health>(caller), &added);
  EXPECT_EQ(object.getComponents<Health>().size(), 1u);

  platform::Object::destroy(added);  // pending until the end of the frame: already gone for lookups
  Health& replacement = OrvelExtensions::GetOrAddComponent<Health>(caller);
  // The old component is still pending, so its memory is not free yet and the new one cannot land
  // at the same address.
  EXPECT_NE(&replacement, &added);
  // Carries out the destroy; the replacement must be the one that survives it.
  step();
  EXPECT_EQ(object.getComponent<Health>(), &replacement);
}

TEST_F(OrvelExtensionsTest, RandomStaysBetweenBothEndsIncluded) {
  // With equal ends the result is exact, so no tolerance is needed.
  EXPECT_EQ(OrvelExtensions::random(platform::Vector2(3.0f, 3.0f)), 3.0f);
  for (int i = 0; i < 1000; ++i) {
    const float value = OrvelExtensions::random(platform::Vector2(-1.5f, 2.0f));
    // ASSERT stops at the first value out of range instead of reporting up to 1000 failures.
    ASSERT_GE(value, -1.5f);
    ASSERT_LE(value, 2.0f);
  }
}

TEST_F(OrvelExtensionsTest, SetCoordinateReplacesOneWorldCoordinateAndReturnsTheOldOne) {
  SceneObject& parent = SceneObject::create("Parent");
  parent.transform().setPosition(Vector3(10.0f, 20.0f, 30.0f));
  platform::Transform& child = SceneObject::create("Child", parent.transform()).transform();
  // The parent's offset puts the child at world (11, 22, 33). A helper working on local values
  // would return 1 for x, not 11.
  child.setLocalPosition(Vector3(1.0f, 2.0f, 3.0f));

  // Applied one after another: each keeps what the ones before it set.
  struct Case {
    const char* name;
    // A plain function pointer, which fits because the helpers are static; it lets one loop cover
    // all three axes.
    float (*set)(platform::Transform&, float);
    float value;
    float previous;
    Vector3 after;
  };
  // Row y expects x = -4 because row x ran before it, and row z expects both earlier values.
  // Reordering the rows means recalculating previous and after.
  const Case cases[] = {
      {"x", &OrvelExtensions::setX, -4.0f, 11.0f, Vector3(-4.0f, 22.0f, 33.0f)},
      {"y", &OrvelExtensions::setY, 5.0f, 22.0f, Vector3(-4.0f, 5.0f, 33.0f)},
      {"z", &OrvelExtensions::setZ, 0.5f, 33.0f, Vector3(-4.0f, 5.0f, 0.5f)},
  };
  for (const Case& c : cases) {
    // Names the row in the failure messages of the checks below.
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(c.set(child, c.value), c.previous);
    const Vector3 position = child.position();
    // Compared with tolerance, since a world value passes through the parent's offset: x = -4 is a
    // local -14.
    EXPECT_FLOAT_EQ(position.x, c.after.x);
    EXPECT_FLOAT_EQ(position.y, c.after.y);
    EXPECT_FLOAT_EQ(position.z, c.after.z);
  }
}

TEST_F(OrvelExtensionsTest, SetScaleScalesEveryAxis) {
  platform::Transform& transform = SceneObject::create("Panel").transform();
  OrvelExtensions::setScale(transform, 0.5f);
  EXPECT_EQ(transform.localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(OrvelExtensionsTest, ConvertToSpriteCoversTheWholeTextureFromItsLowerLeftCorner) {
  // Unequal sides, so swapped width and height would show.
  const auto texture = std::make_shared<platform::Texture>("Badge", 64, 32);
  const std::shared_ptr<platform::Sprite> sprite = OrvelExtensions::convertToSprite(texture);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture(), texture);
  EXPECT_EQ(sprite->rect().x, 0.0f);
  EXPECT_EQ(sprite->rect().y, 0.0f);
  EXPECT_EQ(sprite->rect().width, 64.0f);
  EXPECT_EQ(sprite->rect().height, 32.0f);
  EXPECT_EQ(sprite->pivot(), platform::Vector2(0.0f, 0.0f));
  // At 100 pixels per unit the 64 by 32 texture covers 0.64 by 0.32 units.
  EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);

  // Created after the successful conversion, so the message can come only from the call with null.
  platform::LogCapture log;
  EXPECT_EQ(OrvelExtensions::convertToSprite(nullptr), nullptr);
  EXPECT_TRUE(log.contains("no texture"));
}

TEST_F(OrvelExtensionsTest, SetAlphaOnImagesAndTexts) {
  SceneObject& canvas = SceneObject::create<platform::RectTransform>("Canvas");
  canvas.addComponent<platform::Canvas>();
  auto& image = SceneObject::create<platform::RectTransform>("Image", canvas.transform()).addComponent<platform::Image>();
  auto& text = SceneObject::create<platform::RectTransform>("Text", canvas.transform()).addComponent<platform::Text>();
  // The colour channels differ from one another, so a helper that touched or swapped them would
  // fail the comparison.
  image.setColor(platform::Color(1.0f, 0.5f, 0.25f, 1.0f));
  text.setColor(platform::Color(0.1f, 0.2f, 0.3f, 0.9f));
  OrvelExtensions::setAlpha(image, 0.5f);
  OrvelExtensions::setAlpha(text, 0.0f);
  EXPECT_EQ(image.color(), platform::Color(1.0f, 0.5f, 0.25f, 0.5f));
  EXPECT_EQ(text.color(), platform::Color(0.1f, 0.2f, 0.3f, 0.0f));
}

TEST(OrvelConstantsTest, EveryEventNameEqualsItsFieldName) {
  // The string repeats the field name letter by letter, so renaming a field means changing its
  // text as well.
  EXPECT_EQ(Orvel::OrvelConstants::Events::SETTINGS_SOUND_STATE_CHANED, "SETTINGS_SOUND_STATE_CHANED");
  EXPECT_EQ(Orvel::OrvelConstants::Events::ON_JOB_SCENE_CHANGE, "ON_JOB_SCENE_CHANGE");
}

}  // namespace orvel_extensions_test
