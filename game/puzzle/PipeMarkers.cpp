/*
 * Polls the pipe part's state in each update and switches its glow, collar and rings to match, so
 * plugging, picking and dropping need no call here. The rings and the collar are objects handed in
 * beforehand; the glow is written to the materials of the renderers left once markers and
 * connection points are filtered out.
 */
#include "game/puzzle/PipeMarkers.h"

#include <cmath>
#include <memory>

#include "game/puzzle/ConnectPoint.h"
#include "game/puzzle/Pipe.h"
#include "game/puzzle/PipePanel.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace {
constexpr float kTwoPi = 6.28318531f;

void show(platform::SceneObject& object, bool shown) {
  if (object.activeSelf() != shown) object.setActive(shown);
}
}  // namespace

void PipeMarkers::addRing(ConnectPoint& out, platform::SceneObject& ring) { _rings.push_back({out, ring}); }

void PipeMarkers::setCollar(platform::SceneObject* collar) { _collar = collar; }

// Goes by the hierarchy, so a ring under a hidden parent counts as not shown.
bool PipeMarkers::ringShown(const ConnectPoint& out) const {
  platform::SceneObject* ring = ringOf(out);
  return ring && ring->activeInHierarchy();
}

platform::SceneObject* PipeMarkers::ringOf(const ConnectPoint& out) const {
  for (const Ring& ring : _rings) {
    if (ring.out.get() == &out) return ring.marker.get();
  }
  return nullptr;
}

void PipeMarkers::awake() { _pipe = getComponent<Pipe>(); }

void PipeMarkers::update() {
  Pipe* pipe = _pipe.get();
  if (!pipe) return;
  const bool connected = pipe->isConnected();
  // Material colours are rewritten just when the connection state flips; _glowing holds the state
  // last applied.
  if (connected != _glowing) setGlow(connected);
  if (platform::SceneObject* collar = _collar.get()) show(*collar, connected);

  const PipePanel* board = getComponentInParent<PipePanel>();
  // A part under the finger has its OUT points off: it offers nothing until it is let go.
  const bool offering = connected && !pipe->isPicked() && board && board->isGridShown();
  // Swings between 0.85 and 1.15, one full cycle in two thirds of a second; it follows the shared
  // clock, so open rings pulse in step.
  const float pulse = 1.0f + RING_PULSE_SCALE * std::sin(kTwoPi * RING_PULSE_HZ * platform::Time::time());
  for (const Ring& ring : _rings) {
    platform::SceneObject* marker = ring.marker.get();
    const ConnectPoint* out = ring.out.get();
    if (!marker) continue;
    // The free-cell test comes last because it needs a live OUT point and a board; it is false off
    // the board too.
    const bool open = offering && out && !out->hasConnection() && board->isFreeCellAt(out->transform().position());
    show(*marker, open);
    if (open) marker->transform().setLocalScale(platform::Vector3(pulse, pulse, 1.0f));
  }
}

void PipeMarkers::setGlow(bool on) {
  _glowing = on;
  for (platform::MeshRenderer* renderer : bodyRenderers()) {
    const std::shared_ptr<platform::Material> material = renderer->material();
    if (!material) continue;
    const platform::Color base = material->getColor("_BaseColor");
    // A base red of 0.5 gives an emission of 0.1; switching off writes black.
    const float share = on ? CONNECTED_GLOW : 0.0f;
    material->setColor("_EmissionColor", platform::Color(base.r * share, base.g * share, base.b * share, 1.0f));
  }
}

std::vector<platform::MeshRenderer*> PipeMarkers::bodyRenderers() const {
  std::vector<platform::MeshRenderer*> body;
  for (platform::MeshRenderer* renderer : getComponentsInChildren<platform::MeshRenderer>(true)) {
    if (!isMarker(renderer->sceneObject())) body.push_back(renderer);
  }
  return body;
}

bool PipeMarkers::isMarker(const platform::SceneObject& object) const {
  const platform::SceneObject* collar = _collar.get();
  // Climbs from the object to the part, which is itself not tested, so a renderer on the part's
  // own object counts as body.
  for (const platform::Transform* at = &object.transform(); at && at != &transform(); at = at->parent()) {
    if (at->sceneObject().getComponent<ConnectPoint>()) return true;  // the rings
    if (collar && at == &collar->transform()) return true;
  }
  return false;
}
