// Input, cameras and physics together: a finger presses on a box, a ray from the camera through
// the pointer picks it, and the box follows the finger in the plane facing the camera.

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/MathAssertions.h"
#include "platform/math/Plane.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Camera.h"

namespace physics_test {
namespace {

using math_test::near;
using platform::Camera;
using platform::Input;
using platform::Physics;
using platform::Plane;
using platform::Ray;
using platform::RaycastHit;
using platform::Ref;
using platform::SceneObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

/// Picks what the pointer presses on and drags it in the plane through the picked point that
/// faces the camera, keeping the offset between the finger and the object.
class PointerDrag : public platform::Component {
 public:
  PointerDrag(Camera& camera, int layerMask) : camera_(camera), layerMask_(layerMask) {}

 protected:
  void update() override {
    const Ray ray = camera_->screenPointToRay(Input::mousePosition());
    if (Input::getMouseButtonDown(0)) {
      RaycastHit hit;
      if (Physics::raycast(ray, hit, 100.0f, layerMask_)) {
        dragged_ = hit.transform();
        plane_ = Plane(-camera_->transform().forward(), hit.point);
        offset_ = dragged_->position() - hit.point;
      }
    } else if (Input::getMouseButton(0) && dragged_) {
      float enter = 0.0f;
      if (plane_.raycast(ray, enter)) dragged_->setPosition(ray.getPoint(enter) + offset_);
    }
    if (Input::getMouseButtonUp(0)) dragged_.reset();
  }

 private:
  Ref<Camera> camera_;
  int layerMask_;
  Ref<Transform> dragged_;
  Plane plane_;
  Vector3 offset_;
};

class PointerDragTest : public PhysicsTest {
 protected:
  static constexpr int kPickLayer = 11;

  PointerDragTest() {
    SceneObject& eye = place("Camera", {0, 0, -10.0f});
    camera = &eye.addComponent<Camera>();
    eye.addComponent<PointerDrag>(*camera, 1 << kPickLayer);
    SceneObject& object = place("Box", {0, 0, 0});
    object.setLayer(kPickLayer);
    addBox(object);
    box = &object.transform();
    step();
  }

  Vector2 screenPointOf(Vector3 worldPoint) const { return camera->worldToScreenPoint(worldPoint).xy(); }

  /// Press at `from`, move to `to` in a few frames, lift there.
  void drag(Vector2 from, Vector2 to) {
    finger.press(from);
    step();
    for (int i = 1; i <= 4; ++i) {
      finger.moveTo(from + (to - from) * (static_cast<float>(i) / 4.0f));
      step();
    }
    finger.release();
    step();
  }

  Camera* camera = nullptr;
  Transform* box = nullptr;
  platform::ScriptedInput finger{engine};
};

TEST_F(PointerDragTest, APressOnTheBoxDragsItWithTheFinger) {
  // Pressed off its centre, on its near face: that point follows the finger.
  const Vector3 grip{0.3f, -0.2f, -0.5f};
  const Vector3 target{2.0f, 3.0f, -0.5f};
  drag(screenPointOf(grip), screenPointOf(target));
  EXPECT_TRUE(near(box->position(), target - grip, 1e-3f));

  // Physics sees it where it was dropped.
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(camera->screenPointToRay(camera->worldToScreenPoint(target)), hit));
  EXPECT_EQ(hit.transform(), box);

  // Lifted, the finger no longer moves it.
  finger.press(screenPointOf({-3.0f, -3.0f, 0}));
  step();
  finger.moveTo(screenPointOf({-4.0f, -4.0f, 0}));
  step();
  EXPECT_TRUE(near(box->position(), target - grip, 1e-3f));
}

TEST_F(PointerDragTest, APressThatMissesOrHitsAnotherLayerMovesNothing) {
  struct Case {
    const char* name;
    int layer;
    Vector3 pressed;
  };
  const Case cases[] = {
      {"press beside the box", kPickLayer, {1.5f, 0, 0}},
      {"box on a layer the ray ignores", 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->sceneObject().setLayer(c.layer);
    drag(screenPointOf(c.pressed), screenPointOf({3.0f, 3.0f, 0}));
    EXPECT_TRUE(near(box->position(), Vector3::zero()));
  }
}

}  // namespace
}  // namespace physics_test
