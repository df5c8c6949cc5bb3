#pragma once
// Clouds the race climbs through: what tells a player how fast the rocket goes once the ground has
// fallen away. A fixed number of clouds is kept in altitude layers around the camera being drawn
// (`Camera::live()`); a cloud that falls out of the band below is moved to the layer that opens
// above, and back when the camera sinks. Where a layer's cloud sits follows from the layer alone,
// so the same height always shows the same sky. Scenery only: no collider, and the placement draws
// from a generator of its own, never the engine's.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {
class Transform;
}

class CloudLayer : public platform::Component {
 public:
  /// Clouds kept at once; each stands in its own layer.
  int count = 24;
  /// Height of a layer, world units.
  float spacing = 14.0f;
  /// How far below the camera the band of layers starts.
  float below = 70.0f;
  /// No cloud lower than this: the pads stand in clear air.
  float lowest = 45.0f;
  /// Half the width of the band across the race (x), and its depth range (z): clouds within
  /// `clearLane` of the rocket's line keep behind it, beyond `clearFrom` in z, so that none
  /// passes between the rocket and the race camera behind it.
  float halfWidth = 60.0f;
  float nearZ = -30.0f;
  float farZ = 110.0f;
  float clearLane = 14.0f;
  float clearFrom = 12.0f;

  /// The layer a cloud stands in now, or a value below every layer before the first placement.
  int layerOf(int cloud) const;
  std::size_t cloudCount() const { return _clouds.size(); }
  /// Where the cloud of `layer` stands (relative to this object) and how large it is: from the
  /// layer alone.
  struct Shape {
    platform::Vector3 at;
    platform::Vector3 scale;
  };
  Shape shapeOf(int layer) const;

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  struct Cloud {
    platform::Ref<platform::Transform> transform;
    int layer;
  };

  void place(Cloud& cloud, int layer);

  std::vector<Cloud> _clouds;
};
