/*
 * Checks how a horizontal field of view becomes the engine camera's vertical angle and
 * orthographic size for a given screen shape. A table runs the conversion with a new camera object
 * per row, then a second test keeps one object and changes the screen and the settings under it.
 * Expected values depend on the screen size in force when the component is enabled, stepped or
 * written to, so the size is set first.
 */
#include "framework/cameras/HorizontalCamera.h"

#include <gtest/gtest.h>

#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace horizontal_camera_test {

using Orvel::HorizontalCamera;
using platform::Screen;

class HorizontalCameraTest : public EngineFixture {
 protected:
  platform::SceneObject& object = platform::SceneObject::create("Camera");
  platform::Camera& camera = object.addComponent<platform::Camera>();
};

TEST_F(HorizontalCameraTest, TheVerticalFieldOfViewKeepsTheHorizontalOneAtEveryAspect) {
  struct Case {
    const char* name;
    int width;
    int height;
    float horizontalDegrees;
    platform::Vector2 limits;
    float verticalDegrees;
    float orthographicSize;
  };
  // The angle is 2 * atan(tan(horizontal / 2) / aspect), held within the limits: at 1000x2000 the
  // aspect is 0.5, so 60 degrees gives 2 * atan(0.577 / 0.5), about 98.2. The size is 5 / aspect
  // and ignores the limits, as 8.89 beside the capped 100 shows.
  const Case cases[] = {
      {"square: the same angle", 1000, 1000, 60.0f, {0.0f, 180.0f}, 60.0f, 5.0f},
      {"twice as tall as wide", 1000, 2000, 60.0f, {0.0f, 180.0f}, 98.213211f, 10.0f},
      {"landscape gets a smaller angle", 1920, 1080, 60.0f, {0.0f, 180.0f}, 35.983398f, 2.8125f},
      {"a narrow screen stops at the upper limit", 1080, 1920, 90.0f, {30.0f, 100.0f}, 100.0f, 8.888889f},
      {"a wide screen stops at the lower limit", 1920, 1080, 60.0f, {40.0f, 100.0f}, 40.0f, 2.8125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::setSize(c.width, c.height);
    platform::SceneObject& holder = platform::SceneObject::create("Camera");
    // Limits and angle are written while the object is inactive, so that enabling it computes from
    // both.
    holder.setActive(false);
    auto& view = holder.addComponent<platform::Camera>();
    auto& horizontal = holder.addComponent<HorizontalCamera>();
    horizontal.setFovMinMax(c.limits);
    horizontal.setFieldOfView(c.horizontalDegrees);
    holder.setActive(true);  // adjusts when enabled
    EXPECT_NEAR(view.fieldOfView(), c.verticalDegrees, 1e-3f);
    EXPECT_NEAR(view.orthographicSize(), c.orthographicSize, 1e-4f);
    platform::Object::destroyImmediate(holder);
  }
}

TEST_F(HorizontalCameraTest, ANewScreenShapeIsPickedUpInTheNextFrame) {
  Screen::setSize(1000, 1000);
  auto& horizontal = object.addComponent<HorizontalCamera>();
  EXPECT_NEAR(camera.fieldOfView(), 60.0f, 1e-3f);

  Screen::setSize(1000, 2000);
  EXPECT_NEAR(camera.fieldOfView(), 60.0f, 1e-3f) << "not before the frame step";
  step();
  EXPECT_NEAR(camera.fieldOfView(), 98.213211f, 1e-3f);
  EXPECT_NEAR(camera.orthographicSize(), 10.0f, 1e-4f);

  // Writing a setting refreshes at once.
  horizontal.setOrthographicSize(2.0f);
  // 2 / 0.5 = 4 on the camera, while the getter still returns the authored 2.
  EXPECT_NEAR(camera.orthographicSize(), 4.0f, 1e-4f);
  EXPECT_FLOAT_EQ(horizontal.OrthographicSize(), 2.0f);
  horizontal.setFieldOfView(90.0f);
  EXPECT_NEAR(camera.fieldOfView(), 126.869896f, 1e-3f);
  EXPECT_FLOAT_EQ(horizontal.FieldOfView(), 90.0f);
}

}  // namespace horizontal_camera_test
