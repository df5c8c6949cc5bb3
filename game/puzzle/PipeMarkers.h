#pragma once
// What a player reads off a part in the puzzle, besides its label: which parts belong to the
// network and where the next part can go. A connected part glows (its body's emission at a fifth
// of its colour) and shows a collar where its IN point joins the part above; every open OUT point
// of a connected part that rests shows a pulsing white ring on the cell it feeds, when that cell
// is on the board and free, so a part can go there. Loose parts show
// neither, so the difference is one of shape as well as of light. The rings show only while the
// board's grid does (the puzzle, not the race).
//
// The markers are objects of their own and the glow a material property of whatever renderers
// the part's body has, so a part's body can be rebuilt without touching them.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace platform {
class MeshRenderer;
class SceneObject;
}  // namespace platform

class ConnectPoint;
class Pipe;
class PipePanel;

class PipeMarkers : public platform::Component {
 public:
  /// Share of the body's colour added as emission while the part is connected.
  static constexpr float CONNECTED_GLOW = 0.2f;
  /// Pulses per second of an open OUT point's ring, and how far it swells and shrinks.
  static constexpr float RING_PULSE_HZ = 1.5f;
  static constexpr float RING_PULSE_SCALE = 0.15f;

  /// The ring shown while `out` is open; a part has one per OUT point.
  void addRing(ConnectPoint& out, platform::SceneObject& ring);
  /// The collar shown while the part is connected; the root has none.
  void setCollar(platform::SceneObject* collar);

  /// Whether the ring of `out` shows; false for an OUT point without one.
  bool ringShown(const ConnectPoint& out) const;
  platform::SceneObject* ringOf(const ConnectPoint& out) const;
  platform::SceneObject* collar() const { return _collar.get(); }
  /// Whether the part shows as connected (glow and collar).
  bool glowing() const { return _glowing; }

 protected:
  void awake() override;
  void update() override;

 private:
  struct Ring {
    platform::Ref<ConnectPoint> out;
    platform::Ref<platform::SceneObject> marker;
  };

  void setGlow(bool on);
  /// The body's renderers: every one under the part but the markers' and the connection points'.
  std::vector<platform::MeshRenderer*> bodyRenderers() const;
  bool isMarker(const platform::SceneObject& object) const;

  platform::Ref<Pipe> _pipe;
  std::vector<Ring> _rings;
  platform::Ref<platform::SceneObject> _collar;
  bool _glowing = false;
};
