/*
 * Checks how a camera turns world points into screen and viewport points and back, casts rays,
 * builds its matrices, is found among other cameras and refuses bad settings. Most conversion
 * tests either run through forEachSetup, which repeats a check over screen shapes, projections and
 * poses, or build one camera with makeCamera. Expected points are built from the camera's own
 * transform, so they hold for any pose. The screen size and the scene are shared state: tests that
 * set no size count on starting with 1080 by 1920, and loops destroy their camera before making
 * the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/MathAssertions.h"
#include "platform/math/Plane.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

using math_test::near;

// A screen size in pixels, with a name that appears in failure messages.
struct ScreenShape {
  const char* name;
  int width;
  int height;
};

// Taller than wide, wider than tall, and square, so that a mix-up of width and height or an
// inverted aspect shows up in at least two of them.
const ScreenShape kShapes[] = {
    {"portrait 9:16", 1080, 1920},
    {"landscape 16:9", 1920, 1080},
    {"square", 1000, 1000},
};

struct CameraPose {
  Vector3 position;
  Vector3 eulerDegrees;
};

// From no rotation, to pitch and yaw, to all three angles with roll. Several tests pick entries 1
// and 2 by index, so reordering the table changes what they cover.
const CameraPose kPoses[] = {
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {{3.0f, 12.0f, -20.0f}, {35.0f, -20.0f, 0.0f}},
    {{-7.0f, 2.0f, 5.0f}, {-10.0f, 160.0f, 15.0f}},
};

class CameraTest : public EngineFixture {
 protected:
  // With the default pose the camera sits at the origin and looks along +z, which tests using
  // plain world coordinates rely on. The camera stays in the scene until its object is destroyed,
  // and until then it can be found by the static lookups.
  Camera& makeCamera(const std::string& name = "Camera", CameraPose pose = {}) {
    SceneObject& object = SceneObject::create(name);
    object.transform().setPosition(pose.position);
    object.transform().setEulerAngles(pose.eulerDegrees);
    return object.addComponent<Camera>();
  }

  /// Every screen shape, both projections and every pose.
  void forEachSetup(const std::function<void(Camera&, const std::string&)>& check) {
    for (const ScreenShape& shape : kShapes) {
      // The size is set before the camera is made and stays in force for all six cameras of this
      // shape. With three shapes, two projections and three poses the check runs 18 times.
      Screen::setSize(shape.width, shape.height);
      for (bool orthographic : {false, true}) {
        for (const CameraPose& pose : kPoses) {
          Camera& camera = makeCamera("Camera", pose);
          camera.setOrthographic(orthographic);
          const std::string where =
              std::string(shape.name) + (orthographic ? ", orthographic" : ", perspective") +
              ", camera at (" + std::to_string(pose.position.x) + ", " +
              std::to_string(pose.position.y) + ", " + std::to_string(pose.position.z) + ")";
          check(camera, where);
          // The check must not keep the reference, since the camera is gone as soon as it returns.
          Object::destroyImmediate(camera.sceneObject());
        }
      }
    }
  }
};

// ---- Conversions -----------------------------------------------------------------------------

TEST_F(CameraTest, ScreenToWorldAndBackIsTheSamePoint) {
  forEachSetup([](Camera& camera, const std::string& where) {
    const float w = static_cast<float>(camera.pixelWidth());
    const float h = static_cast<float>(camera.pixelHeight());
    // The z of a screen point is the depth in world units, not a pixel value. The last point lies
    // outside the screen, left of it and above it: conversions extrapolate and do not clamp to the
    // edges.
    const Vector3 screenPoints[] = {{0.0f, 0.0f, 1.0f},          {w, h, 50.0f},
                                    {w * 0.5f, h * 0.5f, 10.0f}, {123.0f, 456.0f, 7.5f},
                                    {w, 0.0f, 300.0f},           {-40.0f, h + 80.0f, 2.0f}};
    for (const Vector3& screenPoint : screenPoints) {
      const Vector3 world = camera.screenToWorldPoint(screenPoint);
      EXPECT_TRUE(near(camera.worldToScreenPoint(world), screenPoint, 0.02f))
          << where << ", screen point (" << screenPoint.x << ", " << screenPoint.y << ", "
          << screenPoint.z << ")";
    }
    const Transform& pose = camera.transform();
    // The opposite direction, with points placed relative to the camera so that they are in front
    // of it in every pose. The tolerance is in world units here, while the one above is mostly in
    // pixels.
    const Vector3 worldPoints[] = {pose.position() + pose.forward() * 4.0f + pose.right() * 1.5f,
                                   pose.position() + pose.forward() * 90.0f - pose.up() * 20.0f};
    for (const Vector3& world : worldPoints) {
      EXPECT_TRUE(near(camera.screenToWorldPoint(camera.worldToScreenPoint(world)), world, 1e-3f))
          << where;
    }
  });
}

TEST_F(CameraTest, APointOnTheAxisIsAtTheScreenCentreAtItsDistance) {
  forEachSetup([](Camera& camera, const std::string& where) {
    const Transform& pose = camera.transform();
    const Vector3 screen = camera.worldToScreenPoint(pose.position() + pose.forward() * 25.0f);
    EXPECT_TRUE(near(screen,
                     {static_cast<float>(Screen::width()) * 0.5f,
                      static_cast<float>(Screen::height()) * 0.5f, 25.0f},
                     0.01f))
        << where;
  });
}

TEST_F(CameraTest, DepthIsMeasuredAlongForwardNotAsDistance) {
  forEachSetup([](Camera& camera, const std::string& where) {
    const Transform& pose = camera.transform();
    const Vector3 offAxis =
        pose.position() + pose.forward() * 10.0f + pose.right() * 3.0f + pose.up() * 2.0f;
    // The point is sqrt(100 + 9 + 4), about 10.63, away from the camera, but its depth is just the
    // 10 units along forward.
    EXPECT_NEAR(camera.worldToScreenPoint(offAxis).z, 10.0f, 1e-4f) << where;
    EXPECT_NEAR(camera.worldToScreenPoint(pose.position() - pose.forward() * 5.0f).z, -5.0f, 1e-4f)
        << where << ": behind the camera the depth is negative";
  });
}

TEST_F(CameraTest, WorldRightIsScreenRightAndUpIsUpWithTheOriginLowerLeft) {
  for (bool orthographic : {false, true}) {
    Camera& camera = makeCamera();
    camera.setOrthographic(orthographic);
    const Vector3 centre = camera.worldToScreenPoint({0.0f, 0.0f, 10.0f});
    const Vector3 right = camera.worldToScreenPoint({1.0f, 0.0f, 10.0f});
    const Vector3 up = camera.worldToScreenPoint({0.0f, 1.0f, 10.0f});
    // Only the direction is compared, because the size of the shift in pixels differs between the
    // projections. The y check next to it makes sure that moving right does not also move the
    // point up or down.
    EXPECT_GT(right.x, centre.x) << "orthographic " << orthographic;
    EXPECT_NEAR(right.y, centre.y, 1e-3f);
    EXPECT_GT(up.y, centre.y) << "orthographic " << orthographic;
    EXPECT_NEAR(up.x, centre.x, 1e-3f);
    // Pixel (0, 0) has to land left of and below the axis, which fixes the origin at the lower
    // left; a top-left origin would give a positive y.
    const Vector3 lowerLeft = camera.screenToWorldPoint({0.0f, 0.0f, 10.0f});
    EXPECT_LT(lowerLeft.x, 0.0f);
    EXPECT_LT(lowerLeft.y, 0.0f);
    Object::destroyImmediate(camera.sceneObject());
  }
}

TEST_F(CameraTest, FieldOfViewSpansTheScreenHeight) {
  for (float fov : {30.0f, 60.0f, 90.0f, 120.0f}) {
    Camera& camera = makeCamera();
    camera.setFieldOfView(fov);
    const float depth = 8.0f;
    // Half the visible height at this depth. For 90 degrees it is 8 * tan(45) = 8, and a point
    // that high must land exactly on the top row.
    const float halfHeight = depth * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    const Vector3 top = camera.worldToScreenPoint({0.0f, halfHeight, depth});
    EXPECT_NEAR(top.y, static_cast<float>(Screen::height()), 0.05f) << "fov " << fov;
    // The field of view is vertical and the width follows from the aspect: on the 1080 by 1920
    // screen 90 degrees reach 8 * 0.5625 = 4.5 units to the side.
    const Vector3 side = camera.worldToScreenPoint({halfHeight * camera.aspect(), 0.0f, depth});
    EXPECT_NEAR(side.x, static_cast<float>(Screen::width()), 0.05f) << "fov " << fov;
    Object::destroyImmediate(camera.sceneObject());
  }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
  for (const ScreenShape& shape : kShapes) {
    Screen::setSize(shape.width, shape.height);
    Camera& camera = makeCamera("Camera", kPoses[1]);
    camera.setOrthographic(true);
    camera.setOrthographicSize(4.0f);
    const Transform& pose = camera.transform();
    // Two depths far apart, because a perspective projection could match one of them by chance but
    // not both.
    for (float depth : {1.0f, 30.0f}) {
      const Vector3 topCentre = pose.position() + pose.up() * 4.0f + pose.forward() * depth;
      EXPECT_TRUE(near(camera.worldToScreenPoint(topCentre),
                       {shape.width * 0.5f, static_cast<float>(shape.height), depth}, 0.02f))
          << shape.name << ": the size does not depend on the depth";
      // Half the width is the size times the aspect, for example 4 * 16 / 9, about 7.11 units on
      // the landscape screen.
      const Vector3 rightCentre =
          pose.position() + pose.right() * (4.0f * camera.aspect()) + pose.forward() * depth;
      EXPECT_TRUE(near(camera.worldToScreenPoint(rightCentre),
                       {static_cast<float>(shape.width), shape.height * 0.5f, depth}, 0.02f))
          << shape.name;
    }
    Object::destroyImmediate(camera.sceneObject());
  }
}

TEST_F(CameraTest, ViewportAndScreenPointsDifferByTheScreenSize) {
  Screen::setSize(800, 600);
  Camera& camera = makeCamera("Camera", kPoses[2]);
  // x scales with the width and y with the height: 0.25 * 800 = 200 and 0.5 * 600 = 300. The depth
  // passes through unchanged.
  EXPECT_TRUE(near(camera.viewportToScreenPoint({0.25f, 0.5f, 3.0f}), {200.0f, 300.0f, 3.0f}));
  EXPECT_TRUE(near(camera.screenToViewportPoint({200.0f, 300.0f, 3.0f}), {0.25f, 0.5f, 3.0f}));
  const Vector3 world = camera.viewportToWorldPoint({0.25f, 0.75f, 6.0f});
  // Viewport y 0.75 is pixel row 450 of 600, so both routes must reach the same world point.
  EXPECT_TRUE(near(camera.screenToWorldPoint({200.0f, 450.0f, 6.0f}), world, 1e-4f));
  EXPECT_TRUE(near(camera.worldToViewportPoint(world), {0.25f, 0.75f, 6.0f}, 1e-4f));
}

// ---- Rays ------------------------------------------------------------------------------------

TEST_F(CameraTest, RayThroughTheScreenCentreStartsOnTheNearPlaneAlongForward) {
  forEachSetup([](Camera& camera, const std::string& where) {
    const Transform& pose = camera.transform();
    const Ray ray = camera.screenPointToRay({static_cast<float>(Screen::width()) * 0.5f,
                                             static_cast<float>(Screen::height()) * 0.5f, 0.0f});
    EXPECT_TRUE(near(ray.direction, pose.forward(), 1e-4f)) << where;
    // The ray starts on the near plane and not at the camera itself, so distances along it are
    // shorter by the near distance than those measured from the camera.
    EXPECT_TRUE(near(ray.origin, pose.position() + pose.forward() * camera.nearClipPlane(), 1e-4f))
        << where;
  });
}

TEST_F(CameraTest, PerspectiveRaysFanOutByTheFieldOfView) {
  Camera& camera = makeCamera("Camera", kPoses[1]);
  camera.setFieldOfView(50.0f);
  const Transform& pose = camera.transform();
  const Ray top =
      camera.screenPointToRay({Screen::width() * 0.5f, static_cast<float>(Screen::height()), 0.0f});
  // The top edge is half the field of view away from the axis, 50 / 2 = 25 degrees. An angle has
  // no sign, so the dot product below tells up from down.
  EXPECT_NEAR(Vector3::angle(top.direction, pose.forward()), 25.0f, 1e-2f);
  EXPECT_NEAR(top.direction.magnitude(), 1.0f, 1e-5f);
  EXPECT_GT(Vector3::dot(top.direction, pose.up()), 0.0f) << "the top of the screen looks up";
  // Every point of the ray is seen at the pixel the ray was cast through.
  const Vector3 pixel{300.0f, 1700.0f, 0.0f};
  const Ray ray = camera.screenPointToRay(pixel);
  // Distance 0 is the start of the ray on the near plane. The depth changes along the ray, but the
  // pixel must not.
  for (float along : {0.0f, 5.0f, 200.0f}) {
    const Vector3 seen = camera.worldToScreenPoint(ray.getPoint(along));
    EXPECT_NEAR(seen.x, pixel.x, 0.05f);
    EXPECT_NEAR(seen.y, pixel.y, 0.05f);
  }
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndStartWhereThePixelIs) {
  Camera& camera = makeCamera("Camera", kPoses[2]);
  camera.setOrthographic(true);
  const Transform& pose = camera.transform();
  const Ray corner = camera.screenPointToRay({0.0f, 0.0f, 0.0f});
  const Ray centre =
      camera.screenPointToRay({Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f});
  EXPECT_TRUE(near(corner.direction, pose.forward(), 1e-5f));
  EXPECT_TRUE(near(centre.direction, pose.forward(), 1e-5f));
  // From the middle of the near plane down by the size and left by the size times the aspect. With
  // the default size of 5 and an aspect of 0.5625 that is 5 down and 2.8125 left.
  const Vector3 expectedCorner = pose.position() + pose.forward() * camera.nearClipPlane() -
                                 pose.up() * camera.orthographicSize() -
                                 pose.right() * (camera.orthographicSize() * camera.aspect());
  EXPECT_TRUE(near(corner.origin, expectedCorner, 1e-4f));
}

TEST_F(CameraTest, RayFromAPixelMeetsTheGroundWhereThePixelShowsIt) {
  // Ten units up, ten back and pitched down by 45 degrees, so the axis of the camera runs exactly
  // through the world origin.
  Camera& camera = makeCamera("Camera", {{0.0f, 10.0f, -10.0f}, {45.0f, 0.0f, 0.0f}});
  const Plane ground(Vector3::up(), Vector3::zero());
  float enter = 0.0f;
  const Ray centre =
      camera.screenPointToRay({Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f});
  // The distance is used on the next line, so a miss has to end the test here.
  ASSERT_TRUE(ground.raycast(centre, enter));
  EXPECT_TRUE(near(centre.getPoint(enter), Vector3::zero(), 1e-3f));
  const Vector3 onGround{2.0f, 0.0f, 3.0f};
  // A full picking round trip: the ground point is projected to its pixel, and the ray through
  // that pixel has to meet the plane at the same point again.
  const Ray ray = camera.screenPointToRay(camera.worldToScreenPoint(onGround));
  ASSERT_TRUE(ground.raycast(ray, enter));
  EXPECT_TRUE(near(ray.getPoint(enter), onGround, 1e-3f));
}

// ---- Matrices --------------------------------------------------------------------------------

TEST_F(CameraTest, ViewMatrixIsTheInverseOfThePoseAndIgnoresScale) {
  Camera& camera = makeCamera("Camera", kPoses[1]);
  // An uneven scale makes any leak visible: if the view matrix took it in, the point 2 units ahead
  // would come out at z = 2 / 4 = 0.5 instead of 2.
  camera.transform().setLocalScale({2.0f, 3.0f, 4.0f});
  const Transform& pose = camera.transform();
  const Matrix4x4 view = camera.worldToCameraMatrix();
  EXPECT_TRUE(near(view.multiplyPoint3x4(pose.position()), Vector3::zero(), 1e-4f));
  // Camera space has +z pointing forward, so points in front of the camera have a positive z.
  EXPECT_TRUE(near(view.multiplyPoint3x4(pose.position() + pose.forward() * 2.0f),
                   {0.0f, 0.0f, 2.0f}, 1e-4f));
  EXPECT_TRUE(near(view.multiplyPoint3x4(pose.position() + pose.up()), {0.0f, 1.0f, 0.0f}, 1e-4f));
  EXPECT_TRUE(near(view * camera.cameraToWorldMatrix(), Matrix4x4::identity(), 1e-5f));
}

TEST_F(CameraTest, ProjectionMapsTheClipPlanesToTheClipCube) {
  for (bool orthographic : {false, true}) {
    Camera& camera = makeCamera();
    camera.setOrthographic(orthographic);
    camera.setClipPlanes(0.5f, 200.0f);
    const Matrix4x4 projection = camera.projectionMatrix();
    // The near plane maps to -1 and the far plane to 1. In perspective these values come out only
    // after the division by w, so the test needs multiplyPoint and not the 3x4 variant.
    EXPECT_NEAR(projection.multiplyPoint({0.0f, 0.0f, 0.5f}).z, -1.0f, 1e-4f) << orthographic;
    EXPECT_NEAR(projection.multiplyPoint({0.0f, 0.0f, 200.0f}).z, 1.0f, 1e-4f) << orthographic;
    Object::destroyImmediate(camera.sceneObject());
  }
}

// ---- Aspect ----------------------------------------------------------------------------------

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
  Camera& camera = makeCamera();
  EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f) << "the default phone screen";
  Screen::setSize(1920, 1080);
  EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
  camera.setAspect(2.0f);
  // Once an aspect is set, a new screen size no longer changes it.
  Screen::setSize(1000, 1000);
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
  EXPECT_TRUE(camera.hasExplicitAspect());
  // The set aspect shapes the projection: a point at the right edge of a 2:1 view.
  const float halfHeight = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
  // With the default field of view of 60 degrees half the height at depth 10 is about 5.77, so the
  // right edge of a 2:1 view is at x = 11.55, which is viewport x = 1.
  EXPECT_NEAR(camera.worldToViewportPoint({2.0f * halfHeight, 0.0f, 10.0f}).x, 1.0f, 1e-4f);
  camera.resetAspect();
  // After the reset the aspect comes from the current 1000 by 1000 screen, not from the size that
  // applied when the aspect was set.
  EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
}

// ---- Finding cameras -------------------------------------------------------------------------

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr) << "no camera at all";
  Camera& untagged = makeCamera("Untagged");
  EXPECT_EQ(Camera::main(), nullptr) << "a camera without the tag is not the main one";

  // Both cameras carry the tag, so the only thing that rules them out is the disabled component in
  // one case and the inactive object in the other.
  Camera& disabled = makeCamera("Disabled");
  disabled.sceneObject().setTag(Camera::kMainCameraTag);
  disabled.setEnabled(false);
  Camera& inactive = makeCamera("Inactive");
  inactive.sceneObject().setTag(Camera::kMainCameraTag);
  inactive.sceneObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr) << "disabled and inactive cameras do not count";

  Camera& first = makeCamera("First");
  first.sceneObject().setTag(Camera::kMainCameraTag);
  Camera& second = makeCamera("Second");
  second.sceneObject().setTag(Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), &first);

  first.setEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  disabled.setEnabled(true);
  // This camera was created before First and Second, so it goes ahead of them once enabled. The
  // order in which cameras are enabled plays no part.
  EXPECT_EQ(Camera::main(), &disabled) << "hierarchy order decides between tagged cameras";
  // The list ignores the tag but leaves out First, which is now disabled, and the one on the
  // inactive object. It keeps hierarchy order.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&untagged, &disabled, &second}));
}

TEST_F(CameraTest, MainCameraUnderAnInactiveParentDoesNotCount) {
  SceneObject& rig = SceneObject::create("Rig");
  SceneObject& object = SceneObject::create("Eye", rig.transform());
  object.setTag(Camera::kMainCameraTag);
  Camera& camera = object.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &camera);
  // The object of the camera is still switched on itself; what counts is whether all its parents
  // are active too.
  rig.setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, LiveCameraIsTheOneDrawnLast) {
  EXPECT_EQ(Camera::live(), nullptr);
  Camera& background = makeCamera("Background");
  background.setDepth(-1.0f);
  // Keeps the default depth, which lies between the -1 of the background and the 5 of the overlay.
  Camera& game = makeCamera("Game");
  Camera& overlay = makeCamera("Overlay");
  overlay.setDepth(5.0f);
  EXPECT_EQ(Camera::live(), &overlay);
  overlay.setEnabled(false);
  EXPECT_EQ(Camera::live(), &game);
  Camera& sameDepth = makeCamera("SameDepth");
  EXPECT_EQ(Camera::live(), &sameDepth) << "of equal depths the later one is drawn over";
  // One camera drops out through its object and the other through its component, leaving only the
  // background despite its lowest depth.
  sameDepth.sceneObject().setActive(false);
  game.setEnabled(false);
  EXPECT_EQ(Camera::live(), &background);
}

// ---- Settings --------------------------------------------------------------------------------

TEST_F(CameraTest, NonsenseSettingsAreRefusedWithAMessage) {
  struct Case {
    const char* what;
    std::function<void(Camera&)> set;
  };
  const Case cases[] = {
      {"a field of view of 0", [](Camera& c) { c.setFieldOfView(0.0f); }},
      {"a field of view of 180", [](Camera& c) { c.setFieldOfView(180.0f); }},
      {"a NaN field of view", [](Camera& c) { c.setFieldOfView(std::nanf("")); }},
      {"a near plane of 0", [](Camera& c) { c.setNearClipPlane(0.0f); }},
      {"a near plane beyond the far one", [](Camera& c) { c.setNearClipPlane(2000.0f); }},
      {"a far plane before the near one", [](Camera& c) { c.setFarClipPlane(0.1f); }},
      {"an orthographic size of 0", [](Camera& c) { c.setOrthographicSize(0.0f); }},
      {"a negative aspect", [](Camera& c) { c.setAspect(-1.0f); }},
  };
  for (const Case& c : cases) {
    Camera& camera = makeCamera("Broken");
    // A new capture for each case, opened after the camera exists, so the single expected error
    // can only come from the setter under test.
    LogCapture log;
    c.set(camera);
    EXPECT_EQ(log.count(LogLevel::Error), 1u) << c.what;
    EXPECT_TRUE(log.contains("'Broken'")) << c.what << ": the message names the camera";
    // All settings are compared with their defaults after each case, so a refused call may neither
    // change its own value nor disturb another. Exact equality is right because nothing should
    // have been written.
    EXPECT_EQ(camera.fieldOfView(), 60.0f) << c.what;
    EXPECT_EQ(camera.nearClipPlane(), 0.3f) << c.what;
    EXPECT_EQ(camera.farClipPlane(), 1000.0f) << c.what;
    EXPECT_EQ(camera.orthographicSize(), 5.0f) << c.what;
    EXPECT_FALSE(camera.hasExplicitAspect()) << c.what;
    Object::destroyImmediate(camera.sceneObject());
  }
}

TEST_F(CameraTest, CullingMaskSelectsLayersByBit) {
  Camera& camera = makeCamera();
  EXPECT_TRUE(camera.drawsLayer(0));
  EXPECT_TRUE(camera.drawsLayer(31)) << "every layer by default";
  // Bit n of the mask stands for layer n, so bits 5 and 8 select just those two layers and the new
  // mask replaces the old one completely.
  camera.setCullingMask((1 << 5) | (1 << 8));
  EXPECT_TRUE(camera.drawsLayer(5));
  EXPECT_TRUE(camera.drawsLayer(8));
  EXPECT_FALSE(camera.drawsLayer(0));
  // Layers run from 0 to 31. The number has to be range checked before it is used as a shift,
  // since shifting a 32-bit value by 32 is undefined in C++.
  EXPECT_FALSE(camera.drawsLayer(32)) << "no such layer";
}

}  // namespace
}  // namespace platform
