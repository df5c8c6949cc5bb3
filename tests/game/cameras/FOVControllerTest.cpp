/*
 * Checks that a newly added controller picks a field of view from the screen's width and height
 * and writes it to the camera tagged as the engine's main one. The fixture builds two follow
 * cameras, one tagged and one merely of type Main, so a mix-up of the two shows. The screen size
 * has to be set before the controller is added, since the tests read its choice straight
 * afterwards.
 */
#include "game/cameras/FOVController.h"

#include <gtest/gtest.h>

#include "framework/cameras/BaseCamera.h"
#include "framework/cameras/FollowCameraRig.h"
#include "game/flow/CameraType.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace fov_controller_test {

using platform::SceneObject;
using FollowCamera = Orvel::BaseCamera<CameraType>;

class FOVControllerTest : public EngineFixture {
 protected:
  // Declared before the cameras because members are initialised in order and both cameras are
  // created under this object's transform.
  SceneObject& rig = SceneObject::create("Cameras");
  // The engine's main camera is the one tagged as such, here not the follow camera of type Main.
  FollowCamera& tagged = addFollowCamera<FollowCamera>("Race", &rig.transform(), CameraType::Race, [](FollowCamera& c) {
    c.sceneObject().setTag(platform::Camera::kMainCameraTag);
  });
  FollowCamera& mainType = addFollowCamera<FollowCamera>("Main", &rig.transform(), CameraType::Main);

  // Switched off, as the camera manager may leave it before it chooses the live camera.
  void SetUp() override { tagged.disableCamera(); }
};

TEST_F(FOVControllerTest, PicksTheFieldOfViewFromTheScreenShapeAndSetsItOnTheEnginesMainCamera) {
  struct Case {
    const char* name;
    int width;
    int height;
    float fov;
  };
  // Both limits belong to the outer group: 900 / 1900 is 9:19 and gets 65, 1500 / 2000 is 3:4 and
  // gets 55. One pixel narrower, 1499 / 2000, falls between them and gets 60.
  const Case cases[] = {
      {"1080 x 1920 phone", 1080, 1920, 60.0f},  {"1125 x 2436 phone", 1125, 2436, 65.0f},
      {"exactly 9:19", 900, 1900, 65.0f},         {"1536 x 2048 tablet", 1536, 2048, 55.0f},
      {"exactly 3:4", 1500, 2000, 55.0f},         {"landscape", 1920, 1080, 55.0f},
      {"just taller than 3:4", 1499, 2000, 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Screen::setSize(c.width, c.height);
    // No case expects 30, so a value left from the previous case cannot pass for a fresh one.
    tagged.camera()->setFieldOfView(30.0f);
    auto& controller = SceneObject::create("FOV").addComponent<FOVController>();
    EXPECT_FLOAT_EQ(controller.currentFOV(), c.fov);
    EXPECT_FLOAT_EQ(tagged.FOV(), c.fov);
    EXPECT_FLOAT_EQ(mainType.FOV(), 60.0f) << "only the tagged camera";
    EXPECT_FLOAT_EQ(controller.defaultFOV(), 60.0f);
    platform::Object::destroyImmediate(controller.sceneObject());
  }
}

TEST_F(FOVControllerTest, WithoutAMainCameraItSaysSo) {
  // From here on the reference `tagged` must not be used. The untagged camera stays, to show that
  // it does not stand in.
  platform::Object::destroyImmediate(tagged.sceneObject());
  platform::LogCapture log;
  platform::Screen::setSize(1125, 2436);
  auto& controller = SceneObject::create("FOV").addComponent<FOVController>();
  EXPECT_FLOAT_EQ(controller.currentFOV(), 65.0f);
  EXPECT_TRUE(log.contains("[FOVController::updateFov] No camera is tagged MainCamera"));
  EXPECT_FLOAT_EQ(mainType.FOV(), 60.0f);
}

}  // namespace fov_controller_test
