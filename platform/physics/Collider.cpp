/*
 * Enabling a collider enters it in the physics world and disabling it takes it out. In between,
 * the world's fixed step asks it for its rigid body, friction and shape inputs. The body lookup is
 * cached against the engine's hierarchy version, while a ray test works the shape out afresh.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void Collider::setFriction(float friction) {
  // NaN and infinity are refused along with negatives, and the old value stays.
  if (!(friction >= 0.0f) || !std::isfinite(friction)) {
    Log::error("[Collider::setFriction] The friction of '{0}' must be 0 or more, not {1}", name(), friction);
    return;
  }
  friction_ = friction;
}

Rigidbody* Collider::attachedRigidbody() const {
  Engine* engine = Engine::currentOrNull();
  const std::uint64_t version = engine ? engine->registry().hierarchyVersion() : 0;
  // Version 0 stands for no engine and never matches, so the search then runs on every call.
  if (version != 0 && version == attachedBodyVersion_) return attachedBody_;
  // A disabled body is no body: the search goes on to the ancestors.
  Rigidbody* found = nullptr;
  for (const Transform* node = &transform(); node && !found; node = node->parent()) {
    const SceneObject& object = node->sceneObject();
    for (int i = 0; i < object.componentCount(); ++i) {
      auto* body = dynamic_cast<Rigidbody*>(&object.componentAt(i));
      if (body && Lifecycle::isLive(*body) && !body->isPendingDestroy()) {
        found = body;
        break;
      }
    }
  }
  attachedBody_ = found;
  attachedBodyVersion_ = version;
  return found;
}

bool Collider::shapeInputs(ShapeInputs& inputs) const {
  const Transform& pose = transform();
  // Under a parent the local pose alone does not fix the world shape, so equal inputs would prove
  // nothing.
  if (pose.parent() || !shapeMeasures(inputs.measures)) return false;
  inputs.position = pose.localPosition();
  inputs.rotation = pose.localRotation();
  inputs.scale = pose.localScale();
  inputs.center = center_;
  return true;
}

bool Collider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  float distance = 0.0f;
  Vector3 normal;
  // On a miss `hit` keeps its old contents.
  if (!worldShape().raycast(ray, maxDistance, distance, normal)) return false;
  hit.point = ray.getPoint(distance);
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = Ref<Collider>(this);
  return true;
}

void Collider::onEnable() { Physics::world().addCollider(*this); }

void Collider::onDisable() {
  // Unlike world(), this neither adds a world nor throws when no engine runs.
  if (PhysicsWorld* world = Physics::installedWorld()) world->removeCollider(*this);
}

}  // namespace platform
