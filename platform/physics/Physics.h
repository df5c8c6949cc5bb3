#pragma once
// The front door to the running engine's physics (see PhysicsWorld): ray casts and settings.
//
//   RaycastHit hit;
//   if (Physics::raycast(camera.screenPointToRay(Input::mousePosition()), hit, 200.0f, 1 << 11)) {
//     pick(hit.transform());
//   }

#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Physics {
 public:
  static constexpr int kAllLayers = PhysicsWorld::kAllLayers;

  /// The running engine's world, added on first use. Throws std::logic_error when no engine runs.
  static PhysicsWorld& world();
  /// The running engine's world if it has one; null otherwise (or when no engine runs).
  static PhysicsWorld* installedWorld();

  // ---- Queries ---------------------------------------------------------------------------------

  static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide) {
    return world().raycast(ray, hit, maxDistance, layerMask, triggers);
  }
  static bool raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide) {
    RaycastHit hit;
    return world().raycast(ray, hit, maxDistance, layerMask, triggers);
  }
  static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int layerMask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::Collide) {
    return world().raycastAll(ray, maxDistance, layerMask, triggers);
  }

  // ---- Settings --------------------------------------------------------------------------------

  static Vector3 gravity() { return world().gravity(); }
  static void setGravity(Vector3 gravity) { world().setGravity(gravity); }
  static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true) {
    world().ignoreLayerCollision(layerA, layerB, ignore);
  }
  static bool getIgnoreLayerCollision(int layerA, int layerB) {
    return world().getIgnoreLayerCollision(layerA, layerB);
  }
};

}  // namespace platform
